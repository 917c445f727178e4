#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Utilities/CallbackHelper.h"
#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

#include <cstdint>
#include <string>

namespace Orvex::SkinEngine::PluginExposure {

// What the publication of the plug-in's "dsp." and "midi." objects shares.
// Thread: the model's. Real-time safe: no.

/// The mask of an identifier when nobody recorded what is used.
constexpr std::uint32_t FullUsage = 7;

using CUsageQuery = std::uint32_t (ISkinModelExposure::*)(const char*) const;

/// `prefix`, the index in decimal, then `suffix`.
inline std::string IndexedId(const char* prefix, int index, const char* suffix = "")
{
    return prefix + std::to_string(index) + suffix;
}

/// The usage of `id` by the query, or the full mask without a record.
inline std::uint32_t UsageOf(const ISkinModelExposure* usage, CUsageQuery query, const std::string& id)
{
    return usage != nullptr ? (usage->*query)(id.c_str()) : FullUsage;
}

/// Adds `listener` (when not null) to `provider` for as long as `model` lives.
/// Ownership: the registration is the model's; the listener stays borrowed.
inline void ListenForModelLife(CSkinModel& model, Core::IEventProvider& provider, Core::ICommand* listener)
{
    if (listener == nullptr)
        return;
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<CoreUtilities::CCallbackHelper>(
        new CoreUtilities::CCallbackHelper(&provider, listener)));
}

/// Hands `object` to the model, which destroys it with itself.
template <class T>
void GiveToModel(CSkinModel& model, T* object)
{
    model.TakeOwnership(new CoreUtilities::TDestroyAdapter<T>(object));
}

} // namespace Orvex::SkinEngine::PluginExposure
