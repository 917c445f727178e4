// A module that builds run-time classes through the framework, as the plug-in
// does, for the tests of their naming and of their disposal at unload.

#include "Orvex/GUI/Core/Private/OSXActionTarget.h"
#include "Orvex/GUI/Core/Private/OSXFlippedClass.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Views/View.h"

#include <string>
#include <vector>

using namespace Orvex::GUI::OSXGUIUtils;
using namespace Platform::Objects;

namespace {

// A view class as a native widget builds it: the widget variables under the
// given superclass, named after it.
Class BuildViewClass(Class superclass)
{
    const Orvex::Core::CCharString name = MakeUniqueSubclassName("CWidget", superclass);
    if (Class existing = GetClass(name))
        return existing;
    Class made = AllocateObjCClass(name, GetClassName(superclass));
    AddPointerIvar(made, "m_GUIWidgetBaseMember", "^{CWidgetBase}");
    AddPointerIvar(made, "m_GUIWidgetMember", "^{CWidget}");
    RegisterObjCClass(made);
    return made;
}

} // namespace

extern "C"
{

    /// Builds the module's classes (once; later calls find them) and returns their
    /// names, ended by null, valid until the next call or the unload.
    const char* const* ClassModule_BuildClasses()
    {
        static std::vector<std::string> names;
        static std::vector<const char*> list;
        const Class flipped = GetFlippedClass(Platform::Views::CView::GetClass());
        const Class classes[] = {GetActionTargetClass(), flipped, BuildViewClass(Platform::Views::CView::GetClass()),
                                 BuildViewClass(flipped)};
        names.clear();
        list.clear();
        for (Class cls : classes)
            names.emplace_back(GetClassName(cls));
        for (const std::string& name : names)
            list.push_back(name.c_str());
        list.push_back(nullptr);
        return list.data();
    }

} // extern "C"
