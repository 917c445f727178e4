#pragma once

#include "Platform/Objects/Runtime.h"

#include <atomic>
#include <vector>

namespace Platform::Objects {

/// The root of every instance of the runtime: its class, its reference count
/// and its instance variables. The desktop's own classes derive their C++
/// kinds from it ("NSView" instances are `Views::CView` objects, and so are
/// instances of every run-time class made under "NSView").
///
/// Reference counting: an object is created with one reference for its
/// creator; `Retain` adds one, `Release` gives one back, and the last release
/// sends the object "dealloc". The "dealloc" of "NSObject" destroys the C++
/// object; a class that overrides "dealloc" ends with the superclass's.
///
/// Thread: the count may be changed from any thread; everything else belongs
/// to the thread that uses the object. Real-time safe: no.
class CObject
{
public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    /// The class "NSObject", root of the desktop's classes.
    static Class GetRootClass();
    /// A new plain instance of "NSObject".
    static CObject* Create();

protected:
    CObject() = default;
    virtual ~CObject() = default;

private:
    friend class CRuntimeAccess;

    std::atomic<Class> m_Class{nullptr};
    std::atomic<int> m_References{1};
    std::vector<void*> m_Ivars;
};

/// Adds a reference; returns the object. Nothing for null.
id Retain(id object);
/// Gives a reference back; the last one sends "dealloc". Nothing for null.
void Release(id object);
/// The number of references; 0 for null.
int GetRetainCount(id object);

/// Makes one of the desktop's own classes: `name` under `superclass` (null for
/// the root), registered at once, whose instances are made by `construct`
/// (a new C++ object of the class's kind; the runtime sets its class). Used
/// once per class by the service that defines it. Null when the name exists.
Class CreateDesktopClass(Class superclass, const char* name, CObject* (*construct)());

/// Makes the desktop classes for the C++ kinds that befriend it
/// (DesktopClassFactory.h).
class CDesktopClassFactory;

} // namespace Platform::Objects
