#pragma once

#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"

#include <initializer_list>
#include <string>

namespace Platform::Objects {

/// A method that a desktop class defines itself: its selector (or the name of
/// one) and its implementation (receiver and selector first), whose type string is
/// taken from the implementation's own signature.
/// Thread: any. Real-time safe: no (it allocates the type string).
class CMethodEntry
{
public:
    template <class R, class... A>
    CMethodEntry(const char* selector, R (*implementation)(id, SEL, A...))
        : CMethodEntry(RegisterSelector(selector), implementation)
    {
    }

    template <class R, class... A>
    CMethodEntry(SEL selector, R (*implementation)(id, SEL, A...))
        : m_Selector(selector), m_Implementation(reinterpret_cast<IMP>(implementation))
    {
        const char* const parts[] = {TEncoding<R>::Get(), TEncoding<A>::Get()...};
        m_Types = Detail::JoinTypes(parts, 1 + sizeof...(A));
    }

    /// Adds the method to `cls`, as `AddMethod` does.
    bool AddTo(Class cls) const { return AddMethod(cls, m_Selector, m_Implementation, m_Types.c_str()); }

private:
    SEL m_Selector;
    IMP m_Implementation;
    std::string m_Types;
};

/// Makes the desktop's own classes for the C++ kinds that stand for them. A
/// kind befriends the factory, so that only the runtime makes its instances
/// (through its default constructor).
/// Thread: any. Real-time safe: no.
class CDesktopClassFactory
{
public:
    /// The class `name` under `superclass` (null for the root), registered at
    /// once, whose instances are new objects of kind T, with `methods` added.
    /// Called once per class by the `GetClass` of the service that defines
    /// it, which keeps the result; null when the name exists.
    template <class T>
    static Class Create(Class superclass, const char* name, std::initializer_list<CMethodEntry> methods = {})
    {
        Class made = CreateDesktopClass(superclass, name, &Construct<T>);
        for (const CMethodEntry& method : methods)
            method.AddTo(made);
        return made;
    }

private:
    template <class T>
    static CObject* Construct()
    {
        return new T();
    }
};

} // namespace Platform::Objects
