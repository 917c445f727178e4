#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Runtime/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Runtime {

/// An object that is used through interfaces looked up by identifier string
/// (compared byte for byte, so case matters).
/// Thread: the one that owns the object. Real-time safe: no.
class IDynamicObject
{
public:
    /// Ownership: the description is static; the caller never frees it.
    virtual const IRTTypeInfo* GetTypeInfo() const = 0;
    /// The interface filed under `interfaceId`, or null. Cast it back to that
    /// interface. Ownership: stays with the object.
    virtual void* GetInterface(const char* interfaceId) = 0;
    virtual const void* GetConstInterface(const char* interfaceId) const = 0;
    virtual ~IDynamicObject() = default;
};

/// A bag of interfaces keyed by interface identifier. Each interface travels in
/// a holder (a `Core::TOwnership<X>`) that says whether the object behind it is
/// owned; the bag owns the holders, and through them the owned objects.
class CDynamicObject : public virtual IDynamicObject
{
public:
    static const char* const TypeId;

    CDynamicObject() = default;
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    /// Files `holder` under `interfaceId` (null counts as ""). False when the
    /// identifier is already taken: the first holder stays and `holder` is deleted
    /// at once, with the object it owns. False for a null holder.
    /// Ownership: takes `holder` in every case.
    bool AddInterface(Core::IVoid* holder, const char* interfaceId);

    /// TTypeInfo<CDynamicObject>: "CDynamicObject" and TypeId.
    const IRTTypeInfo* GetTypeInfo() const override;
    void* GetInterface(const char* interfaceId) override;
    const void* GetConstInterface(const char* interfaceId) const override;

    /// Releases the holders from the last filed to the first.
    ~CDynamicObject() override;

private:
    struct SInterface
    {
        std::string id;
        std::unique_ptr<Core::IVoid> holder;
    };

    Core::IVoid* FindHolder(const char* interfaceId) const;

    /// A model's object files a handful of interfaces, and a skin model makes
    /// hundreds of objects: a short list searched in order costs less than a
    /// hash table of its own for each.
    std::vector<SInterface> m_Interfaces;
};

} // namespace Orvex::Runtime
