/*
 * Renders the object's value through the converter, stores the text and notifies when the string
 * differs from the stored one. Changes of value, description or converter settings all lead to
 * UpdateText, while capture and release events pass straight to the viewer's own providers.
 * Connect first takes the listeners off the current object, so m_Object must be set before it
 * runs.
 */
#include "Orvex/DataModel/Controls/ParamTextViewer.h"

#include <memory>

namespace Orvex::DataModel::Controls {

using Objects::IConstParamInfo;

CBaseParamTextViewer::CBaseParamTextViewer(ConstParamObject& object) : m_Object(&object)
{
    Connect(object);
    // The type is read once: a later change of it leaves the format alone.
    switch (object.GetConstInfo().GetType())
    {
    case IConstParamInfo::OnOff:
    case IConstParamInfo::Integer:
    case IConstParamInfo::Trigger:
        m_Converter.SetValueFormat("%.0f");
        break;
    default:
        break;
    }
    m_Converter.GetChangedEventProvider().AddListener(m_UpdateListener);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    IgnoreObject();
    // The converter is declared before the listener and so outlives it; it has to let go of the
    // listener first.
    m_Converter.GetChangedEventProvider().RemoveListener(&m_UpdateListener);
}

void CBaseParamTextViewer::Connect(ConstParamObject& object)
{
    IgnoreObject();
    m_Object = &object;
    m_Object->GetValueChangedEventProvider().AddListener(m_UpdateListener);
    m_Object->GetCaptureEventProvider().AddListener(m_CaptureListener);
    m_Object->GetReleaseEventProvider().AddListener(m_ReleaseListener);
    m_Object->GetInfo().GetInfoChangedEventProvider().AddListener(m_InfoListener);
    m_Converter.SetParamInfo(m_Object->GetConstInfo());
    // During construction the converter has no listener yet, so this call renders the first text.
    UpdateText();
}

void CBaseParamTextViewer::IgnoreObject()
{
    m_Object->GetValueChangedEventProvider().RemoveListener(&m_UpdateListener);
    m_Object->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
    m_Object->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    m_Object->GetInfo().GetInfoChangedEventProvider().RemoveListener(&m_InfoListener);
}

void CBaseParamTextViewer::Update()
{
    UpdateText();
}

void CBaseParamTextViewer::UpdateText()
{
    char* text = nullptr;
    m_Converter.GetText(m_Object->GetValue(), &text);
    // GetText hands over an array, freed here with delete[] once the listeners have run.
    const std::unique_ptr<char[]> owned(text);
    if (m_Text != text)
    {
        StoreText(text);
        NotifyTextChanged();
    }
}

void CBaseParamTextViewer::OnInfoChanged()
{
    m_Converter.SetParamInfo(m_Object->GetConstInfo());
    Update();
}

} // namespace Orvex::DataModel::Controls
