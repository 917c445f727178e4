#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/Button.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::Widgets {

/// The native push button: a button view ("NSButton") with a text and a
/// click event, 80 × 25 pixels at first and part of its window's key-view
/// loop. The text may be set before or after `Open`: the view shows the last
/// one set.
/// Thread: the GUI thread; click listeners run inside the desktop's event
/// handling. Real-time safe: no.
/// Ownership: the button owns its action target; listeners stay the caller's.
class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    ~CButton() override;
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    /// Notified once per click, without argument.
    Core::IEventProvider& GetClickEventProvider() { return m_ClickProvider; }
    /// Null sets an empty text.
    void SetText(const char* text);
    const char* GetText() const { return m_Text.GetString(); }

    bool Open(IWidget& parent) override;
    void SetDefault(bool on) override;
    void Click() override;
    Core::IEventProvider& GetDestroyEventProvider() override { return m_DestroyProvider; }

private:
    void OnAction();

    Core::CEventProvider m_ClickProvider;
    Core::CEventProvider m_DestroyProvider;
    Core::TCommand<CButton> m_ActionCommand;
    Platform::Objects::id m_ActionTarget;
    Core::CCharString m_Text;
};

} // namespace Orvex::GUI::Widgets
