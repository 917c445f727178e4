#pragma once

#include "Platform/Controls/AsInstance.h"
#include "Platform/Views/View.h"

namespace Platform::Controls {

/// A view that the user operates ("NSControl"): enabled or not, and an action
/// that it sends to a target when the user operates it.
///
/// Messages the class answers: "setEnabled:" and "isEnabled" (marking the
/// view for drawing on a change), "acceptsFirstResponder" (YES while
/// enabled).
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; the target is not held.
class CControl : public Views::CView
{
public:
    /// The class "NSControl".
    static Objects::Class GetClass();

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    Objects::id GetTarget() const { return m_Target; }
    void SetTarget(Objects::id target) { m_Target = target; }
    Objects::SEL GetAction() const { return m_Action; }
    void SetAction(Objects::SEL action) { m_Action = action; }
    /// Sends the action to the target with the control as its argument, as
    /// the user's operation does. False, and nothing sent, while disabled or
    /// without a target or an action.
    bool SendAction();

protected:
    CControl() = default;

private:
    friend class Objects::CDesktopClassFactory;

    Objects::id m_Target = nullptr;
    Objects::SEL m_Action = nullptr;
    bool m_Enabled = true;
};

} // namespace Platform::Controls
