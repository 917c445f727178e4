#pragma once

#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"

namespace Platform::Menus {

class CMenu;

/// The check state of an item.
enum EMenuItemState : int
{
    OffState = 0,
    OnState = 1,
};

/// One item of a menu ("NSMenuItem"): a title, an action sent to a target
/// when the item is chosen ("v@:@" with the item as sender), enabled and
/// check states, or a separator, or the opener of a submenu.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; the item holds its title and its submenu,
/// not its target.
class CMenuItem : public Objects::CObject
{
public:
    /// The class "NSMenuItem".
    static Objects::Class GetClass();
    /// A new enabled item; a null title is empty.
    static CMenuItem* Create(const char* title, Objects::SEL action);
    /// A new separator item.
    static CMenuItem* CreateSeparator();

    const char* GetTitle() const { return m_Title->GetUTF8String(); }
    Objects::SEL GetAction() const { return m_Action; }
    Objects::id GetTarget() const { return m_Target; }
    void SetTarget(Objects::id target) { m_Target = target; }
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    int GetState() const { return m_State; }
    void SetState(int state) { m_State = state; }
    bool IsSeparator() const { return m_Separator; }
    CMenu* GetSubmenu() const { return m_Submenu; }
    /// Keeps a reference to the submenu; null takes it away.
    void SetSubmenu(CMenu* submenu);

    /// What choosing the item does: sends the action to the target. Nothing
    /// for a disabled item, a separator, or an item without action.
    void Perform();

private:
    CMenuItem() = default;
    ~CMenuItem() override;
    friend class Objects::CDesktopClassFactory;

    Objects::CString* m_Title = nullptr;
    Objects::SEL m_Action = nullptr;
    Objects::id m_Target = nullptr;
    CMenu* m_Submenu = nullptr;
    int m_State = OffState;
    bool m_Enabled = true;
    bool m_Separator = false;
};

} // namespace Platform::Menus
