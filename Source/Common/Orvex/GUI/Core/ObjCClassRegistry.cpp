/*
 * Pairs each class registration with a later disposal: Register fills the map, and the destructor
 * of the static instance sorts the recorded classes by inheritance depth and disposes of them.
 */
#include "Orvex/GUI/Core/ObjCClassRegistry.h"

#include "Orvex/Core/AutoLock.h"

#include <algorithm>
#include <vector>

namespace Orvex::GUI {

using namespace Platform::Objects;

namespace {

// Depth in the class tree, found by walking up to the root: 0 for a root class, 1 for its direct
// subclass. A subclass therefore counts higher than its superclass, which is what the destructor's
// sort depends on.
int CountSuperclasses(Class cls)
{
    int count = 0;
    for (Class superclass = GetSuperclass(cls); superclass != nullptr; superclass = GetSuperclass(superclass))
        ++count;
    return count;
}

} // namespace

CObjCClassRegistry& CObjCClassRegistry::GetInstance()
{
    static CObjCClassRegistry registry;
    return registry;
}

CObjCClassRegistry::~CObjCClassRegistry()
{
    Core::CAutoLock guard(&m_Lock);
    // The runtime keeps a class while a subclass of it exists: the deepest
    // classes go first.
    std::vector<Class> classes;
    for (const auto& entry : m_Classes)
        classes.push_back(entry.second);
    std::stable_sort(classes.begin(), classes.end(),
                     [](Class a, Class b) { return CountSuperclasses(a) > CountSuperclasses(b); });
    for (Class cls : classes)
        DisposeClassPair(cls);
    m_Classes.clear();
}

bool CObjCClassRegistry::Register(Class cls)
{
    if (cls == nullptr)
        return false;
    RegisterClassPair(cls);
    Core::CAutoLock guard(&m_Lock);
    m_Classes.emplace(Core::CCharString(GetClassName(cls)), cls);
    return true;
}

} // namespace Orvex::GUI
