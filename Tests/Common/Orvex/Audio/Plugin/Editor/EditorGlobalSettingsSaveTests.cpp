// "Ok" in the global settings form, as a person presses it, while another
// process of the plug-in shares "global.pref" (also one that keeps it locked),
// and when the file cannot be written.

#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/System/FolderLock.h"
#include "Platform/Windows/Application.h"
#include "Support/FileSizeLimit.h"
#include "Support/FolderLockHolder.h"
#include "Support/PluginSettings/SettingsDialogDriver.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAudioPluginDefaultSettings;
using Audio::Plugin::CMIDICCSettings;
using Audio::Plugin::Testing::CEditorBench;
using Audio::Plugin::Testing::COpenDialog;
using Audio::Plugin::Testing::FieldOf;

// The menu position of "Global Settings..." with the test filter (no factory
// presets) and a connected state.
constexpr int GlobalSettingsMenuPosition = 9;

class GlobalSettingsOk : public ::testing::Test
{
protected:
    GlobalSettingsOk()
    {
        CEditorBench::Write("Skins/default.xml", "<SKIN name=\"Factory\"/>");
        EXPECT_TRUE(bench.Open());
        Platform::Windows::CApplication::TakeModalWindows();
        CEditorBench::Alerts();
    }

    /// Chooses "Global Settings..." in the editor menu; `inside` acts in the
    /// form.
    void RunGlobalSettings(const std::function<void(COpenDialog&)>& inside)
    {
        Audio::Plugin::Testing::QueueDialogStep(bench.host.Window(), inside);
        Platform::Menus::CPopUpMenuCell::QueueChoice({GlobalSettingsMenuPosition});
        bench.editor->BuildMenu();
        Platform::Menus::CPopUpMenuCell::TakeShownMenus();
        Platform::Windows::CApplication::TakeModalWindows();
    }

    /// The global settings of another process of the plug-in, read from the
    /// same "global.pref" now.
    std::unique_ptr<CAudioPluginDefaultSettings> OtherProcess()
    {
        auto settings = std::make_unique<CAudioPluginDefaultSettings>(&bench.config.GetDataPath());
        settings->SetParamsInfo(bench.core->GetInputParamsInfo(), bench.core->GetOutputParamsInfo());
        settings->Load();
        return settings;
    }

    std::string SettingsPath() { return bench.config.GetDataPath().GetGlobalSettingsPath(); }

    CEditorBench bench;
};

// Each process keeps the settings it read at start; "Ok" writes only what the
// person changed in this one over what the file holds then.
TEST_F(GlobalSettingsOk, KeepsWhatAnotherProcessSavedMeanwhile)
{
    std::unique_ptr<CAudioPluginDefaultSettings> other = OtherProcess();
    other->SetOutputRefreshRate(500.0);
    ASSERT_TRUE(other->Save());

    RunGlobalSettings([](COpenDialog& dialog) { dialog.Ok(); });
    EXPECT_EQ(500.0, OtherProcess()->GetOutputRefreshRate()) << "nothing changed here";

    // Both change a setting of their own: both changes stay.
    other->SetSkinFile((CEditorBench::DataFolder() + "/Skins/theirs.xml").c_str());
    ASSERT_TRUE(other->Save());
    RunGlobalSettings([](COpenDialog& dialog) {
        dialog.Tabs().ClickTab(1);
        dialog.Enable(dialog.MIDIInput(), 2).PerformClick();
        dialog.Ok();
    });
    EXPECT_EQ(CEditorBench::Alerts(), "");
    const std::unique_ptr<CAudioPluginDefaultSettings> saved = OtherProcess();
    EXPECT_EQ(500.0, saved->GetOutputRefreshRate());
    char* skin = nullptr;
    saved->GetSkinFile(skin);
    EXPECT_EQ(CEditorBench::DataFolder() + "/Skins/theirs.xml", std::string(skin));
    delete[] skin;
    CMIDICCSettings inputs(bench.inputs->GetCount());
    saved->GetInputCCSettings(inputs);
    EXPECT_TRUE(inputs.Get(2).IsEnabled());
}

// A settings file that cannot be written says so, naming the file and why;
// the change stays in force in this process.
TEST_F(GlobalSettingsOk, AFailedWriteShowsTheFileAndTheReason)
{
    const std::string path = SettingsPath();
    const auto setRate = [](COpenDialog& dialog) {
        dialog.Type(FieldOf(*dialog.General().GetRefreshRateBox()), "120");
        dialog.Ok();
    };
    const std::string title = "Global Settings Error|Could not save global settings.\n" + path + ": ";

    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/full", path);
    RunGlobalSettings(setRate);
    EXPECT_EQ(CEditorBench::Alerts(), title + "Not a regular file\n");
    EXPECT_EQ(120.0, bench.Defaults().GetOutputRefreshRate());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    std::filesystem::remove(path);

    {
        const CFileSizeLimit fullDisk(64);
        ASSERT_TRUE(fullDisk.IsSet());
        RunGlobalSettings(setRate);
    }
    EXPECT_EQ(CEditorBench::Alerts(), title + "File too large\n");
    EXPECT_FALSE(std::filesystem::exists(path));

    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    RunGlobalSettings(setRate);
    EXPECT_EQ(CEditorBench::Alerts(), title + "No such file or directory\n");
}

// Another process that keeps the settings' folder locked makes "Ok" give up
// after a bounded wait and say plainly that nothing was saved; the change
// stays in force, and the save is tried again until it is written: on the
// editor's timer, as the editor closes, or as the last instance closes.
class GlobalSettingsOkWhileLocked : public GlobalSettingsOk
{
protected:
    ~GlobalSettingsOkWhileLocked() override { Platform::RunLoops::UseSystemClock(); }

    /// "Ok" with the refresh rate 120 while `other` keeps the folder locked;
    /// the alert, and the file unchanged. From then on the run loop's clock
    /// stands still until a test moves it.
    void SetRateWhileLocked(CFolderLockHolder& other)
    {
        ASSERT_TRUE(other.IsHolding());
        const std::uint64_t waits = Platform::CFolderLock::CountWaits();
        RunGlobalSettings([](COpenDialog& dialog) {
            dialog.Type(FieldOf(*dialog.General().GetRefreshRateBox()), "120");
            dialog.Ok();
        });
        Platform::RunLoops::UseTestClock(Platform::RunLoops::GetAbsoluteTime());
        EXPECT_EQ(waits + 1, Platform::CFolderLock::CountWaits());
        EXPECT_EQ(CEditorBench::Alerts(),
                  LockedAlert() + " They stay in force here, and saving is tried again until it succeeds or the "
                                  "plug-in closes.\n");
        EXPECT_EQ(120.0, bench.Defaults().GetOutputRefreshRate());
        EXPECT_EQ(m_SavedRate, SavedRate());
    }

    /// The alert of a save that the lock turned away, up to the end of its
    /// reason.
    std::string LockedAlert()
    {
        return "Global Settings Error|Could not save global settings.\n" + SettingsPath() +
               ": Another process kept the folder locked, so the settings were not saved.";
    }
    /// The refresh rate "global.pref" holds now.
    double SavedRate()
    {
        CAudioPluginDefaultSettings saved(&bench.config.GetDataPath());
        saved.Load();
        return saved.GetOutputRefreshRate();
    }
    /// Lets the editor's retry timer fire once.
    static void NextRetry()
    {
        Platform::RunLoops::AdvanceTestClock(1.5);
        CEditorBench::Settle();
    }
    std::string Folder() { return std::filesystem::path(SettingsPath()).parent_path().string(); }

    const double m_SavedRate = SavedRate();
};

TEST_F(GlobalSettingsOkWhileLocked, TheEditorsTimerWritesTheChangeOnceTheLockIsGone)
{
    ASSERT_NE(120.0, m_SavedRate);
    std::filesystem::create_directories(Folder());
    CFolderLockHolder other(Folder().c_str());
    SetRateWhileLocked(other);
    NextRetry();
    EXPECT_EQ(m_SavedRate, SavedRate()) << "still locked";

    other.Release();
    NextRetry();
    EXPECT_EQ(120.0, SavedRate());
    EXPECT_EQ(CEditorBench::Alerts(), "");
}

TEST_F(GlobalSettingsOkWhileLocked, ClosingTheEditorWritesTheChange)
{
    std::filesystem::create_directories(Folder());
    CFolderLockHolder other(Folder().c_str());
    SetRateWhileLocked(other);
    other.Release();
    bench.editor->Close();
    EXPECT_EQ(120.0, SavedRate());
    EXPECT_EQ(CEditorBench::Alerts(), "");
}

TEST_F(GlobalSettingsOkWhileLocked, ClosingTheLastInstanceWritesTheChange)
{
    std::filesystem::create_directories(Folder());
    CFolderLockHolder other(Folder().c_str());
    SetRateWhileLocked(other);
    bench.editor->Close();
    EXPECT_EQ(m_SavedRate, SavedRate()) << "still locked as the editor closed";

    other.Release();
    bench.core.reset();
    EXPECT_EQ(120.0, SavedRate());
}

// A holder that outlasts the editor's wait as it closes has shown it does
// not let go within moments: the last instance's close tries once more
// without waiting again. The editor's close says that the save failed, the
// last word on it the person gets.
TEST_F(GlobalSettingsOkWhileLocked, TheClosesWaitOnceAndTheEditorSaysTheSaveFailed)
{
    std::filesystem::create_directories(Folder());
    CFolderLockHolder other(Folder().c_str());
    SetRateWhileLocked(other);
    const std::uint64_t waits = Platform::CFolderLock::CountWaits();
    bench.editor->Close();
    EXPECT_EQ(CEditorBench::Alerts(), LockedAlert() + "\n");
    bench.core.reset();
    EXPECT_EQ(waits + 1, Platform::CFolderLock::CountWaits());
    EXPECT_EQ(m_SavedRate, SavedRate());
}

} // namespace
} // namespace Orvex::Tests
