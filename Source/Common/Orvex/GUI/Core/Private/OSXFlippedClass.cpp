/*
 * Makes one runtime subclass per view class that overrides isFlipped, and finds it again by name
 * on later calls.
 */
#include "Orvex/GUI/Core/Private/OSXFlippedClass.h"

#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

namespace {

BOOL IsFlipped(id, SEL)
{
    return YES;
}

} // namespace

Class GetFlippedClass(Class superclass)
{
    // The name is made before the null test, so MakeUniqueSubclassName is also called with a null
    // superclass.
    const Core::CCharString name = MakeUniqueSubclassName("OSXGUIUtils_Flipped", superclass);
    if (superclass == nullptr)
        return nullptr;
    if (Class existing = GetClass(name))
        return existing;
    Class made = AllocateObjCClass(name, GetClassName(superclass));
    AddBoolMethod(made, RegisterSelector("isFlipped"), &IsFlipped);
    RegisterObjCClass(made);
    return made;
}

} // namespace Orvex::GUI::OSXGUIUtils
