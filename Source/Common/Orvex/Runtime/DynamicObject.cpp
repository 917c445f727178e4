/*
 * Keeps a table from interface identifier to an owned holder and answers interface queries by
 * finding the holder and returning the object it gives. Both query forms go through one lookup, so
 * an identifier nobody added yields null from either.
 */
#include "Orvex/Runtime/DynamicObject.h"

namespace Orvex::Runtime {

const char* const CDynamicObject::TypeId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId)
{
    // Ownership passes here, before any test, so the caller must not delete the holder even when
    // the result is false.
    std::unique_ptr<Core::IVoid> owned(holder);
    if (!owned)
        return false;
    // try_emplace leaves `owned` untouched when the key exists, so a rejected
    // holder is deleted on return.
    return m_Interfaces.try_emplace(Core::CCharString(interfaceId), std::move(owned)).second;
}

const IRTTypeInfo* CDynamicObject::GetTypeInfo() const
{
    static const TTypeInfo<CDynamicObject> typeInfo("CDynamicObject");
    return &typeInfo;
}

void* CDynamicObject::GetInterface(const char* interfaceId)
{
    Core::IVoid* holder = FindHolder(interfaceId);
    return holder != nullptr ? holder->GetObject() : nullptr;
}

const void* CDynamicObject::GetConstInterface(const char* interfaceId) const
{
    const Core::IVoid* holder = FindHolder(interfaceId);
    return holder != nullptr ? holder->GetObject() : nullptr;
}

Core::IVoid* CDynamicObject::FindHolder(const char* interfaceId) const
{
    const auto found = m_Interfaces.find(Core::CCharString(interfaceId));
    return found != m_Interfaces.end() ? found->second.get() : nullptr;
}

} // namespace Orvex::Runtime
