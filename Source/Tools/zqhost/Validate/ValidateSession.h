#pragma once

#include "Tools/zqhost/Host/ControlTable.h"

#include "Platform/HostSDK/Host/PluginModule.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace ZQHost {

/// What one render call did that it must not do.
struct SRenderCost
{
    std::int64_t heapCalls = 0;
    std::int64_t lockWaits = 0;
};

/// What every check of `zqhost validate` shares: the loaded module, how
/// strict the run is, one source of random numbers (the same for every run, so
/// a failure can be repeated), and the host operations the checks build on.
/// The checks run instances of the module's main effect type.
/// Thread: the host's main thread. Real-time safe: no (allocates).
/// Ownership: the module stays the caller's and must outlive the session.
class CValidateSession
{
public:
    static constexpr int LowestStrictness = 1;
    static constexpr int FullStrictness = 10;

    /// `strictness` from LowestStrictness to FullStrictness.
    CValidateSession(Platform::HostSDK::CPluginModule& module, int strictness);

    /// An amount that grows with the strictness: `atLowest` at the lowest,
    /// `atFull` at full strictness, in proportion between.
    long Scale(long atLowest, long atFull) const;

    std::mt19937& GetRandom() { return m_Random; }

    /// The audio channels of the main effect type.
    int GetInputChannels() const { return m_InputChannels; }
    int GetOutputChannels() const { return m_OutputChannels; }

    /// A new initialised instance of the main effect type at `sampleRate`
    /// (frames per second), fed `inputChannels` channels (-1: all it takes).
    /// Null, with `error` set, on failure. Ownership: the caller's.
    std::unique_ptr<Platform::HostSDK::CHostInstance> CreateInstance(int sampleRate, std::string& error,
                                                                     int inputChannels = -1);

    /// Sets every control of `host` that the host may set (the bypass only
    /// when `withBypass`) to a random value: any value for a continuous
    /// control, one of its positions for a stepped one.
    void RandomizeControls(Platform::HostSDK::CHostInstance& host, const CControlTable& controls, bool withBypass);

    /// Sets every control the host may set except the bypass to one random
    /// value on both `first` and `second`, instances of one effect type.
    void RandomizeControlsAlike(Platform::HostSDK::CHostInstance& first, Platform::HostSDK::CHostInstance& second,
                                const CControlTable& controls);

    /// A random control value of `control`, as above.
    std::int32_t GetRandomValue(const SControlInfo& control);

    /// Renders one block of `frames` frames from `inputs` into `outputs` with
    /// a render watch around it; its cost in `cost`.
    static void RenderWatched(Platform::HostSDK::CHostInstance& host, float* const* inputs, float* const* outputs,
                              std::int32_t frames, SRenderCost& cost);

private:
    Platform::HostSDK::CPluginModule& m_Module;
    int m_Strictness;
    std::mt19937 m_Random;
    int m_InputChannels = 0;
    int m_OutputChannels = 0;
};

} // namespace ZQHost
