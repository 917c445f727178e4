#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <memory>
#include <unordered_map>

namespace Orvex::SkinEngine {

/// The dictionary of a skin model's objects: a dynamic-objects dictionary that
/// reports its refusals and the failed lookups of its users to a message log,
/// and tells listeners of every entry added and removed.
/// Thread: one at a time (the model's thread); listeners run synchronously.
/// Real-time safe: no.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
    /// What the added and removed events carry. `id` is valid only during the
    /// notification.
    struct Entry
    {
        const char* id;
        Runtime::IDynamicObject* object;
    };

    /// Ownership: the log is borrowed; null silences the dictionary.
    /// Returns the log set before.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;
    /// Notified after an entry was added. Whatever let go of an object of
    /// the same identifier before is bound to the new one here.
    virtual Core::TIArgEventProvider<Entry&>& GetAddedEventProvider() = 0;
    /// Notified before an entry is taken out by `Remove` or `Delete`, while
    /// its object is alive (`Clear` tells nobody). Whatever was bound to the
    /// object through its identifier lets go of it here: that is the skin
    /// engine's one rule for objects that leave a model (`ISkinModel`).
    virtual Core::TIArgEventProvider<Entry&>& GetRemovedEventProvider() = 0;
};

/// The dictionary of skin models: a hash table of owned identifier copies,
/// hashed as every string-keyed table of the program. Iterators walk it in
/// the table's order.
/// Thread: one at a time. Real-time safe: no.
/// Ownership: see `Runtime::IDynamicObjectsDictionary`; the log and the
/// listeners are borrowed.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    /// Empty; `log` may be null.
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;
    /// Clears the dictionary, telling nobody.
    ~CDynamicObjectsDictionary() override;

    /// Deletes the owned objects; tells nobody. An object deleted here may add
    /// or remove entries: those belong to the emptied dictionary.
    void Clear() override;
    /// A taken identifier is logged as an error "'<id>' : this object
    /// identifier already exists, use another identifier.". A null object is
    /// refused as well, without a message. The added listeners run after the
    /// entry is in.
    bool Add(const char* id, Runtime::IDynamicObject* object, bool owned) override;
    Runtime::IDynamicObject* Remove(const char* id, int* owned) override;
    void Delete(const char* id) override;
    Runtime::IDynamicObject* Get(const char* id) const override;
    Containers::IIterator<Runtime::IDynamicObject>* NewIterator() override;
    Containers::IConstIterator<Runtime::IDynamicObject>* NewConstIterator() const override;
    Containers::IConstValueIterator<const char*>* NewIdsIterator() const override;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override { return m_Log; }
    Core::TIArgEventProvider<Entry&>& GetAddedEventProvider() override { return m_Added; }
    Core::TIArgEventProvider<Entry&>& GetRemovedEventProvider() override { return m_Removed; }

private:
    using CHolder = Core::TOwnership<Runtime::IDynamicObject>;
    using CEntries = std::unordered_map<Core::CCharString, std::unique_ptr<CHolder>, CoreUtilities::CCharStringHash,
                                        CoreUtilities::CCharStringEquals>;

    class CDicoConverter;
    class CDicoConstConverter;
    class CIterator;

    /// Tells the removed listeners of the entry of `id`, then takes its holder
    /// out; null when there is none (also when a listener took it out).
    std::unique_ptr<CHolder> TakeOut(const char* id);

    CEntries m_Entries;
    Core::IMessageLog* m_Log;
    Core::TArgEventProvider<Entry&> m_Added;
    Core::TArgEventProvider<Entry&> m_Removed;
};

} // namespace Orvex::SkinEngine
