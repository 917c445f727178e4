/*
 * Checks that separately built plug-in cores point at one and the same default settings and data
 * path, those of the process-wide plug-in configuration.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternals.h"

#include "Support/Plugin/PluginCoreFixture.h"

#include <gtest/gtest.h>

using Orvex::Audio::Plugin::CAudioPluginInternals;
using Orvex::Audio::Plugin::GetPluginConfig;
using Orvex::Tests::CreatePluginFilter;

TEST(AudioPluginInternalsTests, InstancesShareTheProcessWideConfiguration)
{
    CAudioPluginInternals first(CreatePluginFilter(), 50.0, nullptr, nullptr);
    CAudioPluginInternals second(CreatePluginFilter(), 50.0, nullptr, nullptr);
    // Both cores go through ConnectParams before their connections are read below.
    first.ConnectParams(nullptr, nullptr);
    second.ConnectParams(nullptr, nullptr);
    for (const CAudioPluginInternals* core : {&first, &second})
    {
        // Comparing addresses, not contents, makes an equal but separate copy fail.
        EXPECT_EQ(core->GetGUIConnections().GetDefaultSettings(), &GetPluginConfig().GetDefaultSettings());
        EXPECT_EQ(core->GetGUIConnections().GetDataPath(), &GetPluginConfig().GetDataPath());
    }
}
