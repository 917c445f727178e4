#include "Platform/Controls/Button.h"

#include "Platform/Controls/ControlPainter.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cstring>

namespace Platform::Controls {

using namespace Objects;

namespace {

constexpr double SwitchBoxSide = 14.0;
// Inside the frame and the default button's accent frame.
constexpr double FocusRingInset = 3.0;

bool IsInside(CButton& button, id event)
{
    auto* nsEvent = IsKindOfClass(event, Events::CEvent::GetClass()) ? static_cast<Events::CEvent*>(event) : nullptr;
    if (nsEvent == nullptr)
        return false;
    const SPoint point = button.ConvertPointFromView(nsEvent->GetLocationInWindow(), nullptr);
    return RectContainsPoint(button.GetBounds(), point);
}

} // namespace

struct SButtonMethods
{
    static void MouseDown(id self, SEL, id)
    {
        CButton* button = AsInstance<CButton>(self);
        if (button == nullptr || !button->IsEnabled())
            return;
        button->m_Pressed = true;
        button->SetNeedsDisplay(true);
    }

    static void MouseUp(id self, SEL, id event)
    {
        CButton* button = AsInstance<CButton>(self);
        if (button == nullptr || !button->m_Pressed)
            return;
        button->m_Pressed = false;
        button->SetNeedsDisplay(true);
        if (IsInside(*button, event))
            button->PerformClick();
    }

    // Space presses the button; every other key goes on to the window.
    static void KeyDown(id self, SEL selector, id event)
    {
        CButton* button = AsInstance<CButton>(self);
        auto* nsEvent =
            IsKindOfClass(event, Events::CEvent::GetClass()) ? static_cast<Events::CEvent*>(event) : nullptr;
        if (button != nullptr && nsEvent != nullptr && nsEvent->GetCharacters() != nullptr &&
            std::strcmp(nsEvent->GetCharacters()->GetUTF8String(), " ") == 0)
            button->PerformClick();
        else
            SendSuper<void(id)>(self, CControl::GetClass(), selector, event);
    }

    // The focus ring comes and goes with the keyboard focus.
    static BOOL ChangeFocus(id self, SEL selector)
    {
        if (CButton* button = AsInstance<CButton>(self))
            button->SetNeedsDisplay(true);
        return SendSuper<BOOL()>(self, CControl::GetClass(), selector);
    }
};

Class CButton::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CButton>(
        CControl::GetClass(), "NSButton",
        {{"performClick:", &CallOnInstance<CButton, &CButton::PerformClick, id>},
         {"mouseDown:", &SButtonMethods::MouseDown},
         {"mouseUp:", &SButtonMethods::MouseUp},
         {"keyDown:", &SButtonMethods::KeyDown},
         {"becomeFirstResponder", &SButtonMethods::ChangeFocus},
         {"resignFirstResponder", &SButtonMethods::ChangeFocus},
         {"drawRect:", &CallOnInstance<CButton, &CButton::DrawFace, SRect>}});
    return cls;
}

CButton* CButton::Create(const SRect& frame)
{
    auto* button = static_cast<CButton*>(CreateInstance(GetClass()));
    button->InitWithFrame(frame);
    return button;
}

void CButton::SetTitle(const char* title)
{
    m_Title = title != nullptr ? title : "";
    SetNeedsDisplay(true);
}

void CButton::SetButtonType(int type)
{
    m_Type = type;
    SetNeedsDisplay(true);
}

void CButton::SetState(int state)
{
    m_State = state == 0 ? 0 : (state < 0 && m_AllowsMixed ? -1 : OnState);
    SetNeedsDisplay(true);
}

void CButton::PerformClick()
{
    if (!IsEnabled())
        return;
    if (m_Type == SwitchButton || m_Type == PushOnPushOffButton)
        SetState(m_State == OnState ? 0 : OnState);
    SetNeedsDisplay(true);
    SendAction();
}

Windows::CWindow* CButton::GetNSWindow()
{
    id window = GetWindow();
    return IsKindOfClass(window, Windows::CWindow::GetClass()) ? static_cast<Windows::CWindow*>(window) : nullptr;
}

bool CButton::IsDefaultButton()
{
    Windows::CWindow* window = GetNSWindow();
    return window != nullptr && window->GetDefaultButtonCell() == this;
}

bool CButton::HasKeyboardFocus()
{
    Windows::CWindow* window = GetNSWindow();
    return window != nullptr && window->GetFirstResponder() == this;
}

void CButton::DrawFace()
{
    CControlPainter painter(*this);
    const SArea size = painter.GetArea();
    const SShade& text = IsEnabled() ? Shades::Text : Shades::DisabledText;
    if (m_Type == SwitchButton)
    {
        const double top = (size.height - SwitchBoxSide) / 2.0;
        painter.Fill(1.0, top, SwitchBoxSide, SwitchBoxSide, m_Pressed ? Shades::Pressed : Shades::Field);
        painter.Frame(1.0, top, SwitchBoxSide, SwitchBoxSide, Shades::Edge);
        if (m_State == OnState)
        {
            painter.Line(4.0, top + 7.0, 7.0, top + 11.0, text);
            painter.Line(7.0, top + 11.0, 12.0, top + 3.0, text);
        }
        else if (m_State != 0)
            painter.Line(4.0, top + 7.5, 12.0, top + 7.5, text);
        painter.Text(GetTitle(), SwitchBoxSide + 6.0, painter.CentredBaseline(0.0, size.height), text);
        if (HasKeyboardFocus())
            painter.FocusRing(SwitchBoxSide + 3.0, 0.0,
                              std::min(painter.GetTextWidth(GetTitle()) + 6.0, size.width - SwitchBoxSide - 3.0),
                              size.height);
        return;
    }
    painter.Fill(0.0, 0.0, size.width, size.height,
                 m_Pressed || m_State == OnState ? Shades::Pressed : Shades::Face);
    painter.Frame(0.0, 0.0, size.width, size.height, Shades::Edge);
    if (IsDefaultButton())
        painter.Frame(1.0, 1.0, size.width - 2.0, size.height - 2.0, Shades::Accent);
    const double width = painter.GetTextWidth(GetTitle());
    painter.Text(GetTitle(), (size.width - width) / 2.0, painter.CentredBaseline(0.0, size.height), text);
    if (HasKeyboardFocus())
        painter.FocusRing(FocusRingInset, FocusRingInset, size.width - 2.0 * FocusRingInset,
                          size.height - 2.0 * FocusRingInset);
}

} // namespace Platform::Controls
