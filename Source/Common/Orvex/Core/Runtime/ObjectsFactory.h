#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Runtime/ObjectFactory.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <unordered_map>

namespace Orvex::Runtime {

/// The process-wide registry of object factories, keyed by class identifier, "-"
/// and interface identifier (nothing between them). A lookup finds the factory
/// of the key, which then checks both identifiers against its own again.
///
/// Thread: Register while the module loads (one thread, before any lookup);
/// Create from any thread afterwards, since the table is then only read.
/// Real-time safe: no (builds the key string).
/// Ownership: the factories are borrowed (static objects); the caller owns what
/// Create returns.
class CObjectsFactory : public virtual IObjectFactory
{
public:
    /// The process-wide registry, built on first use from any thread and
    /// destroyed when the program exits.
    static CObjectsFactory& GetInstance();

    CObjectsFactory() = default;
    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;
    ~CObjectsFactory() override = default;

    /// Files `factory` under the pair (a null identifier counts as ""). False when
    /// the key is taken (the first factory stays, `factory` is neither stored nor
    /// deleted) or when `factory` is null.
    bool Register(const char* typeId, const char* interfaceId, IObjectFactory* factory);

    /// The registered factory's Create for the pair, or null when none is filed.
    void* Create(const char* typeId, const char* interfaceId) const override;
    void* Create(const char* typeId) const override;

private:
    static Core::CCharString MakeKey(const char* typeId, const char* interfaceId);

    std::unordered_map<Core::CCharString, IObjectFactory*, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_Factories;
};

/// CObjectsFactory::GetInstance().Register(typeId, interfaceId, factory).
bool RegisterObjectFactory(const char* typeId, const char* interfaceId, IObjectFactory* factory);

/// CObjectsFactory::GetInstance().Create(typeId, interfaceId): null when nothing
/// is registered under the pair. Ownership: the caller owns the object.
void* CreateObject(const char* typeId, const char* interfaceId);

/// Registers the one static `TObjectFactory<C, I>` of the pair (built on the
/// first call, destroyed at exit) under C::TypeId and the factory's interface
/// identifier. A source file registers each of its pairs once while it loads:
///     static const bool s_MyClassRegistered = RegisterObjectFactory<CMyClass, CMyClass>();
/// Returns RegisterObjectFactory's result.
template <class C, class I>
bool RegisterObjectFactory()
{
    static TObjectFactory<C, I> factory;
    return RegisterObjectFactory(factory.GetTypeId(), factory.GetInterfaceId(), &factory);
}

} // namespace Orvex::Runtime
