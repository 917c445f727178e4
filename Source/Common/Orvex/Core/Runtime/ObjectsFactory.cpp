/*
 * Joins a class and an interface identifier into one map key and lets the factory filed there
 * build the object; the map holds bare pointers, so a factory must outlive its entry.
 */
#include "Orvex/Core/Runtime/ObjectsFactory.h"

namespace Orvex::Runtime {

CObjectsFactory& CObjectsFactory::GetInstance()
{
    // Built on the first call, so a registration made while other files still initialise finds the
    // map ready.
    static CObjectsFactory registry;
    return registry;
}

Core::CCharString CObjectsFactory::MakeKey(const char* typeId, const char* interfaceId)
{
    // The order counts: "A" and "B" give "A-B".
    Core::CCharString key(typeId);
    key.Append("-");
    key.Append(interfaceId);
    return key;
}

bool CObjectsFactory::Register(const char* typeId, const char* interfaceId, IObjectFactory* factory)
{
    // A null factory would be found by a later lookup and called through.
    if (factory == nullptr)
        return false;
    return m_Factories.emplace(MakeKey(typeId, interfaceId), factory).second;
}

void* CObjectsFactory::Create(const char* typeId, const char* interfaceId) const
{
    const auto found = m_Factories.find(MakeKey(typeId, interfaceId));
    if (found == m_Factories.end())
        return nullptr;
    return found->second->Create(typeId, interfaceId);
}

void* CObjectsFactory::Create(const char* typeId) const
{
    // Finds only classes registered with their own identifier as the interface.
    return Create(typeId, typeId);
}

bool RegisterObjectFactory(const char* typeId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance().Register(typeId, interfaceId, factory);
}

void* CreateObject(const char* typeId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().Create(typeId, interfaceId);
}

} // namespace Orvex::Runtime
