#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/MTEventProvider.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// A MIDI control-change message: channel 1 to 16 (0 before any message),
/// controller number 0 to 127 and value 0 to 127.
/// Thread and real-time safety: as the implementer states.
/// Ownership: the event provider stays the message's.
class IConstMIDICCMessage
{
public:
    virtual int GetChannel() const = 0;
    virtual int GetNumber() const = 0;
    virtual int GetValue() const = 0;
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    virtual ~IConstMIDICCMessage() = default;
};

class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetValue(int value) = 0;
    /// Takes the three values of `source` and notifies once; without `force`
    /// nothing happens when all three are equal already.
    virtual void Set(const IConstMIDICCMessage& source, bool force) = 0;
};

/// The last control change an instance received. The audio thread writes it
/// once per block that had a control change; the editor and the plug-in model
/// read it through a timer proxy (`CConstMIDICCMessageTimerProxy`).
///
/// The three values are atomics. The changed event is a thread-safe provider:
/// proxies attach and detach on their own threads while the audio thread
/// raises it. It is raised without waiting: while another thread holds the
/// provider's lock the notification is owed, and the audio thread pays it with
/// `NotifyOwedChange` at its next block.
/// Thread: any. Real-time safe: yes.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    /// Channel, number and value 0.
    CMIDICCMessage() = default;
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
    ~CMIDICCMessage() override = default;

    int GetChannel() const override { return m_Channel.load(std::memory_order_relaxed); }
    int GetNumber() const override { return m_Number.load(std::memory_order_relaxed); }
    int GetValue() const override { return m_Value.load(std::memory_order_relaxed); }
    Core::IEventProvider& GetChangedEventProvider() override { return m_Changed; }

    /// Each stores and notifies only when the value differs.
    void SetChannel(int channel) override;
    void SetNumber(int number) override;
    void SetValue(int value) override;
    void Set(const IConstMIDICCMessage& source, bool force) override;

    /// Raises the changed event when a change could not be notified at once.
    void NotifyOwedChange() const { m_Changed.NotifyOwed(); }

private:
    static void Change(std::atomic<int>& field, int value, const System::CMTEventProvider& changed);

    std::atomic<int> m_Channel{0};
    std::atomic<int> m_Number{0};
    std::atomic<int> m_Value{0};
    System::CMTEventProvider m_Changed;
};

} // namespace Orvex::Audio::Plugin
