/*
 * Holds what the checks share and drives plug-in instances for them. The constructor clamps the
 * strictness and reads the channel counts from the module's first effect type, the same one
 * CreateInstance builds. The random helpers draw from one generator, so an added or removed draw
 * changes the values that later checks get in the same run.
 */
#include "Tools/zqhost/Validate/ValidateSession.h"

#include "Tools/zqhost/Host/PluginLoading.h"
#include "Tools/zqhost/Validate/ValidateRenderWatch.h"

#include <algorithm>
#include <cmath>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

namespace {

/// Any fixed seed: every run checks the same cases.
constexpr std::uint32_t RandomSeed = 20261212;

} // namespace

CValidateSession::CValidateSession(CPluginModule& module, int strictness)
    : m_Module(module), m_Strictness(std::clamp(strictness, LowestStrictness, FullStrictness)), m_Random(RandomSeed)
{
    // Without an effect type both counts stay 0, and CreateInstance reports the reason.
    if (!module.GetEffectTypes().empty())
    {
        m_InputChannels = GetStemFormatChannels(module.GetEffectTypes()[0].inputStemFormat);
        m_OutputChannels = GetStemFormatChannels(module.GetEffectTypes()[0].outputStemFormat);
    }
}

long CValidateSession::Scale(long atLowest, long atFull) const
{
    // Scale(3, 200) at strictness 5 takes 4/9 of 197, rounds it to 88 and returns 91.
    const double share = static_cast<double>(m_Strictness - LowestStrictness) / (FullStrictness - LowestStrictness);
    return atLowest + std::lround(share * static_cast<double>(atFull - atLowest));
}

std::unique_ptr<CHostInstance> CValidateSession::CreateInstance(int sampleRate, std::string& error,
                                                                int inputChannels)
{
    if (m_Module.GetEffectTypes().empty())
    {
        error = "the plug-in declares no effect type";
        return nullptr;
    }
    return CreatePluginInstance(m_Module, 0, sampleRate, inputChannels < 0 ? m_InputChannels : inputChannels, error);
}

std::int32_t CValidateSession::GetRandomValue(const SControlInfo& control)
{
    // Draws a position from 0 to steps - 1 and converts it to a control value; the continuous case
    // below draws from the whole range, both ends included.
    if (control.steps >= 1)
        return GetStepValue(control.steps,
                            std::uniform_int_distribution<std::int32_t>(0, control.steps - 1)(m_Random));
    return std::uniform_int_distribution<std::int32_t>(kSDKControlMinimum, kSDKControlMaximum)(m_Random);
}

void CValidateSession::RandomizeControls(CHostInstance& host, const CControlTable& controls, bool withBypass)
{
    const std::int32_t bypass = host.GetInstance().GetMasterBypassControl();
    for (const SControlInfo& control : controls.GetControls())
        if (!control.isOutput && (withBypass || control.index != bypass))
            host.EditControl(control.index, GetRandomValue(control));
}

void CValidateSession::RandomizeControlsAlike(CHostInstance& first, CHostInstance& second,
                                              const CControlTable& controls)
{
    const std::int32_t bypass = first.GetInstance().GetMasterBypassControl();
    for (const SControlInfo& control : controls.GetControls())
        if (!control.isOutput && control.index != bypass)
        {
            // Drawn once and set on both; a second draw would give the two instances different
            // values.
            const std::int32_t value = GetRandomValue(control);
            first.EditControl(control.index, value);
            second.EditControl(control.index, value);
        }
}

void CValidateSession::RenderWatched(CHostInstance& host, float* const* inputs, float* const* outputs,
                                     std::int32_t frames, SRenderCost& cost)
{
    CValidateRenderWatch watch;
    host.Render(inputs, outputs, frames);
    // Stops before the counts are read, so nothing after the render is counted.
    watch.Stop();
    cost.heapCalls = watch.GetHeapCalls();
    cost.lockWaits = watch.GetLockWaits();
}

} // namespace ZQHost
