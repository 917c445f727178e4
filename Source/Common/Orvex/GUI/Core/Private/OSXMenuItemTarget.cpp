/*
 * Builds at run time a desktop class whose instances connect menu items to a framework command.
 * Each target holds two plain pointers, the command and the menu; when an item is chosen, the
 * handler looks up the item's position in that menu and executes the command with it.
 */
#include "Orvex/GUI/Core/Private/OSXMenuItemTarget.h"

#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Objects/Object.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using Platform::Menus::CMenu;
using Platform::Menus::CMenuItem;

namespace {

constexpr const char* MenuCommandIvar = "m_callbackMember";
constexpr const char* MenuIvar = "m_hMenuMember";

void OnItemSelected(id self, SEL, id sender)
{
    void* command = nullptr;
    void* menu = nullptr;
    GetInstanceVariable(self, MenuCommandIvar, &command);
    GetInstanceVariable(self, MenuIvar, &menu);
    auto* object = static_cast<id>(menu);
    // The menu variable is an untyped pointer, so its class is checked before the cast below.
    if (command == nullptr || !IsKindOfClass(object, CMenu::GetClass()))
        return;
    const auto* checked = static_cast<CMenu*>(object);
    const int index = checked->IndexOfItem(
        IsKindOfClass(sender, CMenuItem::GetClass()) ? static_cast<CMenuItem*>(sender) : nullptr);
    // The index is passed on unchecked, so the command must cope with one that matches no item.
    static_cast<Core::TIArgCommand<int>*>(command)->Execute(index);
}

} // namespace

Class GetMenuItemTargetClass()
{
    Core::CCharString name;
    name.Attach(MakeUniqueClassName("CPopupMenu_CMenuItemTarget"));
    if (Class existing = GetClass(name))
        return existing;
    Class made = AllocateObjCClass(name, GetClassName(CObject::GetRootClass()));
    AddObjectArgMethod(made, RegisterSelector("menuItemSelected:"), &OnItemSelected);
    // Both variables must be in place before registration, after which the runtime fixes the
    // instance layout.
    AddPointerIvar(made, MenuCommandIvar, "^{TIArgCommand<int>=^^?}");
    AddPointerIvar(made, MenuIvar, "@");
    RegisterObjCClass(made);
    return made;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu)
{
    id target = CreateInstance(GetMenuItemTargetClass());
    if (target != nullptr)
    {
        SetInstanceVariable(target, MenuIvar, menu);
        SetInstanceVariable(target, MenuCommandIvar, command);
    }
    return target;
}

void SetMenuItemTargetMenu(id target, id menu)
{
    // Later selections are looked up in the new menu; the command set at creation stays.
    SetInstanceVariable(target, MenuIvar, menu);
}

} // namespace Orvex::GUI::OSXGUIUtils
