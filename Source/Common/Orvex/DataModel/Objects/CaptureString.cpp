/*
 * Holds a text and announces its changes. SetValue drops equal texts, lets the virtual StoreValue
 * copy a new one and then notifies; capture and release go to the capture state of the base.
 */
#include "Orvex/DataModel/Objects/CaptureString.h"

namespace Orvex::DataModel::Objects {

CConstCaptureString::CConstCaptureString(const char* text) : m_Text(text)
{
}

CConstCaptureString::~CConstCaptureString() = default;

CCaptureString::CCaptureString() : CConstCaptureString(nullptr)
{
}

CCaptureString::~CCaptureString() = default;

void CCaptureString::SetValue(const char* text)
{
    if (m_Text == text)
        return;
    // Stored before notifying, so that listeners calling GetValue read the new text.
    StoreValue(text);
    m_ValueChanged.Notify();
}

void CCaptureString::Capture()
{
    GetCaptureState().Capture();
}

void CCaptureString::Release()
{
    GetCaptureState().Release();
}

void CCaptureString::StoreValue(const char* text)
{
    m_Text = text;
}

} // namespace Orvex::DataModel::Objects
