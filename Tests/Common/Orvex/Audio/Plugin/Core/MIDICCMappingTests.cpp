/*
 * Checks the functions that link a controller setting to MIDI data: whether an incoming control
 * change belongs to the setting, which parameter value its data byte gives, and which status,
 * number and value go out for a parameter value. MakeSetting builds an enabled setting for each
 * case, and the tests pass it to those functions with values inside, at and beyond the limits.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CMIDICCSetting;
using Audio::Plugin::GetMIDIInputValue;
using Audio::Plugin::GetMIDIOutputNumber;
using Audio::Plugin::GetMIDIOutputStatus;
using Audio::Plugin::GetMIDIOutputValue;
using Audio::Plugin::MatchesMIDIInput;

CMIDICCSetting MakeSetting(int channel, int number, float min, float max, int curve = CMIDICCSetting::LinearCurve)
{
    CMIDICCSetting setting;
    setting.SetEnabled(true);
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetMin(min);
    setting.SetMax(max);
    setting.SetCurve(curve);
    return setting;
}

TEST(MIDICCMapping, InputMatchesTheChannelOrAnyChannel)
{
    struct Case
    {
        int settingChannel;
        int number;
        bool enabled;
        int channel;
        bool matches;
    };
    const Case cases[] = {
        {0, 7, true, 16, true}, // channel 0 listens to every channel
        {16, 7, true, 16, true},  {15, 7, true, 16, false}, {0, 8, true, 16, false}, // another controller
        {0, 7, false, 16, false},                                                    // disabled
    };
    for (const Case& c : cases)
    {
        CMIDICCSetting setting = MakeSetting(c.settingChannel, c.number, 0.0f, 1.0f);
        // MakeSetting enables every setting, so the flag of the case has to be put in afterwards.
        setting.SetEnabled(c.enabled);
        // The incoming controller is 7 in every row, so the row with number 8 can fail only on the
        // number and the row with channel 15 only on the channel.
        EXPECT_EQ(c.matches, MatchesMIDIInput(setting, c.channel, 7)) << c.settingChannel << " " << c.number;
    }
}

// min + (max - min) x F(v / 127); with "Square" F(x) = x^2.
TEST(MIDICCMapping, InputValueFollowsTheRangeAndCurve)
{
    const CMIDICCSetting linear = MakeSetting(0, 1, -24.0f, 24.0f);
    EXPECT_FLOAT_EQ(-24.0f, GetMIDIInputValue(linear, 0));
    EXPECT_FLOAT_EQ(24.0f, GetMIDIInputValue(linear, 127));
    // 64 is just above the middle of 0 to 127: 48 x 64 / 127 is about 24.19, which gives about
    // 0.19 and not 0.
    EXPECT_FLOAT_EQ(-24.0f + 48.0f * 64.0f / 127.0f, GetMIDIInputValue(linear, 64));
    // A value above 127 is limited to the top of the range, not carried on beyond it.
    EXPECT_FLOAT_EQ(24.0f, GetMIDIInputValue(linear, 500));

    // Curve 8 is the square: 64 gives about 0.504 squared, or 0.254, and so 2.54 where a linear
    // curve would give 5.04.
    const CMIDICCSetting square = MakeSetting(0, 1, 0.0f, 10.0f, 8);
    const float x = 64.0f / 127.0f;
    EXPECT_NEAR(10.0f * x * x, GetMIDIInputValue(square, 64), 1e-4f);
    EXPECT_FLOAT_EQ(10.0f, GetMIDIInputValue(square, 127));
}

TEST(MIDICCMapping, OutputSendsTheSpanOfTheRange)
{
    const CMIDICCSetting setting = MakeSetting(1, 5, -60.0f, 0.0f);
    struct Case
    {
        float value;
        int sent;
    };
    // -30 is halfway, and 0.5 x 127 = 63.5 is sent as 64, so the value is rounded and not cut off.
    // Values outside the range stop at 0 or 127, and NaN still has to give a valid data byte.
    const Case cases[] = {
        {-60.0f, 0},
        {-30.0f, 64},
        {0.0f, 127},
        {-100.0f, 0},
        {12.0f, 127},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, GetMIDIOutputValue(setting, c.value)) << c.value;

    // Equal ends: the distance from the end, limited to 0 to 1.
    const CMIDICCSetting flat = MakeSetting(1, 5, 2.0f, 2.0f);
    EXPECT_EQ(0, GetMIDIOutputValue(flat, 1.0f));
    // 2.5 - 2 = 0.5 gives 63.5 and so 64. The usual division by max - min would divide by zero
    // here.
    EXPECT_EQ(64, GetMIDIOutputValue(flat, 2.5f));
    EXPECT_EQ(127, GetMIDIOutputValue(flat, 3.0f));
}

// Whatever the stored channel and number, the bytes sent form a control change.
TEST(MIDICCMapping, OutputBytesAreAlwaysAControlChange)
{
    struct Case
    {
        int channel;
        int status;
        int number;
        int sentNumber;
    };
    // Channels 1 to 16 become the low four bits of 0xB0, so 16 gives 0xBF. Channels outside that
    // range go to the nearest end, as do numbers outside 0 to 127: 128 would set the top bit,
    // which marks a status byte.
    const Case cases[] = {
        {1, 0xB0, 0, 0},      {16, 0xBF, 127, 127}, {0, 0xB0, 5, 5},
        {17, 0xBF, 128, 127}, {-3, 0xB0, -1, 0},    {1000, 0xBF, 100000, 127},
    };
    for (const Case& c : cases)
    {
        const CMIDICCSetting setting = MakeSetting(c.channel, c.number, 0.0f, 1.0f);
        EXPECT_EQ(c.status, GetMIDIOutputStatus(setting)) << c.channel;
        EXPECT_EQ(c.sentNumber, GetMIDIOutputNumber(setting)) << c.number;
    }
}

} // namespace
} // namespace Orvex::Tests
