#pragma once

#include "Platform/HostSDK/Plugin/EffectProcess.h"

#include <atomic>

/// The SDK's real-time effect process: its initialisation runs the plug-in's
/// `EffectInit` (where the plug-in adds its controls), then sets every control
/// to its default value; it keeps the bypass flag that the plug-in's control
/// handling sets and its audio blocks read.
/// Thread: see each operation.
class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
    CEffectProcessRTAS() = default;
    ~CEffectProcessRTAS() override;

    /// `EffectInit`, then every control takes its default value.
    /// Thread: main. Real-time safe: no.
    SDKResult InitializeProcess() override;
    /// Where the plug-in adds its controls and opens its MIDI nodes (the SDK's own: nothing).
    virtual void EffectInit();

    /// Thread: any. Real-time safe: yes.
    bool IsBypassed() const { return m_Bypassed.load(std::memory_order_acquire); }
    void SetBypassed(bool bypassed) { m_Bypassed.store(bypassed, std::memory_order_release); }

private:
    std::atomic<bool> m_Bypassed{false};
};
