/*
 * Checks how a parameter's description becomes a host control: its step count, names, unit, value
 * text and typed-text parsing. Each test builds a CParamInfo, wraps it in a CRTASPluginControl and
 * queries that. Host values are 32-bit integers, so expected values come from ToControl with the
 * same range, or are INT32_MIN and INT32_MAX for the two ends. The locale test alters process-wide
 * state and must put it back.
 */
#include "OrvexExt/RTASPlugin/RTASPluginControl.h"

#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "Platform/HostSDK/Plugin/PluginControl_OnOff.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

using Orvex::DataModel::Objects::CParamInfo;
using OrvexExt::RTASPlugin::CRTASPluginControl;
using OrvexExt::RTASPlugin::ToControl;

namespace {

const CParamInfo GainInfo(2, -24.0f, 24.0f, 6.0f, "Gain", "dB", nullptr, nullptr, false);

// The buffer starts full of 'x' with no zero, so the returned string ends properly only if GetName
// writes the terminator itself. Pass a maxLength from 1 to 64.
std::string Name(const CRTASPluginControl& control, std::int32_t maxLength)
{
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    control.GetName(buffer, maxLength);
    return buffer;
}

std::string ValueText(const CRTASPluginControl& control, std::int32_t value, std::int32_t maxLength = 32)
{
    char buffer[64] = {};
    control.ValueToText(buffer, maxLength, value);
    return buffer;
}

} // namespace

TEST(RTASPluginControlTests, StepsAndContinuityFollowTheParameterKind)
{
    struct SCase
    {
        int kind;
        float min;
        float max;
        std::int32_t steps;
        bool continuous;
    };
    // Kinds 0 and 3 have two steps whatever the range. Kind 1 counts whole positions: 1 to 8 gives
    // 8, and 0 to 3.9 gives 4 because the fraction is dropped. A reversed range still has one
    // step, and a huge one stops at INT32_MAX. The continuous kinds report -1.
    const SCase cases[] = {
        {0, 0.0f, 1.0f, 2, false},
        {3, 0.0f, 1.0f, 2, false},
        {1, 1.0f, 8.0f, 8, false},
        {1, 0.0f, 0.5f, 1, false},
        {1, 5.0f, 1.0f, 1, false},
        {1, 0.0f, 3.9f, 4, false},
        {1, -1e30f, 1e30f, INT32_MAX, false},
        {2, 0.0f, 1.0f, -1, true},
        {7, 0.0f, 10.0f, -1, true},
    };
    for (const SCase& c : cases)
    {
        const CParamInfo info(c.kind, c.min, c.max, c.min, "P", nullptr, nullptr, nullptr, false);
        const CRTASPluginControl control(info, 2, false);
        EXPECT_EQ(control.GetNumSteps(), c.steps) << "kind " << c.kind << " from " << c.min << " to " << c.max;
        EXPECT_EQ(control.IsContinuous(), c.continuous) << "kind " << c.kind;
    }
}

TEST(RTASPluginControlTests, IdentityDefaultAndAutomation)
{
    const CRTASPluginControl control(GainInfo, 7, false);
    EXPECT_EQ(control.GetID(), 7u);
    EXPECT_EQ(control.GetDefaultValue(), ToControl(6.0f, -24.0f, 24.0f));
    EXPECT_EQ(control.GetValue(), control.GetDefaultValue()) << "the control starts at its default";
    EXPECT_TRUE(control.IsAutomatable());
    EXPECT_TRUE(control.IsKeyAccepted('x'));
}

TEST(RTASPluginControlTests, NamesAndUnitsAreCutToTheHostsBuffer)
{
    const CParamInfo peak(2, -60.0f, 0.0f, -60.0f, "Peak", "dB", nullptr, nullptr, false);
    const CParamInfo plain(2, 0.0f, 1.0f, 0.0f, "Plain", nullptr, nullptr, nullptr, false);
    const CRTASPluginControl output(peak, 4, true);
    const CRTASPluginControl input(GainInfo, 2, false);
    const CRTASPluginControl unitless(plain, 3, false);
    char unit[8] = "xxxxxxx";
    output.GetUnit(unit, sizeof unit);
    EXPECT_STREQ(unit, "dB");
    // The size includes the terminating zero, so 2 leaves room for one character.
    output.GetUnit(unit, 2);
    EXPECT_STREQ(unit, "d");
    // The buffer still holds "d" here, so an empty result shows that a null unit writes a zero and
    // does not just leave the buffer alone.
    unitless.GetUnit(unit, sizeof unit);
    EXPECT_STREQ(unit, "");
    EXPECT_EQ(Name(output, 32), "OUT:Peak");
    // The "OUT:" prefix counts towards the limit and is cut like the rest of the name.
    EXPECT_EQ(Name(output, 4), "OUT") << "three characters and the zero";
    EXPECT_EQ(Name(input, 32), "Gain");
    EXPECT_EQ(Name(input, 1), "");

    // With a length of 0 there is no room even for the terminator, so nothing may be written. The
    // null buffer below only has to return without a crash.
    char untouched[4] = {'a', 'b', 'c', '\0'};
    input.GetName(untouched, 0);
    EXPECT_STREQ(untouched, "abc");
    input.GetName(nullptr, 32);
}

TEST(RTASPluginControlTests, ValuesBecomeTheParametersTextCutToTheBuffer)
{
    const CRTASPluginControl gain(GainInfo, 2, false);
    EXPECT_EQ(ValueText(gain, ToControl(12.5f, -24.0f, 24.0f)), "12.50");
    EXPECT_EQ(ValueText(gain, ToControl(-24.0f, -24.0f, 24.0f)), "-24.00");
    EXPECT_EQ(ValueText(gain, ToControl(12.5f, -24.0f, 24.0f), 3), "12");

    const CParamInfo mode(0, 0.0f, 1.0f, 0.0f, "Mode", nullptr, nullptr,
                          new Orvex::DataModel::Objects::CEnumToText("Off;On", 0), true);
    const CRTASPluginControl onOff(mode, 3, false);
    // A two-position control uses just the ends of the integer range: the highest value is the
    // second text, the lowest the first.
    EXPECT_EQ(ValueText(onOff, INT32_MAX), "On");
    EXPECT_EQ(ValueText(onOff, INT32_MIN), "Off");
}

TEST(RTASPluginControlTests, TypedTextIsTheLeadingNumberInTheParametersUnits)
{
    const CRTASPluginControl gain(GainInfo, 2, false);
    EXPECT_EQ(gain.TextToValue("12.5 dB"), ToControl(12.5f, -24.0f, 24.0f));
    EXPECT_EQ(gain.TextToValue("-3"), ToControl(-3.0f, -24.0f, 24.0f));
    // 0 lies mid-range here, so this result differs from clamping to an end.
    EXPECT_EQ(gain.TextToValue("dB 12"), ToControl(0.0f, -24.0f, 24.0f)) << "no leading number reads 0";
    EXPECT_EQ(gain.TextToValue(""), ToControl(0.0f, -24.0f, 24.0f));
    EXPECT_EQ(gain.TextToValue(nullptr), ToControl(0.0f, -24.0f, 24.0f));
    EXPECT_EQ(gain.TextToValue("1e9"), INT32_MAX) << "beyond the range: the nearer end";
}

TEST(RTASPluginControlTests, TypedTextOfAPositionGivesThatPositionBackBeforeAnyNumber)
{
    using Orvex::DataModel::Objects::CEnumToText;
    const CParamInfo mode(0, 0.0f, 1.0f, 0.0f, "Mode", nullptr, nullptr, new CEnumToText("Off;On", 0), true);
    // The second argument of CEnumToText is the value of the first text, so Bell is 2, Shelf 3 and
    // Cut 4.
    const CParamInfo shape(1, 2.0f, 4.0f, 2.0f, "Shape", nullptr, nullptr, new CEnumToText("Bell;Shelf;Cut", 2),
                           true);
    const CRTASPluginControl onOff(mode, 3, false);
    const CRTASPluginControl shapes(shape, 4, false);
    struct SCase
    {
        const CRTASPluginControl& control;
        const char* text;
        std::int32_t value;
    };
    // Texts match regardless of case and surrounding blanks. What matches no text is read as a
    // number, so "3" selects Shelf, while "Notch" reads as 0, which lies below the range.
    const SCase cases[] = {
        {onOff, "On", INT32_MAX},
        {onOff, "Off", INT32_MIN},
        {onOff, " on ", INT32_MAX},
        {onOff, "1", INT32_MAX},
        {shapes, "Cut", ToControl(4.0f, 2.0f, 4.0f)},
        {shapes, "shelf", ToControl(3.0f, 2.0f, 4.0f)},
        {shapes, "3", ToControl(3.0f, 2.0f, 4.0f)},
        {shapes, "Notch", ToControl(0.0f, 2.0f, 4.0f)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.control.TextToValue(c.text), c.value) << "\"" << c.text << "\"";
    for (const std::int32_t value : {INT32_MIN, INT32_MAX})
        EXPECT_EQ(onOff.TextToValue(ValueText(onOff, value).c_str()), value) << ValueText(onOff, value);
}

TEST(RTASPluginControlTests, TypedTextIsReadInTheCLocaleWhateverTheProcessLocale)
{
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
        {
            chosen = name;
            break;
        }
    if (chosen == nullptr)
        GTEST_SKIP() << "this system has no locale with a decimal comma";

    // Confirms the precondition: strtod stops at the point and yields 12, so a parser that
    // followed the process locale would fail below.
    EXPECT_EQ(std::strtod("12.5", nullptr), 12.0) << "the process now reads a decimal comma";
    const CRTASPluginControl gain(GainInfo, 2, false);
    EXPECT_EQ(gain.TextToValue("12.5"), ToControl(12.5f, -24.0f, 24.0f)) << chosen;
    EXPECT_EQ(gain.TextToValue("12,5"), ToControl(12.0f, -24.0f, 24.0f)) << chosen;
    // The host SDK's own on/off control (the bypass) reads typed numbers alike.
    const CPluginControl_OnOff bypass(1, "Bypass", false, true);
    EXPECT_EQ(bypass.TextToValue("0.5"), kSDKControlOn) << chosen;
    EXPECT_EQ(bypass.TextToValue("0,5"), kSDKControlOff) << chosen;
    // The checks above are EXPECTs, so a failed one still reaches this line and later tests get
    // their locale back.
    std::setlocale(LC_NUMERIC, previous.c_str());
}
