/*
 * Drives a native button as a two-state switch. Text, look and state are also kept in members,
 * from which Open sets up a new view. While there is a view its state is the one that counts:
 * IsChecked reads it, and OnAction copies it into m_Checked before the handler and the change
 * listeners run. SetChecked calls neither of them.
 */
#include "Orvex/GUI/Core/Widgets/CheckBoxBase.h"

#include "Orvex/GUI/Core/Private/OSXActionTarget.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Controls/Button.h"
#include "Platform/Objects/Object.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

namespace {

// Callers test the result for null; that is how they skip the view while the check box is closed.
Platform::Controls::CButton* ButtonOf(void* handle)
{
    return Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(handle));
}

} // namespace

CCheckBoxBase::CCheckBoxBase()
    : m_ActionCommand(this, &CCheckBoxBase::OnAction), m_ActionTarget(CreateActionTarget(&m_ActionCommand))
{
    SetSize(Core::C2DSize(18, 18));
    SetCanBecomeKeyView(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    // The view does not retain its target and may outlive the widget, so it must let go before the
    // release below.
    if (Platform::Controls::CButton* button = ButtonOf(GetNativeHandle()))
        button->SetTarget(nullptr);
    Release(m_ActionTarget);
}

void CCheckBoxBase::SetText(const char* text)
{
    m_Text = text;
    if (Platform::Controls::CButton* button = ButtonOf(GetNativeHandle()))
        button->SetTitle(m_Text.GetString());
}

void CCheckBoxBase::SetPushLike(bool on)
{
    // Kept in the member as well, because ApplyPushLike returns without effect while closed and
    // Open calls it again.
    m_PushLike = on;
    ApplyPushLike();
}

void CCheckBoxBase::ApplyPushLike()
{
    Platform::Controls::CButton* button = ButtonOf(GetNativeHandle());
    if (button == nullptr)
        return;
    if (!m_PushLike)
    {
        button->SetButtonType(Platform::Controls::SwitchButton);
        return;
    }
    button->SetButtonType(Platform::Controls::PushOnPushOffButton);
    button->SetBezelStyle(Platform::Controls::RoundedBezelStyle);
}

void CCheckBoxBase::SetChecked(bool checked)
{
    m_Checked = checked;
    if (Platform::Controls::CButton* button = ButtonOf(GetNativeHandle()))
        button->SetState(checked ? Platform::Controls::CButton::OnState : 0);
}

bool CCheckBoxBase::IsChecked() const
{
    const Platform::Controls::CButton* button = ButtonOf(GetNativeHandle());
    // Only OnState counts as checked; a different state value reads as unchecked.
    return button != nullptr ? button->GetState() == Platform::Controls::CButton::OnState : m_Checked;
}

bool CCheckBoxBase::Open(IWidget& parent)
{
    const bool opened = CreateNativeView(ToNativeObject(parent.GetNativeHandle()),
                                         Platform::Controls::CButton::GetClass(), "CCheckBoxBase");
    if (Platform::Controls::CButton* button = ButtonOf(GetNativeHandle()))
    {
        // With a mixed state allowed, clicks would step through three states, and IsChecked would
        // report the mixed one as unchecked.
        button->SetAllowsMixedState(false);
        ApplyPushLike();
        button->SetAction(RegisterSelector("onAction:"));
        button->SetTarget(m_ActionTarget);
        // What was set while closed would otherwise be lost.
        button->SetTitle(m_Text.GetString());
        button->SetState(m_Checked ? Platform::Controls::CButton::OnState : 0);
        InvalidateAll();
    }
    return opened;
}

void CCheckBoxBase::OnAction()
{
    // The view has already switched. Without this copy, a box opened unchecked and then clicked
    // would answer unchecked again once its view is gone.
    m_Checked = IsChecked();
    // The derived class may return null; the change listeners are notified all the same.
    if (IButtonEventsHandler* handler = GetButtonEventsHandler())
        handler->OnClick();
    m_ChangeProvider.Notify();
}

} // namespace Orvex::GUI::Widgets
