#include "Platform/Alerts/Alert.h"

#include <deque>
#include <mutex>

namespace Platform::Alerts {

using namespace Objects;

namespace {

struct SScript
{
    std::mutex lock;
    std::deque<int> responses;
    std::vector<SShownAlert> shown;
};

SScript& GetScript()
{
    static SScript* script = new SScript();
    return *script;
}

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
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.shown.push_back(SShownAlert{m_Style, m_MessageText != nullptr ? m_MessageText->GetUTF8String() : "",
                                       m_InformativeText != nullptr ? m_InformativeText->GetUTF8String() : ""});
    if (script.responses.empty())
        return AlertFirstButtonReturn;
    const int response = script.responses.front();
    script.responses.pop_front();
    return response;
}

void CAlert::QueueResponse(int response)
{
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    script.responses.push_back(response);
}

std::vector<SShownAlert> CAlert::TakeShownAlerts()
{
    SScript& script = GetScript();
    const std::lock_guard<std::mutex> guard(script.lock);
    std::vector<SShownAlert> shown;
    shown.swap(script.shown);
    return shown;
}

} // namespace Platform::Alerts
