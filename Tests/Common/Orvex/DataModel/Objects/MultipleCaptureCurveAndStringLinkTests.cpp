#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/Math/LibraryFunction.h"

#include "Common/Orvex/DataModel/Objects/SquareFunction.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::SquareFunction;

namespace {

using CProduct = Orvex::Math::TFunctionsOperation<&Orvex::Math::FunctionsLibrary::Product>;

} // namespace

TEST(MultipleCaptureCurveLinkTests, WritesTheSumOfTheSourcesIntoEachTarget)
{
    CCaptureCurve square;
    CCaptureCurve constant;
    CCaptureCurve first;
    CCaptureCurve second;
    square.SetValue(*SquareFunction::GetInstance());
    constant.SetValue(CConstantFunction(1.0f));
    CMultipleCaptureCurveLink link;
    link.SetEnabled(true);
    link.AddTarget(&first);
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 0.0f) << "no source: an operation without operands";

    link.AddSource(&square);
    link.AddSource(&constant);
    link.AddTarget(&second);
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 10.0f);
    EXPECT_EQ(second.GetValue().Evaluate(3.0f), 10.0f);

    constant.SetValue(CConstantFunction(2.0f));
    EXPECT_EQ(second.GetValue().Evaluate(3.0f), 11.0f);

    // The link keeps its own clone of the operation.
    {
        CProduct product(2, 0);
        product.SetFunction(0, SquareFunction::GetInstance());
        link.SetOperation(product);
    }
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 18.0f) << "the new operation over the link's own operands";
}

TEST(MultipleCaptureStringLinkTests, JoinsTheTextsWithTheSeparator)
{
    CCaptureString a;
    CCaptureString b;
    CCaptureString target;
    a.SetValue("a");
    b.SetValue("b");
    CMultipleCaptureStringLink link;
    link.SetEnabled(true);
    link.AddTarget(&target);
    EXPECT_STREQ(target.GetValue(), "");
    link.AddSource(&a);
    link.AddSource(&b);
    EXPECT_STREQ(target.GetValue(), "ab");

    CEventLog log;
    log.Watch(target.GetValueChangedEventProvider(), 'V');
    link.SetSeparator(", ");
    link.SetSeparator(", ");
    EXPECT_EQ(log.Take(), "V") << "only a new separator writes";
    EXPECT_STREQ(target.GetValue(), "a, b");
    b.SetValue("c");
    EXPECT_STREQ(target.GetValue(), "a, c");
}

TEST(MultipleCaptureStringLinkTests, ATargetThatIsASourceIsWrittenToo)
{
    CCaptureString a;
    CCaptureString both;
    a.SetValue("a");
    CMultipleCaptureStringLink link;
    link.SetSeparator("+");
    link.AddSource(&a);
    link.AddSource(&both);
    link.AddTarget(&both);
    link.SetEnabled(true);
    EXPECT_STREQ(both.GetValue(), "a+");
    both.SetValue("x");
    EXPECT_STREQ(both.GetValue(), "a+x") << "its own change is answered once, without a loop";
}
