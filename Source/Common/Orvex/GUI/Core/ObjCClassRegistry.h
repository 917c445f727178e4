#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Platform/Objects/Runtime.h"

#include <unordered_map>

namespace Orvex::GUI {

/// Every class this module builds at run time, registered with the object
/// runtime through this one registry and recorded by name, so that when the
/// module unloads they are all disposed of and no class of an unloaded copy
/// stays in the process.
///
/// Thread: any; the record takes the registry's lock (the registration with
/// the runtime happens before it). Real-time safe: no.
/// Ownership: the runtime owns the classes; the registry disposes of them.
class CObjCClassRegistry
{
public:
    /// The module's registry, made on the first call and destroyed when the
    /// module unloads (or the process exits).
    static CObjCClassRegistry& GetInstance();

    CObjCClassRegistry(const CObjCClassRegistry&) = delete;
    CObjCClassRegistry& operator=(const CObjCClassRegistry&) = delete;
    /// Disposes of every recorded class, subclasses before their superclasses.
    ~CObjCClassRegistry();

    /// Registers `cls` with the runtime and records it under its name (a name
    /// recorded already keeps its first class). False for null.
    bool Register(Platform::Objects::Class cls);

private:
    CObjCClassRegistry() = default;

    System::CCriticalSection m_Lock;
    std::unordered_map<Core::CCharString, Platform::Objects::Class, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_Classes{193};
};

} // namespace Orvex::GUI
