/*
 * Keeps the latest control change in three atomics and tells listeners without making the writing
 * thread wait. The single setters notify per field, while Set compares and stores all three and
 * notifies once.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"

#include "Orvex/Core/AssignIfChanged.h"

namespace Orvex::Audio::Plugin {

void CMIDICCMessage::Change(std::atomic<int>& field, int value, const System::CMTEventProvider& changed)
{
    Core::SetIfChanged(field, value, [&changed] { changed.NotifyWithoutWaiting(); });
}

void CMIDICCMessage::SetChannel(int channel)
{
    Change(m_Channel, channel, m_Changed);
}
void CMIDICCMessage::SetNumber(int number)
{
    Change(m_Number, number, m_Changed);
}
void CMIDICCMessage::SetValue(int value)
{
    Change(m_Value, value, m_Changed);
}

void CMIDICCMessage::Set(const IConstMIDICCMessage& source, bool force)
{
    const int value = source.GetValue();
    const int number = source.GetNumber();
    const int channel = source.GetChannel();
    // Without `force` a repeated identical message raises no event.
    if (!force && value == GetValue() && number == GetNumber() && channel == GetChannel())
        return;
    m_Value.store(value, std::memory_order_relaxed);
    m_Number.store(number, std::memory_order_relaxed);
    m_Channel.store(channel, std::memory_order_relaxed);
    // Raised after all three stores, so a listener reading the message finds the new values.
    m_Changed.NotifyWithoutWaiting();
}

} // namespace Orvex::Audio::Plugin
