/*
 * Names, builds and registers the classes this module adds to the Objective-C runtime.
 * FindOrBuildSubclass is the main path: it derives the unique name, returns an existing class of
 * that name, or lets the callback build one and then registers it. The callback typically needs
 * AllocateObjCClass first, then the helpers that add variables and methods. Instance variables
 * must be added before registration, because the runtime refuses them afterwards.
 */
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"

#include "Orvex/Core/System/ModuleInfo.h"
#include "Orvex/GUI/Core/ObjCClassRegistry.h"
#include "Platform/Objects/Object.h"

#include <cstring>

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

namespace {

// Built on first use, freed when the module unloads.
const Core::CCharString& GetModulePrefix()
{
    static const Core::CCharString prefix = [] {
        Core::CCharString text;
        text.Reserve(51);
        text.Format("%p_", System::CModuleInfo::GetModule().GetBaseAddress());
        return text;
    }();
    return prefix;
}

template <class Implementation>
bool Add(Class cls, SEL selector, Implementation implementation, const char* types)
{
    // The runtime stores all implementations under one pointer type and cannot check them, so the
    // type string must describe the real signature. The typed helpers below pair the two: v is
    // void, @ an object, the colon a selector, c a BOOL and B a bool.
    return AddMethod(cls, selector, reinterpret_cast<IMP>(implementation), types);
}

} // namespace

char* MakeUniqueClassName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    Core::CCharString unique(GetModulePrefix());
    unique.Append(name);
    // Detach gives up the buffer, so it outlives the local string and the caller must free it.
    return unique.Detach();
}

Core::CCharString MakeUniqueSubclassName(const char* name, Class superclass)
{
    Core::CCharString unique;
    if (name == nullptr || superclass == nullptr)
        return unique;
    // Attach takes over the buffer from MakeUniqueClassName, so it is freed with the string. With
    // a prefix of "0x1000_", "CWidget" under "NSView" becomes "0x1000_CWidget_NSView"; another
    // superclass gives another name and so a separate class.
    unique.Attach(MakeUniqueClassName(name));
    unique.Append("_");
    unique.Append(GetClassName(superclass));
    return unique;
}

Class AllocateObjCClass(const char* className, const char* superclassName)
{
    if (className == nullptr)
        return nullptr;
    Class superclass = superclassName != nullptr ? GetClass(superclassName) : CObject::GetRootClass();
    return AllocateClassPair(superclass, className);
}

bool RegisterObjCClass(Class cls)
{
    return CObjCClassRegistry::GetInstance().Register(cls);
}

Class FindOrBuildSubclass(const char* name, Class superclass, const std::function<Class(const char*)>& build)
{
    const Core::CCharString className = MakeUniqueSubclassName(name, superclass);
    if (className.GetLength() == 0)
        return nullptr;
    // The same arguments always give the same name, so a repeated call ends here; building again
    // would fail on the taken name.
    if (Class found = GetClass(className.GetString()))
        return found;
    Class cls = build(className.GetString());
    // A null from the callback needs no test of its own, since registering null returns false.
    return RegisterObjCClass(cls) ? cls : nullptr;
}

bool AddPointerIvar(Class cls, const char* name, const char* types)
{
    unsigned alignmentLog2 = 0;
    // The runtime wants the alignment as a power of two: 8-byte pointers give 3, 4-byte pointers
    // give 2.
    while ((std::size_t{1} << alignmentLog2) < alignof(void*))
        ++alignmentLog2;
    return AddIvar(cls, name, sizeof(void*), alignmentLog2, types);
}

bool AddObjectArgMethod(Class cls, SEL selector, void (*implementation)(id, SEL, id))
{
    return Add(cls, selector, implementation, "v@:@");
}

bool AddCharArgMethod(Class cls, SEL selector, void (*implementation)(id, SEL, BOOL))
{
    return Add(cls, selector, implementation, "v@:c");
}

bool AddBoolArgMethod(Class cls, SEL selector, void (*implementation)(id, SEL, bool))
{
    return Add(cls, selector, implementation, "v@:B");
}

bool AddVoidMethod(Class cls, SEL selector, void (*implementation)(id, SEL))
{
    return Add(cls, selector, implementation, "v@:");
}

bool AddPointToObjectMethod(Class cls, SEL selector, id (*implementation)(id, SEL, SPoint))
{
    return Add(cls, selector, implementation, "@@:{_NSPoint=ff}");
}

bool AddBoolMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL))
{
    return Add(cls, selector, implementation, "c@:");
}

bool AddRectArgMethod(Class cls, SEL selector, void (*implementation)(id, SEL, SRect))
{
    return Add(cls, selector, implementation, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
}

bool AddObjectArgBoolMethod(Class cls, SEL selector, BOOL (*implementation)(id, SEL, id))
{
    return Add(cls, selector, implementation, "c@:@");
}

} // namespace Orvex::GUI::OSXGUIUtils
