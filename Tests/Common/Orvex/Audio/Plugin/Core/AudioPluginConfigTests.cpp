/*
 * Tests the plugin configuration, whose Init sizes the settings lists from two parameter lists and
 * loads the global settings file, and does so once however often or from however many threads it
 * is called. `GetSizes` makes the list sizes visible, since the settings offer them just through
 * copying. The first two tests use a configuration over test paths, with a settings file written
 * before Init so that a load leaves a visible refresh rate of 30. The last test checks the shared
 * configuration that `GetPluginConfig` returns.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Platform/System/PreferencesFolder.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingsTestPaths.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAudioPluginDefaultSettings;
using Audio::Plugin::CAudioPluginDllFilePaths;
using Audio::Plugin::CAutomationSettings;
using Audio::Plugin::CMIDICCSettings;
using Audio::Plugin::GetPluginConfig;
using Audio::Plugin::TAudioPluginConfig;
using CConfig = TAudioPluginConfig<CSettingsTestPaths>;

/// The sizes of the global lists.
struct SSizes
{
    int inputs;
    int outputs;
    int automation;
};

// Works as long as the global entries are disabled, as they are by default: a copied entry turns a
// marked one off, and the count stops at the first entry still enabled. With 4 global inputs,
// entries 0 to 3 come back disabled and entry 4 is still marked, so the result is 4.
SSizes GetSizes(const CAudioPluginDefaultSettings& settings)
{
    // A list copies at most as many entries as the global one has: count them
    // through a long list whose entries are marked beforehand.
    const auto count = [](auto& list, auto fill) {
        for (int i = 0; i < list.GetCount(); ++i)
            list.Get(i).SetEnabled(true);
        fill(list);
        int copied = 0;
        while (copied < list.GetCount() && !list.Get(copied).IsEnabled())
            ++copied;
        return copied;
    };
    // 300 is more than any list size in these tests, the largest being 107. A longer global list
    // would be reported as 300.
    CMIDICCSettings inputs(300);
    CMIDICCSettings outputs(300);
    CAutomationSettings automation(300);
    return {count(inputs, [&](auto& list) { settings.GetInputCCSettings(list); }),
            count(outputs, [&](auto& list) { settings.GetOutputCCSettings(list); }),
            count(automation, [&](auto& list) { settings.GetOutputAutomationSettings(list); })};
}

TEST(AudioPluginConfig, OnlyTheFirstInitSizesAndLoads)
{
    CConfig config;
    WriteFileBytes(config.GetDataPath().GetGlobalSettingsPath(),
                   "<GlobalSettings><version>3</version><outputRefreshRate>30</outputRefreshRate></GlobalSettings>");
    config.Init(CSettingsParamInfoList(4), CSettingsParamInfoList(2));
    // Differs from the 30 in the file, so a second load by the next Init would show up as 30
    // again.
    config.GetDefaultSettings().SetOutputRefreshRate(40.0);
    config.Init(CSettingsParamInfoList(7), CSettingsParamInfoList(5));

    const SSizes sizes = GetSizes(config.GetDefaultSettings());
    EXPECT_EQ(4, sizes.inputs);
    EXPECT_EQ(2, sizes.outputs);
    // The automation list takes its size from the output parameters, hence 2 and not 4.
    EXPECT_EQ(2, sizes.automation);
    EXPECT_EQ(40.0, config.GetDefaultSettings().GetOutputRefreshRate());
}

// Instances created on several threads at once: one of them sizes and loads
// the settings, and every one finds them loaded when its Init returns.
TEST(AudioPluginConfig, InitOnSeveralThreadsAtOnceRunsOnce)
{
    constexpr int ThreadCount = 8;
    for (int round = 0; round < 20; ++round)
    {
        // A fresh configuration each round, because Init takes effect once per object. The
        // repeated rounds give the threads more chances to overlap in different ways.
        CConfig config;
        WriteFileBytes(config.GetDataPath().GetGlobalSettingsPath(),
                       "<GlobalSettings><version>3</version><outputRefreshRate>30</outputRefreshRate>"
                       "</GlobalSettings>");
        // Start gate: each thread builds its lists first, counts itself in and then spins until
        // all 8 have arrived, so the Init calls begin as close together as possible.
        std::atomic<int> ready{0};
        std::vector<double> seenRates(ThreadCount, 0.0);
        std::vector<std::thread> threads;
        for (int t = 0; t < ThreadCount; ++t)
        {
            threads.emplace_back([&, t] {
                // The sizes identify the thread: t = 2 gives 3 inputs and 102 outputs. The
                // difference is 99 for each thread, so a mix of two threads' lists breaks it.
                const CSettingsParamInfoList inputs(t + 1);
                const CSettingsParamInfoList outputs(t + 100);
                ++ready;
                while (ready.load() < ThreadCount)
                    std::this_thread::yield();
                config.Init(inputs, outputs);
                // Read straight after this thread's own Init, before any join could hide a late
                // load. Each thread writes its own element, so the vector needs no lock.
                seenRates[static_cast<size_t>(t)] = config.GetDefaultSettings().GetOutputRefreshRate();
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        const SSizes sizes = GetSizes(config.GetDefaultSettings());
        EXPECT_EQ(sizes.inputs + 99, sizes.outputs) << "the lists come from two different instances";
        EXPECT_EQ(sizes.outputs, sizes.automation);
        for (double rate : seenRates)
            EXPECT_EQ(30.0, rate) << "an Init returned before the settings were loaded";
    }
}

TEST(AudioPluginConfig, TheProcessWideConfigurationIsOneObjectInTheUserFolder)
{
    std::vector<TAudioPluginConfig<CAudioPluginDllFilePaths>*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // Several threads ask at once, so that a first call made by two of them together would show as
    // different addresses.
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] { seen[t] = &GetPluginConfig(); });
    for (std::thread& thread : threads)
        thread.join();
    for (auto* config : seen)
        EXPECT_EQ(&GetPluginConfig(), config);

    // The tests' Preferences folder, never the real one.
    const std::string settingsPath = GetPluginConfig().GetDataPath().GetGlobalSettingsPath();
    // Position 0 means that the path starts with this folder; finding it further inside would not
    // do.
    EXPECT_EQ(0u, settingsPath.find(Platform::GetPreferencesFolder() + "/Velmora Audio/"));
}

} // namespace
} // namespace Orvex::Tests
