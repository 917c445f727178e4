#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/ButtonEventsHandler.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::Widgets {

/// The base of check boxes: a button view ("NSButton") shown as a switch, or
/// as a push-on/push-off button when push-like, 18 × 18 pixels at first. Each
/// click goes to the derived class's events handler, then to the change
/// listeners; the state is already switched then. The text and the state may
/// be set before or after `Open`: the view shows the last ones set.
/// Thread: the GUI thread; handlers run inside the desktop's event handling.
/// Real-time safe: no.
/// Ownership: the check box owns its action target; the handler is the
/// derived class's.
class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    ~CCheckBoxBase() override;
    CCheckBoxBase(const CCheckBoxBase&) = delete;
    CCheckBoxBase& operator=(const CCheckBoxBase&) = delete;

    /// Notified after each click.
    Core::IEventProvider& GetChangeEventProvider() { return m_ChangeProvider; }
    /// Null sets an empty text.
    void SetText(const char* text);
    const char* GetText() const { return m_Text.GetString(); }
    void SetPushLike(bool on);
    void SetChecked(bool checked);
    /// The view's state; the state last set while closed.
    bool IsChecked() const;

    bool Open(IWidget& parent) override;

protected:
    virtual IButtonEventsHandler* GetButtonEventsHandler() = 0;

private:
    void OnAction();
    void ApplyPushLike();

    Core::CEventProvider m_ChangeProvider;
    Core::TCommand<CCheckBoxBase> m_ActionCommand;
    Platform::Objects::id m_ActionTarget;
    bool m_PushLike = false;
    bool m_Checked = false;
    Core::CCharString m_Text;
};

} // namespace Orvex::GUI::Widgets
