#pragma once

#include "Platform/Controls/Control.h"

#include <string>

namespace Platform::Windows {
class CWindow;
}

namespace Platform::Controls {

/// How a button behaves when clicked and how it looks.
enum EButtonType : int
{
    MomentaryLightButton = 0, // a push button: every click sends the action
    PushOnPushOffButton = 1,  // a push button that stays pressed while on
    SwitchButton = 3,         // a check box with its title beside it
};

enum EBezelStyle : int
{
    RoundedBezelStyle = 1,
};

/// A button ("NSButton"): a title, a type, a bezel style and an on/off state.
/// A click (the mouse pressed and released inside, the space key while it is
/// the first responder, "performClick:" or PerformClick) switches the state of
/// the on/off types and then sends the action. Other keys go on to the next
/// responder (Views/View.h). A button is its own cell: a
/// window's default button cell is the button.
///
/// Drawn plainly: a push button is a framed face with its title centred, a
/// darker face while pressed or on and an accent frame while it is its
/// window's default button; a switch is a small box, checked while on, with
/// its title to the right. While a button is its window's first responder
/// (it has the keyboard focus: Tab took it there, or a click), a dotted
/// focus ring shows it, inside a push button's frame or around a switch's
/// title.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view.
class CButton : public CControl
{
public:
    /// The state of a button that is on; 0 is off, -1 mixed.
    static constexpr int OnState = 1;

    /// The class "NSButton".
    static Objects::Class GetClass();
    static CButton* Create(const Objects::SRect& frame);

    const char* GetTitle() const { return m_Title.c_str(); }
    /// Null sets an empty title.
    void SetTitle(const char* title);
    int GetButtonType() const { return m_Type; }
    void SetButtonType(int type);
    int GetBezelStyle() const { return m_Bezel; }
    void SetBezelStyle(int bezel) { m_Bezel = bezel; }
    bool AllowsMixedState() const { return m_AllowsMixed; }
    void SetAllowsMixedState(bool allows) { m_AllowsMixed = allows; }
    int GetState() const { return m_State; }
    /// 1 and 0 as given; -1 only when mixed states are allowed (else on).
    void SetState(int state);
    Objects::id GetCell() { return this; }

    /// The click of the user; nothing while disabled.
    void PerformClick();

protected:
    CButton() = default;
    /// The face: the whole view for push buttons, the box of a switch.
    virtual void DrawFace();

private:
    friend struct SButtonMethods;
    friend class Objects::CDesktopClassFactory;
    Windows::CWindow* GetNSWindow();
    bool IsDefaultButton();
    bool HasKeyboardFocus();

    std::string m_Title;
    int m_Type = MomentaryLightButton;
    int m_Bezel = RoundedBezelStyle;
    int m_State = 0;
    bool m_AllowsMixed = false;
    bool m_Pressed = false;
};

} // namespace Platform::Controls
