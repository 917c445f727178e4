/*
 * Keeps interface holders in a list filed by identifier text. Adding and both lookups share one
 * linear search, so they agree on which identifiers are equal. The list owns its holders until the
 * destructor empties it.
 */
#include "Orvex/Core/Runtime/DynamicObject.h"

namespace Orvex::Runtime {

namespace {

/// Room for the few interfaces a model's entry files, taken at once.
constexpr std::size_t UsualInterfaceCount = 4;

} // namespace

const char* const CDynamicObject::TypeId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

CDynamicObject::~CDynamicObject()
{
    // A vector leaves the order of destroying its elements open, so popping fixes it: with A, B
    // and C filed, C goes first and A last.
    while (!m_Interfaces.empty())
        m_Interfaces.pop_back();
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId)
{
    std::unique_ptr<Core::IVoid> owned(holder);
    // A rejected holder is deleted on return.
    if (!owned || FindHolder(interfaceId) != nullptr)
        return false;
    if (m_Interfaces.empty())
        m_Interfaces.reserve(UsualInterfaceCount);
    m_Interfaces.push_back(SInterface{interfaceId != nullptr ? interfaceId : "", std::move(owned)});
    return true;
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
    // Null becomes "" here as in AddInterface, so a holder filed under null is found by either.
    const char* const id = interfaceId != nullptr ? interfaceId : "";
    for (const SInterface& entry : m_Interfaces)
        if (entry.id == id)
            return entry.holder.get();
    return nullptr;
}

} // namespace Orvex::Runtime
