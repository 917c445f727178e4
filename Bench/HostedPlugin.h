#pragma once

#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Host/PluginModule.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

/// The plug-in module as a host meets it (opened with dlopen, reached only
/// through the host side of the SDK), for the benchmarks that measure what a
/// host pays: render calls and state chunks.
/// Thread: the benchmark's. Real-time safe: no (loads and allocates).
namespace Orvex::Bench {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

/// The module built beside the benchmarks, loaded at the first call and kept
/// for the program's life; null when it does not load, with the reason in
/// `error`. Ownership: the function's.
inline CPluginModule* GetPluginModule(std::string& error)
{
    static std::string loadError;
    static const std::unique_ptr<CPluginModule> module =
        CPluginModule::Load(ZURORAVO_QUILLON_MODULE_PATH, loadError);
    error = loadError;
    return module.get();
}

/// The minor page faults of the process so far: on a virtual machine each
/// first touch of a page costs about as much as some thousands of
/// instructions, and an opening's share of them is steadier than its time.
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// A stereo instance of the main effect type at `sampleRate` (Hz). Null when
/// the module or the instance cannot be made: the benchmark is then skipped
/// with the reason. Ownership: the caller's.
inline std::unique_ptr<CHostInstance> CreateStereoInstance(benchmark::State& state, int sampleRate)
{
    std::string error;
    CPluginModule* module = GetPluginModule(error);
    if (module == nullptr)
    {
        state.SkipWithError(("the plug-in module does not load: " + error).c_str());
        return nullptr;
    }
    Platform::HostSDK::SHostInstanceSettings settings;
    settings.sampleRate = sampleRate;
    std::unique_ptr<CHostInstance> host = module->CreateInstance(0, settings);
    if (!host)
        state.SkipWithError("the plug-in makes no instance");
    return host;
}

/// Sets the control of host name `name` to `text` in the control's own units,
/// as the host's user types it. False when there is no such control or the
/// instance refuses the value.
inline bool SetControl(CHostInstance& host, const char* name, const char* text)
{
    IEffectInstance& instance = host.GetInstance();
    for (std::int32_t index = 1; index <= instance.GetControlCount(); ++index)
    {
        char controlName[64] = {};
        if (instance.GetControlName(index, controlName, sizeof controlName) != kSDKNoError ||
            std::strcmp(controlName, name) != 0)
            continue;
        std::int32_t value = 0;
        return instance.ControlTextToValue(index, text, &value) == kSDKNoError &&
               host.EditControl(index, value) == kSDKNoError;
    }
    return false;
}

/// The setting Bench/compare runs `zqhost process` with: the limiter on and,
/// on the mid and on the side, seven active sections (the low shelf at 100 Hz
/// +4 dB, five peaks of one octave at 200, 400, 800, 1600 and 3200 Hz with
/// +3, -3, +2, -2 and +3 dB, the high shelf at 10 kHz -3 dB). Skips the
/// benchmark and returns false when a control is refused.
inline bool SetSevenSections(benchmark::State& state, CHostInstance& host)
{
    static const char* const Settings[][2] = {
        {"Low Active", "1"},    {"Low Freq", "100"}, {"Low Gain", "4"},      {"High Active", "1"},
        {"High Freq", "10000"}, {"High Gain", "-3"}, {"Band 1 Active", "1"}, {"Gain 1", "3"},
        {"Band 2 Active", "1"}, {"Gain 2", "-3"},    {"Band 3 Active", "1"}, {"Gain 3", "2"},
        {"Band 4 Active", "1"}, {"Gain 4", "-2"},    {"Band 5 Active", "1"}, {"Gain 5", "3"}};
    bool set = SetControl(host, "Limiter", "1");
    for (const char* channel : {" (M)", " (S)"})
        for (const auto& setting : Settings)
            set = set && SetControl(host, (std::string(setting[0]) + channel).c_str(), setting[1]);
    if (!set)
        state.SkipWithError("the plug-in refuses a control of the seven-section setting");
    return set;
}

} // namespace Orvex::Bench
