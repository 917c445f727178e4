// The global settings form of the editor, played as a person fills it in,
// with "global.pref" in a Preferences folder of the test's own.

#include "PrivatePreferences.h"

#include "Support/FolderLockHolder.h"

namespace {

using namespace ZQHostTests;

// The editor's "Menu" button and the menu's "Global Settings..." item; in
// the form, its refresh rate field.
constexpr const char* TypeRefreshRate120 = "menu 11\n"
                                           "click 823 20\n"
                                           "click 215 100\n"
                                           "key end\n"
                                           "key backspace\n"
                                           "key backspace\n"
                                           "key \"120\"\n"
                                           "key tab\n";
// The form's "Ok".
constexpr const char* PressOk = "click 556 562\n";

TEST_F(ZQHostWithPreferencesTest, TheGlobalSettingsFormSavesTheRefreshRate)
{
    WriteText(File("rate.txt"), std::string(TypeRefreshRate120) + PressOk);
    const SRun run = RunWithPreferences({"editor", "--script", "rate.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadText(GlobalPref()).find("<outputRefreshRate>120</outputRefreshRate>"), std::string::npos);
}

// A settings file that cannot be written is reported in an alert that the
// script answers (a script that answered no alert fails) and the run fails,
// and the link stays as it was.
TEST_F(ZQHostWithPreferencesTest, AGlobalPrefThatCannotBeWrittenIsReported)
{
    fs::create_directories(GlobalPref().parent_path());
    fs::create_symlink("/dev/full", GlobalPref());
    WriteText(File("rate.txt"), std::string(TypeRefreshRate120) + "alert 1\n" + PressOk);
    const SRun run = RunWithPreferences({"editor", "--script", "rate.txt"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Could not save global settings."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("global.pref: "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_symlink(GlobalPref()));
    EXPECT_EQ(fs::read_symlink(GlobalPref()), "/dev/full");
}

// "Ok" while another process keeps the settings' folder locked shows the
// alert of a save the editor tries again, which decides nothing yet: the
// holder lets go once that alert is out, the editor's close writes the
// settings, and the run succeeds.
TEST_F(ZQHostWithPreferencesTest, ASaveALockHeldBackIsJudgedByItsLastTry)
{
    const fs::path folder = GlobalPref().parent_path();
    fs::create_directories(folder);
    Orvex::Tests::CFolderLockHolder other(folder.c_str());
    ASSERT_TRUE(other.IsHolding());
    WriteText(File("rate.txt"), std::string(TypeRefreshRate120) + "alert 1\n" + PressOk);
    CZQHostProcess zqhost(m_Folder, {"editor", "--script", "rate.txt"}, m_Preferences);
    while (ReadText(File("stderr.txt")).find("saving is tried again") == std::string::npos &&
           !zqhost.WaitForEnd(0.01))
    {
    }
    other.Release();
    const SRun run = zqhost.Finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadText(GlobalPref()).find("<outputRefreshRate>120</outputRefreshRate>"), std::string::npos);
}

} // namespace
