// Processes of the plug-in share one "global.pref": what one saves stays
// when another saves a change of its own, also at the same moment.

#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"

#include "Orvex/Core/CharString.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingsTestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAudioPluginDefaultSettings;
using Audio::Plugin::CMIDICCSettings;

constexpr int ProcessCount = 6;
constexpr int Rounds = 12;
/// How many saves in a row may each wait out the lock's whole patience while
/// the other processes take their turns: with every process saving at once
/// on a loaded machine, one may see the folder locked for all of it.
constexpr int SavesPerRound = 20;

/// Saves `settings`; a save that gave up because another process kept the
/// folder locked is made again, as the next save writes the change. False
/// when a save failed for any other reason, or the lock was never had.
bool SaveUntilTheLockIsHad(CAudioPluginDefaultSettings& settings)
{
    for (int save = 0; save < SavesPerRound; ++save)
    {
        Core::CCharString failure;
        if (settings.Save(&failure))
            return true;
        if (failure.Find("Another process kept the folder locked") < 0)
            return false;
    }
    return false;
}

/// In a child process: waits on `start` until every process may go, then
/// maps MIDI input `entry` to controller 1, 2, ... `Rounds`, saving each.
[[noreturn]] void SaveRoundsOfEntry(const CSettingsTestPaths& paths, int entry, int start)
{
    char go = 0;
    while (read(start, &go, 1) > 0)
        ;
    CAudioPluginDefaultSettings settings(&paths);
    settings.SetParamsInfo(CSettingsParamInfoList(ProcessCount), CSettingsParamInfoList(1));
    settings.Load();
    CMIDICCSettings inputs(ProcessCount);
    bool saved = true;
    for (int round = 1; round <= Rounds; ++round)
    {
        settings.GetInputCCSettings(inputs);
        inputs.Get(entry).SetNumber(round);
        settings.SetInputCCSettings(inputs);
        saved = SaveUntilTheLockIsHad(settings) && saved;
    }
    _exit(saved ? 0 : 1);
}

TEST(GlobalSettingsSharing, ProcessesSavingAtOnceKeepEachOthersChanges)
{
    CSettingsTestPaths paths;
    int start[2];
    ASSERT_EQ(0, pipe(start));
    std::vector<pid_t> children;
    for (int entry = 0; entry < ProcessCount; ++entry)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            close(start[1]);
            SaveRoundsOfEntry(paths, entry, start[0]);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    // Every process goes at once when the pipe closes.
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }

    CAudioPluginDefaultSettings settings(&paths);
    settings.SetParamsInfo(CSettingsParamInfoList(ProcessCount), CSettingsParamInfoList(1));
    settings.Load();
    CMIDICCSettings inputs(ProcessCount);
    settings.GetInputCCSettings(inputs);
    for (int entry = 0; entry < ProcessCount; ++entry)
        EXPECT_EQ(Rounds, inputs.Get(entry).GetNumber()) << "entry " << entry;
}

} // namespace
} // namespace Orvex::Tests
