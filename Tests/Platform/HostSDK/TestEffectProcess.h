#pragma once

#include "Platform/HostSDK/Plugin/EffectGroupMIDI.h"
#include "Platform/HostSDK/Plugin/EffectMIDIOtherBufferedNode.h"
#include "Platform/HostSDK/Plugin/EffectMIDIRTASBufferedOutputNode.h"
#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"
#include "Platform/HostSDK/Plugin/EffectProcessRTAS.h"
#include "Platform/HostSDK/Plugin/PluginControl_OnOff.h"
#include "Platform/HostSDK/Plugin/SDKText.h"

#include <atomic>
#include <memory>
#include <vector>

namespace HostSDKTests {

/// A continuous control over the whole control range, named "Gain".
class CTestControl : public CPluginControl
{
public:
    explicit CTestControl(std::uint32_t id) : m_ID(id) {}
    std::uint32_t GetID() const override { return m_ID; }
    std::int32_t GetDefaultValue() const override { return 0; }
    void SetDefaultValue(std::int32_t) override {}
    std::int32_t GetNumSteps() const override { return -1; }
    std::int32_t TextToValue(const char*) const override { return 0; }
    void GetName(char* buffer, std::int32_t maxLength) const override { CopySDKText(buffer, maxLength, "Gain"); }
    bool IsContinuous() const override { return true; }
    void ValueToText(char* buffer, std::int32_t maxLength, std::int32_t) const override
    {
        CopySDKText(buffer, maxLength, "0 dB");
    }
    bool IsAutomatable() const override { return true; }

private:
    std::uint32_t m_ID;
};

/// A plug-in instance for the SDK's tests: control 1 is an on/off bypass,
/// controls 2 and 3 are plain; MIDI in and out nodes when the host offers MIDI.
/// It notes what the SDK called, in order, so tests can tell "before the next
/// block" from "after it"; it can make edits of its own from inside a block.
class CTestEffectProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    /// What the SDK called, as a sequence of records.
    struct SCall
    {
        enum EKind
        {
            SetControl,
            Render
        } kind;
        std::int32_t index; ///< control, or frames of a block
        std::int32_t value;
    };

    static constexpr int MaxCalls = 4096;

    CTestEffectProcess() : m_Calls(MaxCalls) {}

    ~CTestEffectProcess() override
    {
        if (IsMIDIInitialized())
            MIDIShutdown();
    }

    void EffectInit() override
    {
        AddControl(new CPluginControl_OnOff(MakeSDKFourCC("bypa"), "Bypass\nByp", false, true));
        DefineMasterBypassControl(1);
        AddControl(new CTestControl(2));
        AddControl(new CTestControl(3));
        if (MIDIInitialize() != kSDKNoError)
            return;
        m_Input =
            std::make_unique<CEffectMIDIOtherBufferedNode>(this, kSDKDefaultMIDIBufferSize, "Test", m_EventBuffer);
        m_Input->Initialize(0xffff, true);
        m_Output = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(this, kSDKDefaultMIDIBufferSize, "Test Out");
        m_Output->Initialize(0xffff);
    }

    SDKResult SetControlValue(std::int32_t index, std::int32_t value) override
    {
        Note({SCall::SetControl, index, value});
        if (index == 1)
            SetBypassed(value > 0);
        return CProcess::SetControlValue(index, value);
    }

    void Render(float** inputs, float** outputs, std::int32_t frames) override
    {
        if (m_NoteRenders.load())
            Note({SCall::Render, frames, 0});
        for (std::int32_t channel = 0; channel < GetNumOutputs(); ++channel)
            for (std::int32_t i = 0; i < frames; ++i)
                outputs[channel][i] = channel < GetNumInputs() ? inputs[channel][i] : 0.0f;
        if (m_Input != nullptr)
        {
            m_LastReadResult = m_Input->ReadEvents(GetBlockPosition(), frames);
            m_EventsRead = m_Input->GetEventCount();
        }
        for (int i = 0; i < m_EventsToSend && m_Output != nullptr; ++i)
            m_LastPostResult = m_Output->PostEvent(SDKMIDIEvent{0, 3, {0xB0, 7, std::uint8_t(i & 0x7F), 0, 0}});
        if (m_EditInBlock != 0)
            SetControlValueAsEdit(m_EditInBlock, m_EditValue);
    }

    std::vector<SCall> GetCalls() const
    {
        const int count = std::min(m_CallCount.load(), MaxCalls);
        return std::vector<SCall>(m_Calls.begin(), m_Calls.begin() + count);
    }
    void ClearCalls() { m_CallCount = 0; }

    CEffectMIDIOtherBufferedNode* GetInputNode() const { return m_Input.get(); }
    const SDKMIDIEvent* GetEventBuffer() const { return m_EventBuffer; }

    /// A test whose blocks run freely on a thread of their own turns this
    /// off: however fast that thread spins, the log's room then goes to the
    /// control calls the test reads.
    std::atomic<bool> m_NoteRenders{true};

    // Set before a block, read after it.
    int m_EventsToSend = 0;
    std::int32_t m_EditInBlock = 0;
    std::int32_t m_EditValue = 0;
    SDKResult m_LastReadResult = kSDKNoError;
    SDKResult m_LastPostResult = kSDKNoError;
    std::int32_t m_EventsRead = 0;

private:
    void Note(const SCall& call)
    {
        const int index = m_CallCount.fetch_add(1);
        if (index < MaxCalls)
            m_Calls[std::size_t(index)] = call;
    }

    SDKMIDIEvent m_EventBuffer[kSDKMaxMIDIEventsPerBlock] = {};
    std::unique_ptr<CEffectMIDIOtherBufferedNode> m_Input;
    std::unique_ptr<CEffectMIDIRTASBufferedOutputNode> m_Output;
    std::vector<SCall> m_Calls;
    std::atomic<int> m_CallCount{0};
};

/// A group with one stereo effect type of CTestEffectProcess; tells when it is gone.
class CTestProcessGroup : public CEffectGroupMIDI
{
public:
    explicit CTestProcessGroup(bool* deleted = nullptr) : m_Deleted(deleted)
    {
        SetManufacturerNames("Test Maker\nTMK", MakeSDKFourCC("tmkr"));
        SetPluginNames("Test Plug-in\nTestPlug\nTstPlg", 3);
    }
    ~CTestProcessGroup() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

protected:
    void CreateEffectTypes() override
    {
        auto* type = new CEffectTypeRTAS(0, MakeSDKFourCC("tst1"), 0);
        type->SetTypeNames("Test Plug-in\nTestPlug\nTstPlg");
        type->SetStemFormats(1, 1, 0);
        type->SetCreateProcessCallback([]() -> CEffectProcess* { return new CTestEffectProcess(); });
        AddEffectType(type);
    }

private:
    bool* m_Deleted;
};

} // namespace HostSDKTests
