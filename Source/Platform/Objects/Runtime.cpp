/*
 * Keeps classes and selectors in two name tables behind one lock, and finds methods and instance
 * variables by walking from a class up its superclass links. A class is allocated, given its
 * variables while unregistered, then registered; after that it can have instances and subclasses,
 * which it counts. An object starts with one reference, and its last `Release` sends "dealloc",
 * which in the root class lowers the instance count and deletes the C++ object. The lock is not
 * recursive, so objects are constructed and destroyed, and other locking functions called, only
 * while it is not held.
 */
#include "Platform/Objects/Runtime.h"

#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Platform::Objects {

// Selectors are compared and hashed by address, so there must be one object per name;
// `RegisterSelector` sees to that.
struct SSelector
{
    std::string name;
};

struct SMethod
{
    IMP implementation;
    std::string types;
};

// `index` counts through the whole superclass chain, so it is directly the position in the
// object's `m_Ivars`.
struct SIvar
{
    std::string name;
    std::size_t index;
};

class CClass
{
public:
    // Numbering goes on where the superclass stopped: under a class with 2 variables the first own
    // one gets index 2. The copied count stays right because `AddIvar` refuses a registered class
    // and `AllocateClassPair` accepts no other superclass.
    CClass(const char* className, CClass* superclassOrNull, CObject* (*constructInstance)())
        : name(className), superclass(superclassOrNull), construct(constructInstance),
          ivarCount(superclassOrNull != nullptr ? superclassOrNull->ivarCount : 0)
    {
    }

    std::string name;
    CClass* superclass;
    // Inherited by run-time subclasses, so it also marks the C++ kind; `SetObjectClass` compares
    // it.
    CObject* (*construct)();
    std::size_t ivarCount; // with the superclasses' variables
    bool registered = false;
    bool desktop = false;
    std::unordered_map<SEL, SMethod> methods;
    std::vector<SIvar> ivars; // the class's own
    int instances = 0;        // live objects of exactly this class
    int subclasses = 0;
};

/// The runtime's side of every object: its class, count and variables.
class CRuntimeAccess
{
public:
    static CObject* NewRootObject() { return new CObject(); }
    static Class GetClass(const CObject& object) { return object.m_Class.load(std::memory_order_acquire); }
    static void SetClass(CObject& object, Class cls) { object.m_Class.store(cls, std::memory_order_release); }
    static std::atomic<int>& References(CObject& object) { return object.m_References; }
    static std::vector<void*>& Ivars(CObject& object) { return object.m_Ivars; }
    static void Destroy(CObject* object) { delete object; }
};

namespace {

// The runtime lives as long as the process: classes of the desktop are made
// once and never freed, like the system's own.
struct SRuntime
{
    std::mutex lock;
    std::unordered_map<std::string, std::unique_ptr<SSelector>> selectors;
    std::unordered_map<std::string, CClass*> classes; // allocated, registered or not
};

// The table is never deleted, so objects released while the process exits still find it.
SRuntime& GetRuntime()
{
    static SRuntime* runtime = new SRuntime();
    return *runtime;
}

// Goes from the class towards the root. The caller holds the lock, because `AddIvar` may be
// growing one of these vectors.
const SIvar* FindIvar(Class cls, const char* name)
{
    for (; cls != nullptr; cls = cls->superclass)
        for (const SIvar& ivar : cls->ivars)
            if (ivar.name == name)
                return &ivar;
    return nullptr;
}

// The storage of the variable `name` of the object's class or a superclass;
// null for none. The caller holds the runtime's lock.
void** FindIvarSlot(id object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return nullptr;
    const SIvar* ivar = FindIvar(CRuntimeAccess::GetClass(*object), name);
    if (ivar == nullptr)
        return nullptr;
    std::vector<void*>& ivars = CRuntimeAccess::Ivars(*object);
    // Growing may move the storage, so the returned slot is good only while the caller still holds
    // the lock.
    if (ivars.size() <= ivar->index)
        ivars.resize(ivar->index + 1, nullptr);
    return &ivars[ivar->index];
}

CObject* ConstructRootObject()
{
    return CRuntimeAccess::NewRootObject();
}

// Every object ends here, through the "dealloc" of the root class.
void DeallocObject(id self, SEL)
{
    {
        // The count is lowered first, as the class is read from the object. The block ends the
        // lock before the delete, since a destructor may release other objects and their "dealloc"
        // takes the same lock.
        const std::lock_guard<std::mutex> guard(GetRuntime().lock);
        --CRuntimeAccess::GetClass(*self)->instances;
    }
    CRuntimeAccess::Destroy(self);
}

// Allocates a class under the lock; null when the name is taken.
Class AllocateLocked(SRuntime& runtime, Class superclass, const char* name, CObject* (*construct)())
{
    if (runtime.classes.count(name) != 0)
        return nullptr;
    CClass* cls = new CClass(name, superclass, construct);
    // Keeps `DisposeClassPair` from freeing a class that a subclass still points to.
    if (superclass != nullptr)
        ++superclass->subclasses;
    runtime.classes.emplace(name, cls);
    return cls;
}

} // namespace

SEL RegisterSelector(const char* name)
{
    if (name == nullptr)
        return nullptr;
    SRuntime& runtime = GetRuntime();
    const std::lock_guard<std::mutex> guard(runtime.lock);
    // The first use of a name creates an empty entry, filled below; later calls get the same
    // pointer. The selector is allocated apart from the table, so its address survives a rehash.
    std::unique_ptr<SSelector>& selector = runtime.selectors[name];
    if (selector == nullptr)
        selector.reset(new SSelector{name});
    return selector.get();
}

const char* GetSelectorName(SEL selector)
{
    return selector != nullptr ? selector->name.c_str() : nullptr;
}

Class AllocateClassPair(Class superclass, const char* name)
{
    if (superclass == nullptr || name == nullptr)
        return nullptr;
    SRuntime& runtime = GetRuntime();
    const std::lock_guard<std::mutex> guard(runtime.lock);
    if (!superclass->registered)
        return nullptr;
    // Passing on the superclass's `construct` gives the new class's instances the same C++ kind.
    return AllocateLocked(runtime, superclass, name, superclass->construct);
}

void RegisterClassPair(Class cls)
{
    if (cls == nullptr)
        return;
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    cls->registered = true;
}

bool DisposeClassPair(Class cls)
{
    if (cls == nullptr)
        return false;
    SRuntime& runtime = GetRuntime();
    {
        const std::lock_guard<std::mutex> guard(runtime.lock);
        // Checked under the same lock that `CreateInstance` and `AllocateClassPair` count under,
        // so no instance or subclass can appear between the check and the erase.
        if (cls->desktop || cls->instances > 0 || cls->subclasses > 0)
            return false;
        runtime.classes.erase(cls->name);
        if (cls->superclass != nullptr)
            --cls->superclass->subclasses;
    }
    delete cls;
    return true;
}

Class GetClass(const char* name)
{
    if (name == nullptr)
        return nullptr;
    SRuntime& runtime = GetRuntime();
    const std::lock_guard<std::mutex> guard(runtime.lock);
    const auto found = runtime.classes.find(name);
    return found != runtime.classes.end() && found->second->registered ? found->second : nullptr;
}

const char* GetClassName(Class cls)
{
    return cls != nullptr ? cls->name.c_str() : nullptr;
}

Class GetSuperclass(Class cls)
{
    return cls != nullptr ? cls->superclass : nullptr;
}

bool AddMethod(Class cls, SEL selector, IMP implementation, const char* types)
{
    if (cls == nullptr || selector == nullptr || implementation == nullptr || types == nullptr)
        return false;
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    // `emplace` leaves an existing entry alone and reports false, so type strings already handed
    // out stay valid. A registered class may still gain methods.
    return cls->methods.emplace(selector, SMethod{implementation, types}).second;
}

bool AddIvar(Class cls, const char* name, std::size_t size, unsigned, const char* types)
{
    // Each variable takes one whole `void*` slot whatever its size, which is why the alignment is
    // not used.
    if (cls == nullptr || name == nullptr || types == nullptr || size > sizeof(void*))
        return false;
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    // After registration, instances may have been sized and subclasses numbered by the current
    // count, so it must not change any more.
    if (cls->registered || FindIvar(cls, name) != nullptr)
        return false;
    cls->ivars.push_back(SIvar{name, cls->ivarCount++});
    return true;
}

bool ClassRespondsToSelector(Class cls, SEL selector)
{
    return Detail::FindMethod(cls, selector).implementation != nullptr;
}

const char* GetMethodTypes(Class cls, SEL selector)
{
    return Detail::FindMethod(cls, selector).types;
}

id CreateInstance(Class cls)
{
    if (cls == nullptr)
        return nullptr;
    std::size_t ivarCount = 0;
    CObject* (*construct)() = nullptr;
    {
        const std::lock_guard<std::mutex> guard(GetRuntime().lock);
        if (!cls->registered)
            return nullptr;
        // Counted before the object exists, so the class cannot be disposed of while `construct`
        // runs outside the lock.
        ++cls->instances;
        ivarCount = cls->ivarCount;
        construct = cls->construct;
    }
    CObject* object = construct();
    // The constructor runs while the object's class is still null; code that needs the class has
    // to wait until this line.
    CRuntimeAccess::SetClass(*object, cls);
    CRuntimeAccess::Ivars(*object).assign(ivarCount, nullptr);
    return object;
}

Class GetObjectClass(id object)
{
    return object != nullptr ? CRuntimeAccess::GetClass(*object) : nullptr;
}

Class SetObjectClass(id object, Class cls)
{
    if (object == nullptr || cls == nullptr)
        return nullptr;
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    Class previous = CRuntimeAccess::GetClass(*object);
    // An equal `construct` means the same C++ kind, so casts made on the object's old class still
    // hold.
    if (!cls->registered || cls->construct != previous->construct)
        return nullptr;
    // The object moves from one count to the other; with the same class twice the two steps cancel
    // out.
    --previous->instances;
    ++cls->instances;
    CRuntimeAccess::SetClass(*object, cls);
    std::vector<void*>& ivars = CRuntimeAccess::Ivars(*object);
    // Values stay at their index and the storage never shrinks: going from 1 variable to 3 adds
    // two nulls, going from 3 to 1 keeps all three slots.
    if (ivars.size() < cls->ivarCount)
        ivars.resize(cls->ivarCount, nullptr);
    return previous;
}

bool SetInstanceVariable(id object, const char* name, void* value)
{
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    void** slot = FindIvarSlot(object, name);
    if (slot == nullptr)
        return false;
    *slot = value;
    return true;
}

bool GetInstanceVariable(id object, const char* name, void** value)
{
    if (value == nullptr)
        return false;
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    void** slot = FindIvarSlot(object, name);
    *value = slot != nullptr ? *slot : nullptr;
    return slot != nullptr;
}

bool IsKindOfClass(id object, Class cls)
{
    if (object == nullptr || cls == nullptr)
        return false;
    // Walks without the lock: superclass links are set at construction and never change, and a
    // counted instance keeps its class and those above it from being disposed of.
    for (Class current = CRuntimeAccess::GetClass(*object); current != nullptr; current = current->superclass)
        if (current == cls)
            return true;
    return false;
}

bool RespondsToSelector(id object, SEL selector)
{
    return object != nullptr && ClassRespondsToSelector(CRuntimeAccess::GetClass(*object), selector);
}

// --- Objects -------------------------------------------------------------------

Class CObject::GetRootClass()
{
    // The static runs this once, and "dealloc" is in place before any caller sees the class.
    // Without it the last `Release` would find no method to destroy the object.
    static const Class root = [] {
        Class cls = CreateDesktopClass(nullptr, "NSObject", &ConstructRootObject);
        AddTypedMethod(cls, RegisterSelector("dealloc"), &DeallocObject);
        return cls;
    }();
    return root;
}

CObject* CObject::Create()
{
    return CreateInstance(GetRootClass());
}

id Retain(id object)
{
    // Relaxed is enough, because the caller already holds a reference that keeps the object alive.
    if (object != nullptr)
        CRuntimeAccess::References(*object).fetch_add(1, std::memory_order_relaxed);
    return object;
}

void Release(id object)
{
    if (object == nullptr)
        return;
    // `fetch_sub` returns the count before the step: from 2, the first release sees 2 and the
    // second sees 1 and sends "dealloc". The acquire-release order makes what other threads wrote
    // before their releases visible to it.
    if (CRuntimeAccess::References(*object).fetch_sub(1, std::memory_order_acq_rel) == 1)
        Send<void()>(object, RegisterSelector("dealloc"));
}

int GetRetainCount(id object)
{
    return object != nullptr ? CRuntimeAccess::References(*object).load(std::memory_order_relaxed) : 0;
}

Class CreateDesktopClass(Class superclass, const char* name, CObject* (*construct)())
{
    if (name == nullptr || construct == nullptr)
        return nullptr;
    SRuntime& runtime = GetRuntime();
    const std::lock_guard<std::mutex> guard(runtime.lock);
    Class cls = AllocateLocked(runtime, superclass, name, construct);
    if (cls != nullptr)
    {
        // Set under the lock that added the name, so `GetClass` never meets the class half made.
        cls->registered = true;
        cls->desktop = true;
    }
    return cls;
}

// --- Messages ------------------------------------------------------------------

namespace Detail {

// The nearest class wins, which is how overriding works. The returned type string points into the
// method table; its entries do not move when methods are added, so it lasts until the class is
// disposed of.
SFoundMethod FindMethod(Class cls, SEL selector)
{
    if (selector == nullptr)
        return SFoundMethod{nullptr, nullptr};
    const std::lock_guard<std::mutex> guard(GetRuntime().lock);
    for (; cls != nullptr; cls = cls->superclass)
    {
        const auto found = cls->methods.find(selector);
        if (found != cls->methods.end())
            return SFoundMethod{found->second.implementation, found->second.types.c_str()};
    }
    return SFoundMethod{nullptr, nullptr};
}

// The first part is the return type, and "@:" is expected after it. Parts "v" and "@" match
// "v@:@"; "v@:" runs out too early, and "v@:@@" fails the final check with "@" left over. `parts`
// must hold at least the return type.
bool TypesMatch(const char* types, std::initializer_list<const char*> parts)
{
    if (types == nullptr)
        return false;
    const char* rest = types;
    auto take = [&rest](const char* part) {
        const std::size_t length = std::strlen(part);
        if (std::strncmp(rest, part, length) != 0)
            return false;
        rest += length;
        return true;
    };
    auto part = parts.begin();
    if (!take(*part++) || !take("@:"))
        return false;
    for (; part != parts.end(); ++part)
        if (!take(*part))
            return false;
    return *rest == '\0';
}

// Builds the form that `TypesMatch` accepts: "c", "@" and "q" give "c@:@q". `count` must be at
// least 1, since the return type is read unconditionally.
std::string JoinTypes(const char* const* parts, std::size_t count)
{
    std::string types = parts[0];
    types += "@:";
    for (std::size_t index = 1; index < count; ++index)
        types += parts[index];
    return types;
}

} // namespace Detail

} // namespace Platform::Objects
