/*
 * Checks how a parameter is rendered as text and how typed text becomes a value again. A viewer
 * builds its text from the parameter's description and its own format, and notifies when that text
 * changes; a control also reads a number from typed text, writes it to the parameter and shows the
 * rendered result. The recorder reads the text back during each notification, so its lists show
 * what a listener sees at that moment and not just the final text.
 */
#include "Orvex/DataModel/Controls/ParamTextControl.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"

#include "Orvex/DataModel/Objects/CaptureParam.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Tests::CEventLog;

namespace {

/// A free-standing parameter of the given kind, range and unit, at `value`,
/// with the converter a description makes for its kind.
class CParamWithUnit : public CCaptureParam
{
public:
    // The description is copied in as a whole from a temporary, with the minimum also serving as
    // the default. The value follows once the range and unit are in place.
    CParamWithUnit(int type, float min, float max, const char* unit, float value)
    {
        GetInfo().Copy(CParamInfo(type, min, max, min, "", unit, nullptr, nullptr, false));
        SetValue(value);
    }
};

/// Keeps the text a viewer shows at each of its notifications.
class CTextRecorder : public Orvex::Core::ICommand
{
public:
    // Starts listening at once and keeps only a reference, so the recorder must be declared after
    // its viewer and be destroyed before it.
    explicit CTextRecorder(IParamTextViewer& viewer) : m_Viewer(viewer)
    {
        m_Viewer.GetValueChangedEventProvider().AddListener(this);
    }
    // Without this the viewer's provider would keep a pointer to a destroyed listener.
    ~CTextRecorder() override { m_Viewer.GetValueChangedEventProvider().RemoveListener(this); }

    // The text is copied into a string of its own, so later renderings can't alter what was
    // recorded.
    void Execute() override { texts.emplace_back(m_Viewer.GetValue()); }

    std::vector<std::string> texts;

private:
    IParamTextViewer& m_Viewer;
};

} // namespace

TEST(ParamTextControlTests, ShowsTheDescriptionsTextAndUnit)
{
    CParamWithUnit gain(IConstParamInfo::Continuous, -10, 10, "dB", 3.14159f);
    CParamTextViewer viewer(gain);
    EXPECT_STREQ(viewer.GetValue(), "3.14 dB") << "the description's own converter, then the unit";

    // The content decides everything that is shown: with {value} alone the unit disappears, and
    // the number gets one decimal instead of two.
    viewer.GetConverter().SetContent("{value}");
    EXPECT_STREQ(viewer.GetValue(), "3.1") << "the viewer's format shows only through {value}";

    CParamWithUnit steps(IConstParamInfo::Integer, 0, 10, "st", 3);
    CParamTextViewer integerViewer(steps);
    integerViewer.GetConverter().SetContent("{value}");
    EXPECT_STREQ(integerViewer.GetValue(), "3") << "whole numbers for integer parameters";
}

TEST(ParamTextControlTests, FollowsValueDescriptionAndObject)
{
    CParamWithUnit gain(IConstParamInfo::Continuous, -10, 10, "dB", 1);
    CParamWithUnit other(IConstParamInfo::Continuous, 0, 10, "ms", 5);
    // The name is set before the recorder exists and on an object not yet connected, so it first
    // shows up after Connect.
    other.GetInfo().SetName("Time");
    CParamTextViewer viewer(gain);
    CTextRecorder recorder(viewer);

    // Four changes give three entries: the name is not part of the default text, so setting it to
    // Gain changes nothing until the format asks for {name}.
    gain.SetValue(2);
    gain.GetInfo().SetUnit("Hz");
    gain.GetInfo().SetName("Gain");
    viewer.GetConverter().SetContent("{name}: {value}");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"2.00 dB", "2.00 Hz", "Gain: 2.0"}))
        << "one notification per change of the text, none for a change that leaves it";

    recorder.texts.clear();
    // The format stays with the viewer, so the new object is rendered through it at once.
    viewer.Connect(other);
    EXPECT_EQ(&viewer.GetObject(), &other);
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Time: 5.0"}));
    gain.SetValue(3);
    gain.GetInfo().SetUnit("s");
    EXPECT_EQ(recorder.texts.size(), 1u) << "the old object is no longer followed";
}

TEST(ParamTextControlTests, TypedTextSetsTheNumberItStartsWithLimitedToTheRange)
{
    // Leading spaces and anything after the number are ignored. Numbers beyond the range,
    // infinities included, stop at its ends, while text without a number, null and any spelling of
    // NaN leave the value at 1.
    const struct
    {
        const char* typed;
        float value;
        const char* shown;
    } cases[] = {
        {"5 dB", 5, "5.00 dB"},        {"20", 10, "10.00 dB"},    {"-30", 0, "0.00 dB"},
        {"  2.7xyz", 2.7f, "2.70 dB"}, {"abc", 1, "1.00 dB"},     {"", 1, "1.00 dB"},
        {nullptr, 1, "1.00 dB"},       {"1e300", 10, "10.00 dB"}, {"-1e300", 0, "0.00 dB"},
        {"nan", 1, "1.00 dB"},         {"-NAN(1)", 1, "1.00 dB"}, {"inf", 10, "10.00 dB"},
        {"-infinity", 0, "0.00 dB"},
    };
    for (const auto& c : cases)
    {
        // The start value 1 lies strictly inside the range, so an ignored text can't be mistaken
        // for one limited to 0 or 10.
        CParamWithUnit param(IConstParamInfo::Continuous, 0, 10, "dB", 1);
        CParamTextControl control(param);
        control.SetValue(c.typed);
        EXPECT_EQ(param.GetValue(), c.value) << (c.typed ? c.typed : "null");
        EXPECT_STREQ(control.GetValue(), c.shown) << (c.typed ? c.typed : "null");
    }

    CParamWithUnit fine(IConstParamInfo::Continuous, 0, 10, "dB", 1.23456f);
    CParamTextControl fineControl(fine);
    // The control shows 1.23 here; parsing that would lose the remaining digits, so entering the
    // text already shown must leave the value alone.
    fineControl.SetValue(fineControl.GetValue());
    EXPECT_EQ(1.23456f, fine.GetValue()) << "the text shown is not read back rounded";

    CParamWithUnit integer(IConstParamInfo::Integer, 0, 10, "st", 1);
    CParamTextControl integerControl(integer);
    integerControl.SetValue("2.7");
    EXPECT_EQ(integer.GetValue(), 2.7f) << "no rounding to the type";
}

TEST(ParamTextControlTests, TypedTextIsSeenOnlyWhenTheValueStays)
{
    CParamWithUnit param(IConstParamInfo::Integer, 0, 10, "st", 3);
    CParamTextControl control(param);
    ASSERT_STREQ(control.GetValue(), "3 st");
    CTextRecorder recorder(control);

    // Entering the text already shown is announced once, and as there is nothing to revert, no
    // second entry follows.
    control.SetValue("3 st");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"3 st"}));
    recorder.texts.clear();
    // The value stays 3, so the typed text is seen first and then replaced by the rendered one
    // with its unit.
    control.SetValue("3");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"3", "3 st"}));
    recorder.texts.clear();
    control.SetValue("on");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"on", "3 st"})) << "no number: the text reverts";
    recorder.texts.clear();
    control.SetValue("4");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"4 st", "4 st"}))
        << "the new value renders before the typed text is announced";
}

TEST(ParamTextControlTests, CaptureIsTheObjects)
{
    CParamWithUnit param(IConstParamInfo::Continuous, 0, 10, "", 1);
    CParamTextControl control(param);
    CEventLog log;
    log.Watch(control.GetCaptureEventProvider(), 'C');
    log.Watch(control.GetReleaseEventProvider(), 'R');
    log.Watch(param.GetCaptureEventProvider(), 'c');

    control.Capture();
    EXPECT_TRUE(control.IsCaptured());
    // Captures are not counted: the repeat logs nothing and a single Release ends the gesture. The
    // object's own release isn't watched, so R stands alone.
    control.Capture();
    control.Release();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ(log.Take(), "CcR") << "the object's events, re-notified";
    EXPECT_EQ(&control.GetObject(), static_cast<ParamObject*>(&param));
}
