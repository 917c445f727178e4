#pragma once

#include "Platform/HostSDK/Interface/EffectType.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

/// The plug-in module's process group as the host sees it: who made the
/// plug-in, the names it is listed under and the effect types it offers.
///
/// A plug-in module exports exactly one function, `CProcessGroup::CreateProcessGroup`,
/// which it defines itself. The host's loader looks it up in the module (its
/// mangled name is kCreateProcessGroupSymbol), calls it, runs `Initialize` on the
/// group, and deletes the group through this class before it closes the module.
/// The SDK's plug-in side classes (`CDSPProcessGroup` and below) implement it.
///
/// Thread: main, one at a time. Real-time safe: no.
class CProcessGroup
{
public:
    /// The plug-in's entry: a new group that the caller owns. Defined by the plug-in.
    static CProcessGroup* CreateProcessGroup();

    virtual ~CProcessGroup() = default;

    /// The group initialisation: declares the effect types. The loader runs it
    /// once, right after the entry returned the group.
    virtual SDKResult Initialize() = 0;

    /// "Maker\nMKR": the maker's full name and its short name. Never null.
    virtual const char* GetManufacturerNames() const = 0;
    virtual SDKFourCC GetManufacturerID() const = 0;
    /// The plug-in's names: full, 16- and 8-character forms separated by line
    /// feeds. Never null.
    virtual const char* GetPluginNames() const = 0;
    virtual std::int32_t GetPluginVersion() const = 0;
    /// Whether instances of the group exchange MIDI with the host.
    virtual bool UsesMIDI() const = 0;

    virtual std::int32_t GetEffectTypeCount() const = 0;
    /// Effect type `index`, null when there is none. Ownership: the group's.
    virtual IEffectType* GetEffectType(std::int32_t index) const = 0;
};

/// The type of the exported entry.
using CreateProcessGroupFunction = CProcessGroup* (*)();

/// The name under which a module exports `CProcessGroup::CreateProcessGroup`.
constexpr const char* kCreateProcessGroupSymbol = "_ZN13CProcessGroup18CreateProcessGroupEv";
