/*
 * Tests the global default settings: controller assignments for inputs and outputs, automation
 * switches, the output refresh rate and the skin file. The `GlobalSettings` fixture sizes the
 * lists from test parameter lists, then the tests write a settings file, load it, read the values
 * back through copies and compare saved files with golden ones. Damaged, older and oversized
 * files, failing writes and change events are covered too. SetParamsInfo has to come before Load,
 * since the parameters and not the file decide how long the lists are. The last two tests build
 * their own settings, one for long lists and one without a settings path.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingCounters.h"
#include "Common/Orvex/Audio/Plugin/Core/SettingsTestPaths.h"
#include "Support/FileSizeLimit.h"
#include "Support/OwnedText.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAudioPluginDefaultSettings;
using Audio::Plugin::CAudioPluginFilePathsBase;
using Audio::Plugin::CAutomationSettings;
using Audio::Plugin::CMIDICCSettings;
using Audio::Plugin::IMIDICCSetting;

// The plain values of one controller setting, so that an expected entry can be written as one
// braced list. The curve is not part of it and is checked separately where it matters.
struct SAssignment
{
    int channel;
    int number;
    bool enabled;
    float min;
    float max;
};

SAssignment Describe(const IMIDICCSetting& setting)
{
    return {setting.GetChannel(), setting.GetNumber(), setting.IsEnabled(), setting.GetMin(), setting.GetMax()};
}

// Compares field by field, so a failure names the field that differs, with `what` telling which
// entry it belongs to.
void ExpectAssignment(const SAssignment& expected, const IMIDICCSetting& setting, const char* what)
{
    const SAssignment actual = Describe(setting);
    EXPECT_EQ(expected.channel, actual.channel) << what;
    EXPECT_EQ(expected.number, actual.number) << what;
    EXPECT_EQ(expected.enabled, actual.enabled) << what;
    EXPECT_EQ(expected.min, actual.min) << what;
    EXPECT_EQ(expected.max, actual.max) << what;
}

/// Global settings sized to `MakeInputInfos` and `MakeOutputInfos` over a user
/// folder of their own.
class GlobalSettings : public ::testing::Test
{
protected:
    // Runs after the member initializers, so `settings` already refers to `paths`. No file is read
    // here: each test decides what is on disk before it calls Load.
    GlobalSettings() { settings.SetParamsInfo(MakeInputInfos(), MakeOutputInfos()); }

    std::string SettingsPath() const { return paths.GetGlobalSettingsPath(); }
    void WriteSettingsFile(const std::string& bytes) const { WriteFileBytes(SettingsPath(), bytes); }
    std::string SettingsFile() const { return ReadFileBytes(SettingsPath()); }
    // Golden files hold the exact bytes Save should produce, so a change in layout or item order
    // fails as well as a change in a value.
    static std::string Golden(const char* name)
    {
        return ReadFileBytes(TestFilePath(std::string("Common/Orvex/Audio/Plugin/Core/Golden/") + name));
    }

    /// A settings file with the given items after "version".
    static std::string SettingsText(int version, const std::string& items)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><GlobalSettings><version>" + std::to_string(version) +
               "</version>" + items + "</GlobalSettings>";
    }

    // The size matches the 3 input parameters. The getter copies into the list it is given and
    // does not resize it, so a shorter list would hide entries. The result is a snapshot and does
    // not follow later changes.
    CMIDICCSettings Inputs() const
    {
        CMIDICCSettings list(3);
        settings.GetInputCCSettings(list);
        return list;
    }
    CMIDICCSettings Outputs() const
    {
        CMIDICCSettings list(2);
        settings.GetOutputCCSettings(list);
        return list;
    }
    CAutomationSettings Automation() const
    {
        CAutomationSettings list(2);
        settings.GetOutputAutomationSettings(list);
        return list;
    }

    // Expected state after loading nothing usable. The entries depend on the parameter lists given
    // in the constructor, whose ranges become min and max.
    void ExpectDefaults() const
    {
        const CMIDICCSettings inputs = Inputs();
        // Inputs get channel 0, which listens on any channel, and are numbered from 0 by their
        // index.
        ExpectAssignment({0, 0, false, 0.0f, 1.0f}, inputs.Get(0), "input 0");
        ExpectAssignment({0, 1, false, -24.0f, 24.0f}, inputs.Get(1), "input 1");
        ExpectAssignment({0, 2, false, 0.0f, 3.0f}, inputs.Get(2), "input 2");
        const CMIDICCSettings outputs = Outputs();
        // Outputs need a real channel, so they start at 1, and their numbers start at 1 too:
        // output 0 has number 1.
        ExpectAssignment({1, 1, false, -60.0f, 0.0f}, outputs.Get(0), "output 0");
        ExpectAssignment({1, 2, false, 0.0f, 1.0f}, outputs.Get(1), "output 1");
        const CAutomationSettings automation = Automation();
        EXPECT_FALSE(automation.Get(0).IsEnabled());
        EXPECT_FALSE(automation.Get(1).IsEnabled());
        EXPECT_EQ(50.0, settings.GetOutputRefreshRate());
        // The skin in use must equal the factory skin. Comparing the two keeps the check
        // independent of where the data folder lies.
        char* factorySkin = nullptr;
        settings.GetDefaultSkinFile(factorySkin);
        char* skin = nullptr;
        settings.GetSkinFile(skin);
        EXPECT_EQ(TakeText(factorySkin), TakeText(skin));
    }

    // Must stay declared before `settings`, which keeps using its address: members are built in
    // this order and destroyed in reverse.
    CSettingsTestPaths paths;
    CAudioPluginDefaultSettings settings{&paths};
};

TEST_F(GlobalSettings, WithoutAFileTheDefaultsAreSavedAsVersion3)
{
    settings.Load();
    ExpectDefaults();
    char* skin = nullptr;
    settings.GetSkinFile(skin);
    EXPECT_EQ(paths.GetDataFolder() + "/Skins/default.xml", TakeText(skin));

    // Asserted, because comparing the file makes no sense if nothing was written.
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Golden("GlobalSettingsDefaults.pref"), SettingsFile());
}

TEST_F(GlobalSettings, AnEditedFileIsReadAndWrittenBackUnchanged)
{
    WriteSettingsFile(Golden("GlobalSettingsEdited.pref"));
    settings.Load();

    const CMIDICCSettings inputs = Inputs();
    ExpectAssignment({5, 20, true, -12.0f, 12.0f}, inputs.Get(1), "input 1");
    EXPECT_EQ(11, inputs.Get(1).GetCurve());
    // An entry still at its default amid edited ones, so the load must keep apart what belongs to
    // each index.
    ExpectAssignment({0, 2, false, 0.0f, 3.0f}, inputs.Get(2), "input 2");
    ExpectAssignment({16, 127, true, -60.0f, 0.0f}, Outputs().Get(0), "output 0");
    EXPECT_TRUE(Automation().Get(1).IsEnabled());
    EXPECT_EQ(30.0, settings.GetOutputRefreshRate());
    char* skin = nullptr;
    settings.GetSkinFile(skin);
    EXPECT_EQ(paths.GetDataFolder() + "/Skins/dark.xml", TakeText(skin));

    // Saving without any change has to give the same bytes, which shows that reading lost nothing,
    // including values that are not checked above.
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Golden("GlobalSettingsEdited.pref"), SettingsFile());
}

TEST_F(GlobalSettings, AMissingOrBrokenFileGivesTheDefaultsAndIsRewrittenSound)
{
    const std::string edited = Golden("GlobalSettingsEdited.pref");
    // An empty file, one cut in half, bytes that are no XML, and one whose root element is never
    // closed. The third string gives its length of 11 explicitly, because its leading zero byte
    // would otherwise end it at once. The last holds a readable skin entry, which must not be
    // taken over from a broken file.
    const std::string broken[] = {
        "",
        edited.substr(0, edited.size() / 2),
        std::string("\x00\xff\xfe garbage", 11),
        "<GlobalSettings><version>3</version><skinFile>Skins/dark.xml</skinFile>",
    };
    for (const std::string& content : broken)
    {
        // Loads good, non-default values first. Without this the defaults would already be in
        // place, and a failed load that changed nothing would pass.
        WriteSettingsFile(edited);
        settings.Load();
        WriteSettingsFile(content);
        settings.Load();
        ExpectDefaults();
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(Golden("GlobalSettingsDefaults.pref"), SettingsFile());
    }
}

TEST_F(GlobalSettings, OlderFilesGiveDefaultsForTheSettingsTheyLack)
{
    // Set away from the built-in 50, so the check shows that a missing rate falls back to this
    // adjustable default.
    settings.SetDefaultOutputRefreshRate(25.0);
    // The same items go into all three files, so the version alone decides what is read.
    const std::string lists = "<outputAutomationSettings><itemCount>2</itemCount><item0><version>1</version>"
                              "<enabled>1</enabled></item0><item1><version>1</version><enabled>1</enabled></item1>"
                              "</outputAutomationSettings><outputRefreshRate>10</outputRefreshRate>";
    struct Case
    {
        int version;
        bool automation;
        double rate;
    };
    // Version 1 knows neither item: automation stays off and the rate is 25. Version 2 adds the
    // automation list. Version 3 adds the rate as well, so the stored 10 replaces 25.
    for (const Case& c : {Case{1, false, 25.0}, Case{2, true, 25.0}, Case{3, true, 10.0}})
    {
        WriteSettingsFile(SettingsText(c.version, lists));
        settings.Load();
        EXPECT_EQ(c.automation, Automation().Get(0).IsEnabled()) << c.version;
        EXPECT_EQ(c.rate, settings.GetOutputRefreshRate()) << c.version;
    }
}

// Fewer entries than parameters: the others keep their defaults; more: the rest
// is ignored. The stored count never sizes a list.
TEST_F(GlobalSettings, StoredListsNeverResizeTheGlobalOnes)
{
    // The number 99 is no default for any of these entries, so it marks the ones that were read
    // from the file.
    const std::string entry = "<channel>9</channel><version>1</version><number>99</number><enabled>1</enabled>"
                              "<curve>Linear</curve><min>0</min><max>1</max>";
    // The input list claims a million entries but holds one, for 3 parameters. The output list
    // claims 5 and holds 3, for 2 parameters.
    WriteSettingsFile(SettingsText(3, "<inputCCSettings><itemCount>1000000</itemCount><item0>" + entry +
                                          "</item0></inputCCSettings><outputCCSettings><itemCount>5</itemCount>" +
                                          "<item0>" + entry + "</item0><item1>" + entry + "</item1><item2>" + entry +
                                          "</item2></outputCCSettings>"));
    settings.Load();
    const CMIDICCSettings inputs = Inputs();
    EXPECT_EQ(99, inputs.Get(0).GetNumber());
    // Entry 1 is missing from the file and keeps its default, although the stored count covers it.
    ExpectAssignment({0, 1, false, -24.0f, 24.0f}, inputs.Get(1), "input 1");
    EXPECT_EQ(99, Outputs().Get(1).GetNumber());

    ASSERT_TRUE(settings.Save());
    EXPECT_NE(std::string::npos, SettingsFile().find("<itemCount>3</itemCount>"));
    // The search starts at the output list because the input list has an <item2> of its own. Two
    // outputs end at <item1>, so the third stored entry must be gone.
    EXPECT_EQ(std::string::npos, SettingsFile().find("<item2>", SettingsFile().find("<outputCCSettings>")));
}

TEST_F(GlobalSettings, UnreadableValuesKeepTheirDefaults)
{
    // Not a number, negative, infinite, a word and empty text: each is refused as a refresh rate
    // and leaves the default of 50.
    const char* const rates[] = {"nan", "-5", "inf", "fast", ""};
    for (const char* rate : rates)
    {
        WriteSettingsFile(SettingsText(3, std::string("<outputRefreshRate>") + rate + "</outputRefreshRate>"));
        settings.Load();
        EXPECT_EQ(50.0, settings.GetOutputRefreshRate()) << rate;
    }
    // A version that is no number reads as the oldest one.
    WriteSettingsFile("<GlobalSettings><version>three</version><outputRefreshRate>10</outputRefreshRate>"
                      "</GlobalSettings>");
    settings.Load();
    // Read as version 1, the file is too old to have a refresh rate, so its 10 is ignored even
    // though that value itself is readable.
    EXPECT_EQ(50.0, settings.GetOutputRefreshRate());
}

TEST_F(GlobalSettings, RefreshRateNotifiesOnlyAChange)
{
    CEventCounter changed(settings.GetOutputRefreshRateChangedEventProvider());
    // 50 is already the current rate, so no event may be sent.
    settings.SetOutputRefreshRate(50.0);
    EXPECT_EQ(0, changed.count);
    double seen = 0.0;
    // Reads the rate from inside the event. Seeing 20 there proves that the new value is stored
    // before the listeners are called, and that a listener may call back into the settings.
    struct CReader : Core::ICommand
    {
        CReader(CAudioPluginDefaultSettings& source, double& into) : settings(source), seen(into) {}
        void Execute() override { seen = settings.GetOutputRefreshRate(); }
        CAudioPluginDefaultSettings& settings;
        double& seen;
    } reader(settings, seen);
    settings.GetOutputRefreshRateChangedEventProvider().AddListener(reader);
    settings.SetOutputRefreshRate(20.0);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(20.0, seen);
    // `reader` ends with this function while the fixture's settings live on, so it has to be taken
    // off the listener list first.
    settings.GetOutputRefreshRateChangedEventProvider().RemoveListener(&reader);
}

// A listener of a list's event may read the same list: the lock is recursive.
TEST_F(GlobalSettings, SettingAListCopiesTheCommonEntriesAndNotifies)
{
    // Two entries more than the global list has. They are numbered 40 to 44, so entry 2 must
    // arrive as 42 while 43 and 44 are dropped.
    CMIDICCSettings edited(5);
    for (int i = 0; i < 5; ++i)
        edited.Get(i).SetNumber(40 + i);
    CMIDICCSettings seen(3);
    struct CReader : Core::ICommand
    {
        CReader(CAudioPluginDefaultSettings& source, CMIDICCSettings& into) : settings(source), seen(into) {}
        void Execute() override { settings.GetInputCCSettings(seen); }
        CAudioPluginDefaultSettings& settings;
        CMIDICCSettings& seen;
    } reader(settings, seen);
    CEventCounter changed(settings.GetInputCCSettingsChangedEventProvider());
    settings.GetInputCCSettingsChangedEventProvider().AddListener(reader);

    settings.SetInputCCSettings(edited);
    // One event for the whole list, not one for each copied entry.
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(42, seen.Get(2).GetNumber());
    EXPECT_EQ(3, Inputs().GetCount());

    // Shorter than the global list of 2. Its entry is enabled without being touched, so entry 0
    // turns on, while entry 1 lies beyond the copied part and stays off.
    CAutomationSettings automation(1);
    CEventCounter automationChanged(settings.GetOutputAutomationSettingsChangedEventProvider());
    settings.SetOutputAutomationSettings(automation);
    EXPECT_EQ(1, automationChanged.count);
    EXPECT_TRUE(Automation().Get(0).IsEnabled());
    EXPECT_FALSE(Automation().Get(1).IsEnabled());
    settings.GetInputCCSettingsChangedEventProvider().RemoveListener(&reader);
}

TEST_F(GlobalSettings, SkinPathsInsideTheDataFolderAreStoredRelative)
{
    struct Case
    {
        std::string skin;
        std::string stored;
    };
    // The first skin lies in the data folder and is stored without that prefix. The second lies
    // elsewhere and keeps its full path.
    const Case cases[] = {
        {paths.GetDataFolder() + "/Skins/other.xml", "<skinFile>Skins/other.xml</skinFile>"},
        {"/home/someone/skins/mine.xml", "<skinFile>/home/someone/skins/mine.xml</skinFile>"},
    };
    for (const Case& c : cases)
    {
        settings.SetSkinFile(c.skin.c_str());
        ASSERT_TRUE(settings.Save());
        EXPECT_NE(std::string::npos, SettingsFile().find(c.stored)) << c.skin;
        // Replaces the value in memory, so the path compared below must have come from the file.
        // For the relative entry, loading has to put the data folder back in front.
        settings.SetSkinFile("/elsewhere.xml");
        settings.Load();
        char* skin = nullptr;
        settings.GetSkinFile(skin);
        EXPECT_EQ(c.skin, TakeText(skin));
    }
}

// The file is replaced only by a complete new one: when writing fails halfway
// (here: the file size limit), the previous file stays and no stray file is
// left beside it.
TEST_F(GlobalSettings, AFailedSaveKeepsThePreviousFile)
{
    // The settings in memory are still the defaults, so a save that did go through would replace
    // these bytes with different ones.
    WriteSettingsFile(Golden("GlobalSettingsEdited.pref"));
    bool saved = true;
    {
        // 64 bytes are too few for a complete settings file, so writing fails after it has begun.
        // The inner block ends the limit before the checks.
        const CFileSizeLimit fullDisk(64);
        // If the limit could not be set, the save would succeed and the test would prove nothing,
        // so it stops here.
        ASSERT_TRUE(fullDisk.IsSet());
        saved = settings.Save();
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(Golden("GlobalSettingsEdited.pref"), SettingsFile());
    // Counts what is in the user folder: one file means that no partly written one was left there.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(paths.GetUserFolder()))
        ++files;
    EXPECT_EQ(1, files);
}

TEST_F(GlobalSettings, SavingIntoAMissingFolderFails)
{
    std::filesystem::remove_all(paths.GetUserFolder());
    // Save does not create the folder. A missing one is reported as failure, and the next check
    // makes sure that it was not made on the way.
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(std::filesystem::exists(paths.GetUserFolder()));
}

// Long parameter lists spread over the channels, 128 controllers each.
TEST(GlobalSettingsDefaults, LongListsSpreadOverTheChannels)
{
    CSettingsTestPaths paths;
    CAudioPluginDefaultSettings settings(&paths);
    // Both lengths pass a limit: 200 inputs need more than one channel, and 2100 outputs exceed
    // the 2048 controllers that 16 channels of 128 offer.
    settings.SetParamsInfo(CSettingsParamInfoList(200), CSettingsParamInfoList(2100));
    CMIDICCSettings inputs(200);
    settings.GetInputCCSettings(inputs);
    CMIDICCSettings outputs(2100);
    settings.GetOutputCCSettings(outputs);

    struct Case
    {
        int index;
        int channel;
        int number;
    };
    // Above 128 inputs the channel is index / 128 + 1 and the number index % 128: index 199 gives
    // channel 2 and number 71. The last check works because the test list gives each parameter its
    // index as maximum.
    for (const Case& c : {Case{0, 1, 0}, Case{127, 1, 127}, Case{128, 2, 0}, Case{199, 2, 71}})
    {
        EXPECT_EQ(c.channel, inputs.Get(c.index).GetChannel()) << "input " << c.index;
        EXPECT_EQ(c.number, inputs.Get(c.index).GetNumber()) << "input " << c.index;
        EXPECT_EQ(static_cast<float>(c.index), inputs.Get(c.index).GetMax()) << "input " << c.index;
    }
    // Outputs run one number ahead, as if counted from index + 1. Index 127 counts as 128 and
    // opens channel 2 at number 0. Index 2046 takes the last place, channel 16 number 127, and
    // index 2047 starts again at channel 1 number 0, so assignments repeat from there on.
    for (const Case& c : {Case{0, 1, 1}, Case{126, 1, 127}, Case{127, 2, 0}, Case{2046, 16, 127}, Case{2047, 1, 0}})
    {
        EXPECT_EQ(c.channel, outputs.Get(c.index).GetChannel()) << "output " << c.index;
        EXPECT_EQ(c.number, outputs.Get(c.index).GetNumber()) << "output " << c.index;
    }

    // At most 128 inputs all listen on any channel.
    settings.SetParamsInfo(CSettingsParamInfoList(128), CSettingsParamInfoList(0));
    CMIDICCSettings short128(128);
    settings.GetInputCCSettings(short128);
    EXPECT_EQ(0, short128.Get(127).GetChannel());
    EXPECT_EQ(127, short128.Get(127).GetNumber());
}

TEST(GlobalSettingsDefaults, WithoutASettingsPathNothingIsReadOrWritten)
{
    // Adds nothing to the base class, whose paths are the ones without a location for the
    // settings.
    struct CNoPaths : CAudioPluginFilePathsBase
    {
    } paths;
    CAudioPluginDefaultSettings settings(&paths);
    settings.SetParamsInfo(MakeInputInfos(), MakeOutputInfos());
    settings.SetOutputRefreshRate(12.0);
    settings.Load();
    // Load leaves the value alone when there is no path. That differs from a path whose file is
    // missing, where the defaults are put back.
    EXPECT_EQ(12.0, settings.GetOutputRefreshRate());
    EXPECT_FALSE(settings.Save());
}

} // namespace
} // namespace Orvex::Tests
