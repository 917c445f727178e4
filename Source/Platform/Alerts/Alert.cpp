#include "Platform/Alerts/Alert.h"

#include "Platform/Objects/ModalScript.h"

namespace Platform::Alerts {

using namespace Objects;

namespace {

using CScript = TModalScript<int, SShownAlert>;

} // namespace

Class CAlert::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSAlert", &Construct);
    return cls;
}

CObject* CAlert::Construct()
{
    return new CAlert();
}

CAlert* CAlert::Create()
{
    return static_cast<CAlert*>(CreateInstance(GetClass()));
}

CAlert::~CAlert()
{
    Release(m_MessageText);
    Release(m_InformativeText);
}

void CAlert::Replace(CString*& kept, CString* text)
{
    Retain(text);
    Release(kept);
    kept = text;
}

void CAlert::SetMessageText(CString* text)
{
    Replace(m_MessageText, text);
}

void CAlert::SetInformativeText(CString* text)
{
    Replace(m_InformativeText, text);
}

int CAlert::RunModal()
{
    return CScript::GetInstance()
        .Show(SShownAlert{m_Style, m_MessageText != nullptr ? m_MessageText->GetUTF8String() : "",
                          m_InformativeText != nullptr ? m_InformativeText->GetUTF8String() : ""})
        .value_or(AlertFirstButtonReturn);
}

void CAlert::QueueResponse(int response)
{
    CScript::GetInstance().Queue(response);
}

std::vector<SShownAlert> CAlert::TakeShownAlerts()
{
    return CScript::GetInstance().TakeShown();
}

} // namespace Platform::Alerts
