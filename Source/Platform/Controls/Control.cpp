#include "Platform/Controls/Control.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

namespace Platform::Controls {

using namespace Objects;

namespace {

void SetEnabledMethod(id self, SEL, BOOL enabled)
{
    if (CControl* control = AsInstance<CControl>(self))
        control->SetEnabled(enabled != NO);
}

BOOL IsEnabledMethod(id self, SEL)
{
    CControl* control = AsInstance<CControl>(self);
    return control != nullptr && control->IsEnabled() ? YES : NO;
}

} // namespace

Class CControl::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CControl>(Views::CView::GetClass(), "NSControl",
                                                                    {{"setEnabled:", &SetEnabledMethod},
                                                                     {"isEnabled", &IsEnabledMethod},
                                                                     {"acceptsFirstResponder", &IsEnabledMethod}});
    return cls;
}

void CControl::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    SetNeedsDisplay(true);
}

bool CControl::SendAction()
{
    if (!m_Enabled || m_Target == nullptr || m_Action == nullptr)
        return false;
    Send<void(id)>(m_Target, m_Action, this);
    return true;
}

} // namespace Platform::Controls
