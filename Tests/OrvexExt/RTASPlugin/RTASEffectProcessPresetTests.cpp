#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"

#include <gtest/gtest.h>

#include <cstring>

using OrvexExt::Tests::CHostedProcess;

namespace {

// Without a data folder beside the test program the core's bank is the
// filter's built-in list: "Flat" alone.
TEST(RTASEffectProcessPresetTest, HostListsAndAppliesTheCoresPresets)
{
    CHostedProcess hosted(new PluginsFilters::CZuroravoQuillon());
    IEffectInstance& instance = hosted.Host().GetInstance();
    ASSERT_EQ(instance.GetPresetCount(), 1);
    char name[8] = {};
    EXPECT_EQ(instance.GetPresetName(0, name, sizeof name), kSDKNoError);
    EXPECT_STREQ(name, "Flat");
    EXPECT_EQ(instance.GetPresetName(0, name, 3), kSDKNoError);
    EXPECT_STREQ(name, "Fl");

    // Control 2 is "Center" (0 by default); Flat puts it back and the host
    // hears of it as the plug-in's edit.
    std::int32_t centerDefault = 0;
    instance.GetControlDefaultValue(2, &centerDefault);
    ASSERT_EQ(hosted.Host().EditControl(2, centerDefault + 100000000), kSDKNoError);
    hosted.Host().GetEventLog().Clear();
    EXPECT_EQ(instance.ApplyPreset(0), kSDKNoError);
    EXPECT_FLOAT_EQ(hosted.Process().GetInputAdapters().Get(1).GetValue(), 0.0f);
    const auto edits = hosted.Host().GetEventLog().GetEvents(Platform::HostSDK::EHostEventKind::Automation, 2);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].value, centerDefault);
}

TEST(RTASEffectProcessPresetTest, PresetsOutsideTheBankAreRefused)
{
    CHostedProcess hosted(new PluginsFilters::CZuroravoQuillon());
    IEffectInstance& instance = hosted.Host().GetInstance();
    char name[8] = "kept";
    for (std::int32_t index : {-1, 1})
    {
        EXPECT_EQ(instance.GetPresetName(index, name, sizeof name), kSDKErrorBadIndex);
        EXPECT_EQ(instance.ApplyPreset(index), kSDKErrorBadIndex);
    }
    EXPECT_STREQ(name, "kept");
}

} // namespace
