/*
 * Runs a native push button and turns its action message into a click notification. The
 * constructor makes an action target bound to OnAction, and Open attaches it to the new view; from
 * then on a user's click and a call of Click take the same path through view, target and command
 * to the click listeners. Each method looks the button up again from the native handle and leaves
 * it alone when there is none.
 */
#include "Orvex/GUI/Core/Widgets/Button.h"

#include "Orvex/GUI/Core/Private/OSXActionTarget.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Controls/Button.h"
#include "Platform/Objects/Object.h"
#include "Platform/Windows/Window.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

// Members are built in the order of their declaration, so the command must stay declared before
// the target that receives its address.
CButton::CButton() : m_ActionCommand(this, &CButton::OnAction), m_ActionTarget(CreateActionTarget(&m_ActionCommand))
{
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

CButton::~CButton()
{
    // Told first, while the view is still attached and the object is still a complete CButton.
    m_DestroyProvider.Notify();
    // The window may hold the view beyond the widget: it must neither stay the
    // default button nor reach the target that goes now.
    SetDefault(false);
    if (auto* button =
            Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(GetNativeHandle())))
        button->SetTarget(nullptr);
    // The view does not retain its target, so the release has to wait until the view has let go of
    // it.
    Release(m_ActionTarget);
}

void CButton::SetText(const char* text)
{
    m_Text = text;
    if (auto* button =
            Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(GetNativeHandle())))
        button->SetTitle(m_Text.GetString());
}

bool CButton::Open(IWidget& parent)
{
    const bool opened = CreateNativeView(ToNativeObject(parent.GetNativeHandle()),
                                         Platform::Controls::CButton::GetClass(), "CButton");
    if (auto* button =
            Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(GetNativeHandle())))
    {
        button->SetAllowsMixedState(false);
        button->SetButtonType(Platform::Controls::MomentaryLightButton);
        button->SetAction(RegisterSelector("onAction:"));
        button->SetTarget(m_ActionTarget);
        button->SetBezelStyle(Platform::Controls::RoundedBezelStyle);
        // A text set while closed would otherwise be lost.
        button->SetTitle(m_Text.GetString());
    }
    return opened;
}

void CButton::SetDefault(bool on)
{
    auto* button = Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(GetNativeHandle()));
    // The default button belongs to the window, so a call before the button is in one has no
    // effect and is not remembered.
    Platform::Windows::CWindow* window = button != nullptr ? AsNSWindow(button->GetWindow()) : nullptr;
    if (window == nullptr)
        return;
    if (on)
        window->SetDefaultButtonCell(button->GetCell());
    else if (window->GetDefaultButtonCell() == button->GetCell())
        window->SetDefaultButtonCell(nullptr);
    button->SetNeedsDisplay(true);
}

void CButton::Click()
{
    if (auto* button =
            Platform::Controls::AsInstance<Platform::Controls::CButton>(ToNativeObject(GetNativeHandle())))
        button->PerformClick();
}

void CButton::OnAction()
{
    m_ClickProvider.Notify();
}

} // namespace Orvex::GUI::Widgets
