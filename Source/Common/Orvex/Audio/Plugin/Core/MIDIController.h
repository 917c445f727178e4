#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Audio::Plugin {

/// The MIDI side of one plug-in instance: its three settings lists and the last
/// control change it received.
/// Thread: as the lists and the message state. Real-time safe: the getters yes.
/// Ownership: everything returned stays the controller's.
class IMIDIController
{
public:
    /// One record per input parameter, "Bypass" first.
    virtual Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetMIDIInputSettings() const = 0;
    /// One record per output parameter.
    virtual Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() = 0;
    virtual const Containers::IConstVector<IMIDICCSetting>& GetMIDIOutputSettings() const = 0;
    /// One record per output parameter.
    virtual Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() = 0;
    virtual const Containers::IConstVector<IAutomationSetting>& GetAutomationOutputSettings() const = 0;
    virtual IMIDICCMessage& GetLastMIDIMessage() = 0;
    virtual ~IMIDIController() = default;
    /// An event of the controller's own; nothing in the plug-in raises it.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
};

/// The plug-in core's MIDI controller. The lists are sized at construction and
/// never resized, so the audio thread reads their records while other threads
/// change them in place (the records' fields are atomics).
/// Thread: any (see the records and the message). Real-time safe: getters yes.
class CMIDIController : public virtual IMIDIController
{
public:
    /// `inputCount` default input records, `outputCount` default output and
    /// automation records; a negative count gives an empty list.
    CMIDIController(int inputCount, int outputCount);
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;
    ~CMIDIController() override = default;

    Containers::IVector<IMIDICCSetting>& GetMIDIInputSettings() override { return m_InputSettings; }
    const Containers::IConstVector<IMIDICCSetting>& GetMIDIInputSettings() const override { return m_InputSettings; }
    Containers::IVector<IMIDICCSetting>& GetMIDIOutputSettings() override { return m_OutputSettings; }
    const Containers::IConstVector<IMIDICCSetting>& GetMIDIOutputSettings() const override
    {
        return m_OutputSettings;
    }
    Containers::IVector<IAutomationSetting>& GetAutomationOutputSettings() override { return m_AutomationSettings; }
    const Containers::IConstVector<IAutomationSetting>& GetAutomationOutputSettings() const override
    {
        return m_AutomationSettings;
    }
    /// The message itself, so that the audio thread can pay its owed change
    /// notification.
    CMIDICCMessage& GetLastMIDIMessage() override { return m_LastMessage; }
    Core::IEventProvider& GetChangedEventProvider() override { return m_Changed; }

    /// The lists as their concrete types, for the list serializers.
    CMIDICCSettings& GetMIDIInputSettingsList() { return m_InputSettings; }
    CMIDICCSettings& GetMIDIOutputSettingsList() { return m_OutputSettings; }
    CAutomationSettings& GetAutomationOutputSettingsList() { return m_AutomationSettings; }
    const CMIDICCSettings& GetMIDIInputSettingsList() const { return m_InputSettings; }
    const CMIDICCSettings& GetMIDIOutputSettingsList() const { return m_OutputSettings; }
    const CAutomationSettings& GetAutomationOutputSettingsList() const { return m_AutomationSettings; }

private:
    CMIDICCSettings m_InputSettings;
    CMIDICCSettings m_OutputSettings;
    CAutomationSettings m_AutomationSettings;
    CMIDICCMessage m_LastMessage;
    Core::CEventProvider m_Changed;
};

} // namespace Orvex::Audio::Plugin
