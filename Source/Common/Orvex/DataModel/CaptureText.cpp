/*
 * Keeps one text and an event provider, and each assignment replaces the text before telling the
 * listeners.
 */
#include "Orvex/DataModel/CaptureText.h"

namespace Orvex::DataModel {

CCaptureText::CCaptureText(const char* text) : m_Text(text)
{
}

CCaptureText::~CCaptureText() = default;

Core::IEventProvider& CCaptureText::GetValueChangedEventProvider()
{
    return m_ValueChangedEvents;
}

const char* CCaptureText::GetValue() const
{
    return m_Text.GetString();
}

void CCaptureText::SetValue(const char* text)
{
    m_Text = text;
    // Notified last, so a listener that calls GetValue reads the new text.
    m_ValueChangedEvents.Notify();
}

} // namespace Orvex::DataModel
