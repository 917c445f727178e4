#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include <cstdint>

namespace Orvex::SkinEngine {

// How an object enters a skin model: its entry in the all-objects dictionary,
// its description sub-objects and its ownership. Used by the model's Add
// operations alone.
// Thread: the model's. Real-time safe: no.

/// A new dictionary entry that offers `object` as each of the interfaces
/// given, in that order, none of them owned.
template <class... Interfaces, class T>
Runtime::CDynamicObject* NewModelEntry(T& object)
{
    auto* entry = new Runtime::CDynamicObject;
    (entry->AddInterface(new Core::TOwnership<Interfaces>(&object, Core::TOwnership<Interfaces>::Borrowed),
                         DataModel::TInterfaceId<Interfaces>::Value),
     ...);
    return entry;
}

/// Enters `object` under `id` with the interfaces given when `usage` has bit
/// 1, then its description sub-objects (`registerSubObjects(*object)`, which
/// returns whether all were accepted) when it has bit 2 and the entry was not
/// refused. An owned object is handed to the model, even when a registration
/// was refused, or deleted at once when `usage` is 0.
/// A null object is accepted only when there is nothing to do with it (usage
/// 0, not owned); a null `id` enters nothing and gives false.
template <class... Interfaces, class T, class SubObjects>
bool RegisterModelObject(CSkinModel& model, const char* id, T* object, bool owned, std::uint32_t usage,
                         SubObjects registerSubObjects)
{
    if (object == nullptr)
        return usage == 0 && !owned;
    bool result = id != nullptr;
    if (result && (usage & ISkinModelExposure::UsedObject) != 0)
        result = model.GetObjectsDictionary().Add(id, NewModelEntry<Interfaces...>(*object), true);
    if (result && (usage & ISkinModelExposure::UsedInfo) != 0)
        result = registerSubObjects(*object);
    if (owned)
    {
        if (usage != 0)
            model.TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
        else
            delete object;
    }
    return result;
}

} // namespace Orvex::SkinEngine
