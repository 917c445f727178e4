/*
 * Exercises one-way links that copy a curve, a string or a parameter's value text from a source
 * object to a destination. A link can be built complete or receive its ends later, and the tests
 * pin down which of enabling, connecting, a source change or a converter change causes a write.
 * The parameter-to-text link differs from the other two in that it formats through a converter of
 * its own, which tests reach with GetDataToText.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureCurveLink.h"
#include "Orvex/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureStringLink.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/DataModel/Objects/SquareFunction.h"
#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CRangedParam;
using Orvex::Tests::SquareFunction;

namespace {

/// A gain parameter at 12.5 dB whose own converter writes one decimal.
class CGain : public CRangedParam
{
public:
    CGain() : CRangedParam(-24.0f, 24.0f, 12.5f)
    {
        GetInfo().SetUnit("dB");
        // The pattern holds the value alone, so the "dB" expected in the tests is added by the
        // link from the source's unit.
        GetInfo().SetValueToText(new CParamValueToText("%.1f", false, "{value}"), true);
    }
};

} // namespace

TEST(CaptureObjectLinksTests, ACurveLinkCopiesEachNewFunction)
{
    CCaptureCurve source;
    CCaptureCurve destination;
    CCaptureCurveLink link(&source, &destination);
    link.SetEnabled(true);
    CEventLog log;
    log.Watch(destination.GetValueChangedEventProvider(), 'V');

    source.SetValue(*SquareFunction::GetInstance());
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(destination.GetValue().Evaluate(3.0f), 9.0f);
    EXPECT_NE(&destination.GetValue(), &source.GetValue()) << "the destination holds its own copy";
    source.SetValue(CConstantFunction(2.0f));
    EXPECT_EQ(destination.GetValue().Evaluate(3.0f), 2.0f);
}

TEST(CaptureObjectLinksTests, AStringLinkCopiesTheText)
{
    CCaptureString source;
    CCaptureString destination;
    // Set before the link exists, so "left" can arrive only through the copy made on enabling.
    source.SetValue("left");
    CCaptureStringLink link(&source, &destination);
    link.SetEnabled(true);
    EXPECT_STREQ(destination.GetValue(), "left");
    source.SetValue("right");
    EXPECT_STREQ(destination.GetValue(), "right");

    // The capture state travels along the link as well, and the source is still captured when the
    // link is disconnected.
    source.Capture();
    EXPECT_TRUE(destination.IsCaptured());
    link.Disconnect();
    EXPECT_FALSE(destination.IsCaptured()) << "disconnecting releases what the link captured";
}

TEST(CaptureObjectLinksTests, AParamToStringLinkWritesTheValueTextWithTheSourcesUnit)
{
    CGain gain;
    CCaptureString text;
    CCaptureParamToStringLink link(nullptr, &text);
    link.SetSource(&gain);
    EXPECT_STREQ(text.GetValue(), "12.5 dB") << "connecting writes at once, even while disabled";

    link.SetEnabled(true);
    gain.SetValue(-3.0f);
    EXPECT_STREQ(text.GetValue(), "-3.0 dB");
    // The gain has no name, so {name} expands to nothing and the text starts with the colon;
    // {text_value} is the gain's own text, without the unit.
    link.GetDataToText().SetContent("{name}: {text_value}");
    EXPECT_STREQ(text.GetValue(), ": -3.0") << "a converter change rewrites at once";

    link.SetSource(nullptr);
    EXPECT_STREQ(text.GetValue(), ": -3.0") << "losing the source leaves the text";
    char* fallback = nullptr;
    link.GetDataToText().SetContent("{value}{unit}");
    // GetText allocates the text with new[] and passes ownership out, hence the delete[] below.
    link.GetDataToText().GetText(1.0f, &fallback);
    EXPECT_STREQ(fallback, "1.0") << "the converter falls back to a description without unit";
    delete[] fallback;
}

TEST(CaptureObjectLinksTests, ATriggerOnModifyParamToStringLinkWaitsForAChange)
{
    CGain gain;
    CCaptureString text;
    CCaptureParamToStringLink link(nullptr, nullptr);
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    // With the trigger option on, connecting both ends and changing the converter all leave the
    // text empty.
    link.SetSource(&gain);
    link.SetDestination(&text);
    link.GetDataToText().SetValueFormat("%.2f");
    EXPECT_STREQ(text.GetValue(), "");
    gain.SetValue(6.0f);
    // One decimal despite the "%.2f" set above: the digits come from the gain's own converter, not
    // from the link's value format.
    EXPECT_STREQ(text.GetValue(), "6.0 dB");
}
