#pragma once

#include "Orvex/Core/Utilities/CharStringHash.h"

#include <type_traits>

namespace Orvex::Runtime {

/// Makes objects from a class identifier and an interface identifier (GUID
/// strings in braces, compared byte for byte, so case matters).
///
/// The result is an untyped pointer to the new object seen through the requested
/// interface: cast it back to exactly that interface, never to the concrete class.
/// Thread: any. Real-time safe: no (allocates).
/// Ownership: the caller owns every object it is given.
class IObjectFactory
{
public:
    /// A new object of class `typeId` as its `interfaceId` part, or null when this
    /// factory does not make that pair.
    virtual void* Create(const char* typeId, const char* interfaceId) const = 0;
    /// Create(typeId, typeId): the object as its own class.
    virtual void* Create(const char* typeId) const = 0;
    virtual ~IObjectFactory() = default;
};

/// The factory of concrete class C seen through interface I (I may be C itself).
///
/// Identifier convention, followed by every class created by identifier:
/// - the concrete class declares its class GUID string as
///       static const char* const TypeId;
///   and defines it in its source file with a string literal:
///       const char* const CMyClass::TypeId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
///   A derived class declares its own, even when its base already has one.
/// - an interface through which objects are created declares its GUID string as
///       static const char* const InterfaceId;
///   defined the same way.
/// A pointer initialised with a literal is set before any code of the program
/// runs, so registrations in other files may read it in any order.
///
/// The factory with I = C uses C::TypeId as its interface identifier, so the
/// one-identifier Create works on it. C must be default-constructible.
template <class C, class I>
class TObjectFactory : public virtual IObjectFactory
{
public:
    static const char* GetTypeId() { return C::TypeId; }

    static const char* GetInterfaceId()
    {
        if constexpr (std::is_same_v<C, I>)
            return C::TypeId;
        else
            return I::InterfaceId;
    }

    /// A new default C as a pointer to its I part when both identifiers equal this
    /// factory's own, otherwise null.
    void* Create(const char* typeId, const char* interfaceId) const override
    {
        const CoreUtilities::CCharEquals equals;
        if (!equals(typeId, GetTypeId()) || !equals(interfaceId, GetInterfaceId()))
            return nullptr;
        I* object = new C();
        return object;
    }

    void* Create(const char* typeId) const override { return Create(typeId, typeId); }
};

} // namespace Orvex::Runtime
