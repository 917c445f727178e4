/*
 * Checks the wrappers that let controls edit plain settings as float parameters. A set is
 * converted and written straight to the wrapped object, and a read converts its current value
 * back. The wrappers differ in what they report: the flag wrapper tells of sets made through
 * itself, while the "All" wrapper also tells of sets made on its value.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"
#include "Orvex/Core/Value.h"

#include <gtest/gtest.h>

namespace Orvex::Audio::Plugin {
namespace {

// Counts the notifications of a provider it listens to.
struct SCounter
{
    // The command holds a pointer to this object, so a counter must not be copied or moved while
    // it listens.
    int count = 0;
    Core::TCommand<SCounter> command{this, &SCounter::Count};
    void Count() { ++count; }
};

TEST(SettingsValueWrappers, FlagsAndRatesConvertBothWaysAndNotifyEverySet)
{
    Core::TValue<bool> flag(false);
    auto flagParam = MakeFlagParam(flag, OnOffDescription());
    SCounter flagSets;
    flagParam->GetValueChangedEventProvider().AddListener(flagSets.command);
    EXPECT_EQ(1.0f, flagParam->GetConstInfo().GetMax());
    // Anything other than zero means true, negative values included, and it reads back as exactly
    // 1.
    for (const float value : {0.5f, -1.0f, 1.0f})
    {
        flagParam->SetValue(value);
        EXPECT_TRUE(flag.GetValue()) << value;
        EXPECT_EQ(1.0f, flagParam->GetValue());
    }
    flagParam->SetValue(0.0f);
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(0.0f, flagParam->GetValue());
    // Three sets to true and one to false make 4, though the flag itself changed only twice.
    EXPECT_EQ(4, flagSets.count) << "one notification per set, changed or not";
    flag.SetValue(true);
    EXPECT_EQ(4, flagSets.count) << "a change made elsewhere is not reported";
    // The counter is destroyed before the parameter, so its command is taken off the list first.
    flagParam->GetValueChangedEventProvider().RemoveListener(&flagSets.command);

    Core::TValue<double> rate(50.0);
    auto rateParam = MakeDoubleParam(rate, Description(2, 1.0f, 500.0f, 20.0f));
    EXPECT_EQ(20.0f, rateParam->GetConstInfo().GetDefault());
    // Wrapping leaves the rate at 50; the default of 20 is only described, not applied.
    EXPECT_EQ(50.0f, rateParam->GetValue());
    rateParam->SetValue(123.25f);
    EXPECT_EQ(123.25, rate.GetValue());
}

TEST(SettingsValueWrappers, MIDISettingFieldsTruncateIntsTowardZero)
{
    CMIDICCSetting setting;
    auto channel = MakeMIDIChannelParam(setting, Description(1, 0.0f, 16.0f, 0.0f));
    auto number = MakeMIDINumberParam(setting, Description(1, 0.0f, 127.0f, 65.0f));
    auto curve = MakeMIDICurveParam(setting, Description(1, 0.0f, 12.0f, 6.0f));
    auto min = MakeMIDIMinParam(setting, Description(2, -12.0f, 12.0f, -12.0f));
    auto max = MakeMIDIMaxParam(setting, Description(2, -12.0f, 12.0f, 12.0f));

    // Rounding would give 4, 65 and 10 here; the fraction is dropped instead. The minimum and
    // maximum are floats and keep theirs.
    channel->SetValue(3.9f);
    number->SetValue(64.99f);
    curve->SetValue(9.5f);
    min->SetValue(-3.5f);
    max->SetValue(7.25f);
    EXPECT_EQ(3, setting.GetChannel());
    EXPECT_EQ(64, setting.GetNumber());
    EXPECT_EQ(9, setting.GetCurve());
    EXPECT_EQ(-3.5f, setting.GetMin());
    EXPECT_EQ(7.25f, setting.GetMax());

    // A change made in the setting shows at once, so the wrapper keeps no copy of its own.
    setting.SetChannel(11);
    EXPECT_EQ(11.0f, channel->GetValue());
    EXPECT_EQ(9.0f, curve->GetValue());
    EXPECT_EQ(65.0f, number->GetConstInfo().GetDefault());
}

TEST(SettingsValueWrappers, TheAllValueReportsEverySetAndItsCaptures)
{
    DataModel::Objects::CCaptureParam all;
    all.GetInfo().Copy(Description(1, 0.0f, 12.0f, 6.0f));
    all.SetValue(6.0f);
    auto param = MakeAllValueParam(all);
    EXPECT_EQ(12.0f, param->GetConstInfo().GetMax()) << "described as the value";
    SCounter sets;
    param->GetValueChangedEventProvider().AddListener(sets.command);

    // Two sets through the wrapper and one on the value behind it all count, which makes 3.
    param->SetValue(9.0f);
    param->SetValue(9.0f);
    all.SetValue(9.0f);
    EXPECT_EQ(3, sets.count) << "the same value again is reported too";
    param->SetValue(20.0f);
    EXPECT_EQ(12.0f, all.GetValue()) << "kept within the range";

    // Capturing and releasing through the wrapper reach the value, and both then report the same
    // state.
    param->Capture();
    EXPECT_TRUE(all.IsCaptured());
    EXPECT_TRUE(param->IsCaptured());
    param->Release();
    EXPECT_FALSE(all.IsCaptured());
    EXPECT_FALSE(param->IsCaptured());
    param->GetValueChangedEventProvider().RemoveListener(&sets.command);
}

TEST(SettingsValueWrappers, AnEnabledStateIsAnOnOffValue)
{
    // A new setting starts disabled, which reads as 0.
    CMIDICCSetting setting;
    auto enabled = MakeEnableParam(setting, OnOffDescription());
    EXPECT_EQ(0.0f, enabled->GetValue());
    enabled->SetValue(1.0f);
    EXPECT_TRUE(setting.IsEnabled());
    enabled->SetValue(0.0f);
    EXPECT_FALSE(setting.IsEnabled());
}

} // namespace
} // namespace Orvex::Audio::Plugin
