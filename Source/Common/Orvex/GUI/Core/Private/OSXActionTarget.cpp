/*
 * Builds at run time a desktop class whose instances hold a command pointer in an instance
 * variable; the action handler reads that pointer back and executes the command.
 */
#include "Orvex/GUI/Core/Private/OSXActionTarget.h"

#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Objects/Object.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

namespace {

constexpr const char* ActionCommandIvar = "m_callbackMember";

void OnAction(id self, SEL, id)
{
    void* command = nullptr;
    GetInstanceVariable(self, ActionCommandIvar, &command);
    // A target created with a null command ignores the action.
    if (command != nullptr)
        static_cast<Core::ICommand*>(command)->Execute();
}

} // namespace

Class GetActionTargetClass()
{
    Core::CCharString name;
    name.Attach(MakeUniqueClassName("COSXActionTarget"));
    if (Class existing = GetClass(name))
        return existing;
    Class made = AllocateObjCClass(name, GetClassName(CObject::GetRootClass()));
    AddObjectArgMethod(made, RegisterSelector("onAction:"), &OnAction);
    // Instance variables must be added before registration, because the Objective-C runtime
    // accepts none on a registered class.
    AddPointerIvar(made, ActionCommandIvar, "^{ICommand=^^?}");
    RegisterObjCClass(made);
    return made;
}

id CreateActionTarget(Core::ICommand* command)
{
    id target = CreateInstance(GetActionTargetClass());
    if (target != nullptr)
        SetInstanceVariable(target, ActionCommandIvar, command);
    return target;
}

} // namespace Orvex::GUI::OSXGUIUtils
