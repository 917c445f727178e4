/*
 * Loads a copy of the plug-in module the way a host does and checks it from outside: its exported
 * symbols through dlopen, then its identity, presets, audio and saved state through the host
 * classes. The second test is one sequence whose steps build on each other. The first instance is
 * edited and rendered, its chunks are restored into the second, and both then process the same
 * sine so that their outputs can be compared.
 */
#include "Platform/HostSDK/Host/PluginModule.h"

#include "Product/ModuleCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform::HostSDK;
using Orvex::Tests::CModuleCopy;

namespace {

constexpr int Frames = 512;
constexpr int Blocks = 40;

/// Stereo blocks of a 1 kHz sine at half scale, and room for the output.
struct SBlocks
{
    SBlocks()
    {
        // Each Render sends this same block again, so the sine restarts at phase zero after about
        // 11.6 periods; instances fed from different SBlocks still get identical input.
        for (int i = 0; i < Frames; ++i)
            input[0][i] = input[1][i] = 0.5f * float(std::sin(2.0 * M_PI * 1000.0 * i / 44100.0));
    }

    void Render(CHostInstance& instance)
    {
        float* inputs[2] = {input[0], input[1]};
        float* outputs[2] = {output[0], output[1]};
        instance.Render(inputs, outputs, Frames);
    }

    // Render overwrites the output, so this judges the last block only.
    bool IsFinite() const
    {
        for (const auto& channel : output)
            for (const float sample : channel)
                if (!std::isfinite(sample))
                    return false;
        return true;
    }

    float input[2][Frames] = {};
    float output[2][Frames] = {};
};

std::string ControlName(CHostInstance& instance, int control)
{
    // Zeroed, so a call that writes nothing gives an empty name and fails the comparison.
    char name[32] = {};
    instance.GetInstance().GetControlName(control, name, sizeof name);
    return name;
}

} // namespace

TEST(ZuroravoQuillonModuleTests, ExportsOnlyItsEntry)
{
    const CModuleCopy copy;
    // RTLD_NOW resolves every function at load, so an unresolved one fails here and not at its
    // first call.
    void* handle = dlopen(copy.GetPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(handle, kCreateProcessGroupSymbol), nullptr);
    // The strings must follow the functions' signatures, because a misspelt name gives null as
    // well.
    EXPECT_EQ(dlsym(handle, "_ZN8OrvexExt10RTASPlugin14GetProductInfoEv"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN8OrvexExt10RTASPlugin12CreateFilterEv"), nullptr);
    dlclose(handle);
}

TEST(ZuroravoQuillonModuleTests, LoadsRunsTwoInstancesKeepsTheirStateAndUnloads)
{
    const CModuleCopy copy;
    std::string error;
    std::unique_ptr<CPluginModule> module = CPluginModule::Load(copy.GetPath(), error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->GetPluginNames(), "Velmora's Zuroravo Quillon\nVLZuroravoQuilln\nVLZrvQln");
    EXPECT_EQ(module->GetManufacturerNames(), "Velmora Audio\nVLM");
    EXPECT_EQ(module->GetManufacturerID(), MakeSDKFourCC("vlmx"));
    EXPECT_EQ(module->GetPluginVersion(), 1);
    ASSERT_EQ(module->GetEffectTypes().size(), 1u);
    EXPECT_EQ(module->GetEffectTypes()[0].productID, MakeSDKFourCC("vk02"));
    EXPECT_EQ(module->GetEffectTypes()[0].inputStemFormat, 1);
    EXPECT_EQ(module->GetEffectTypes()[0].outputStemFormat, 1);

    SDKResult result = kSDKErrorNotReady;
    std::unique_ptr<CHostInstance> first = module->CreateInstance(0, SHostInstanceSettings{}, &result);
    ASSERT_NE(first, nullptr) << result;
    std::unique_ptr<CHostInstance> second = module->CreateInstance(0, SHostInstanceSettings{}, &result);
    ASSERT_NE(second, nullptr) << result;
    // The module object goes while both instances live on, so everything below also checks that
    // the code stays loaded for them.
    module.reset();

    // "Bypass", then the equaliser's 66 parameters, then its outputs.
    EXPECT_EQ(first->GetInstance().GetMasterBypassControl(), 1);
    // Filter parameter n is host control n + 2: parameter 0 is control 2, and the 66 parameters
    // end at control 67.
    EXPECT_EQ(ControlName(*first, 1), "Bypass");
    EXPECT_EQ(ControlName(*first, 2), "Center");
    EXPECT_GT(first->GetInstance().GetControlCount(), 67);

    // The factory bank comes from the data folder beside the module.
    const char* const presetNames[] = {"Flat", "Vocal Presence", "Wide Air", "Mono Bass", "Master Safety"};
    ASSERT_EQ(first->GetInstance().GetPresetCount(), 5);
    for (int preset = 0; preset < 5; ++preset)
    {
        char name[32] = {};
        EXPECT_EQ(first->GetInstance().GetPresetName(preset, name, sizeof name), kSDKNoError);
        EXPECT_STREQ(name, presetNames[preset]);
    }

    // The mid channel's pre gain (filter parameter 6, host control 8) up by 6 dB
    // on the first instance, whose state then goes to the second.
    std::int32_t sixDecibels = 0;
    // The instance converts the text itself, so the test needs no knowledge of how decibels map to
    // control values.
    ASSERT_EQ(first->GetInstance().ControlTextToValue(8, "6", &sixDecibels), kSDKNoError);
    ASSERT_EQ(first->EditControl(8, sixDecibels), kSDKNoError);
    SBlocks firstBlocks;
    SBlocks secondBlocks;
    for (int block = 0; block < Blocks; ++block)
        firstBlocks.Render(*first);
    EXPECT_TRUE(firstBlocks.IsFinite());

    std::vector<std::vector<unsigned char>> chunks;
    ASSERT_EQ(first->SaveChunks(chunks), kSDKNoError);
    ASSERT_EQ(second->RestoreChunks(chunks), kSDKNoError);
    EXPECT_EQ(second->GetControlValue(8), sixDecibels);
    for (const std::vector<unsigned char>& chunk : chunks)
    {
        // Starts false, so a comparison that never sets it fails.
        bool equal = false;
        EXPECT_EQ(second->CompareChunk(chunk, equal), kSDKNoError);
        EXPECT_TRUE(equal);
    }
    // Only the last block is compared, which gives the second instance 39 blocks to settle on the
    // restored gain.
    for (int block = 0; block < Blocks; ++block)
    {
        firstBlocks.Render(*first);
        secondBlocks.Render(*second);
    }
    // The expected peak is 0.5 * 1.995, about 0.998, so the check accepts roughly 0.948 to 1.048.
    float largest = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < Frames; ++i)
        {
            EXPECT_NEAR(secondBlocks.output[channel][i], firstBlocks.output[channel][i], 1e-4f) << i;
            largest = std::max(largest, std::fabs(firstBlocks.output[channel][i]));
        }
    // Half scale raised by 6 dB on the mid channel of a signal that is all mid.
    EXPECT_NEAR(largest, 0.5f * std::pow(10.0f, 6.0f / 20.0f), 0.05f);

    // Bypass switched on in the first instance travels with the saved state.
    ASSERT_EQ(first->EditControl(1, kSDKControlOn), kSDKNoError);
    firstBlocks.Render(*first);
    ASSERT_EQ(first->SaveChunks(chunks), kSDKNoError);
    ASSERT_EQ(second->RestoreChunks(chunks), kSDKNoError);
    EXPECT_EQ(second->GetControlValue(1), kSDKControlOn);

    first.reset();
    second.reset();
}
