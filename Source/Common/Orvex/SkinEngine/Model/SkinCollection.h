#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Collection.h"

#include <climits>
#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

// The collections of a skin model: a body of MODEL content instantiated once
// per item. Items are numbered from 0; each item sees the variable named by
// the item name (default "item_id") holding the collection's name followed by
// its index in brackets ("bands[2]").
// Thread: the model's, one at a time; notifications run synchronously.
// Real-time safe: no.

/// One built item. Destroying it retires it first.
class ISkinCollectionItem
{
public:
    /// Detaches the item's objects from what they listen to.
    virtual void Disconnect() = 0;
    /// Takes the item's objects out of every model they joined, then
    /// disconnects them: nothing reaches the item any more, while code of it
    /// that is running (a link of the item writing its own collection's
    /// count) may still finish.
    virtual void Retire() = 0;
    virtual ~ISkinCollectionItem() = default;
};

/// Builds items.
class ISkinCollectionItemFactory
{
public:
    /// Whether `count` more items may be built; false, with the refusal
    /// logged once, when a bound of the factory forbids it. A count that
    /// needs more is refused whole, so that nothing is built in vain.
    virtual bool CanBuild(int count) = 0;
    /// How many more items `CanBuild` allows now; no bound by default.
    virtual int GetRoom() const { return INT_MAX; }
    /// A new item seeing `variables`; null when none could be built.
    /// Ownership: the caller's.
    virtual std::unique_ptr<ISkinCollectionItem> CreateItem(const Containers::IConstNamedAttributes& variables) = 0;
    /// Destroys a retired item once no code of it can be running any more:
    /// after the event being handled has run its course, at the latest with
    /// the factory.
    virtual void Discard(std::unique_ptr<ISkinCollectionItem> item) = 0;
    /// Brackets every change of the item count (the items built or removed
    /// between them); a factory that builds widgets lays them out once, at
    /// the end. Nothing by default.
    virtual void BeginChange() {}
    virtual void EndChange() {}
    virtual ~ISkinCollectionItemFactory() = default;
};

/// What every collection does with its count and items: items follow the
/// count once there is an item factory; the count-change provider hears the
/// new count before any item is built or removed, the change provider after.
/// A count that needs more items than the factory may build is refused: the
/// count stays and the change provider is told, so that what shows the
/// count shows it again. When items cannot be built after all, the count
/// becomes the number of items that exist, which is what is published and
/// saved.
/// Ownership: the factory and the items are the collection's; items are
/// removed newest first.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    /// `name` (null: "") prefixes the items' identifiers.
    explicit CSkinCollectionBase(const char* name);
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
    ~CSkinCollectionBase() override;

    void SetItemName(const char* name) { m_ItemName = name; }
    /// Takes the factory over and rebuilds every item with it.
    void SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory);

    const char* GetName() const { return m_Name.GetString(); }
    int GetCount() const override { return m_Count; }
    Core::TIArgEventProvider<int>& GetCountChangeProvider() override { return m_CountChange; }
    Core::IEventProvider& GetChangeProvider() override { return m_Change; }
    /// Disconnects every item.
    void Disconnect() override;
    /// Retires every item, which stays until the collection goes: for the
    /// item whose body built this collection, as it retires, so that the
    /// items of its items leave the models they joined with it.
    void RetireItems();
    /// The most items the count can have now: those built and the factory's
    /// room (no bound without a factory).
    int GetLargestItemCount() const;

protected:
    /// Builds or removes items until there are `count` (negative counts as 0).
    void Resize(int count);
    /// The variables of item `index`; derived collections add their own.
    virtual void AddItemVariables(int index, Containers::CNamedAttributes& variables) const;
    /// `base` + "[" + index + "]".
    static Core::CCharString IndexedName(const char* base, int index);
    const char* GetItemName() const { return m_ItemName.GetString(); }

private:
    void BuildMissingItems();

    Core::CCharString m_Name;
    Core::CCharString m_ItemName{"item_id"};
    std::unique_ptr<ISkinCollectionItemFactory> m_Factory;
    std::vector<std::unique_ptr<ISkinCollectionItem>> m_Items;
    int m_Count = 0;
    Core::TArgEventProvider<int> m_CountChange;
    Core::CEventProvider m_Change;
};

/// `count` clamped to [max(0, min), max]; the maximum wins over the minimum.
int ClampCollectionCount(int count, int min, int max);

/// A COLLECTION: a count of its own, kept within its range wherever it comes
/// from (the file, its "<id>.count" parameter, a restored state).
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    explicit CSkinCollection(const char* name) : CSkinCollectionBase(name) {}

    /// Later counts are clamped to [max(0, min), max]; the maximum wins over
    /// the minimum.
    void SetCountRange(int min, int max);
    /// Nothing while the count is held.
    void SetCount(int count) override;
    /// The smaller of the maximum and the items the factory may have.
    int GetLargestCount() const override;
    void HoldCount(bool held) override { m_Held = held; }

private:
    int m_Min = 0;
    int m_Max = INT_MAX;
    bool m_Held = false;
};

/// A FOREACH: as many items as the smallest of its source collections. Item
/// `i` also sees, for each source named S, the variable S + "_" + item name
/// holding S + "[i]".
/// Ownership: the sources are borrowed; a source that leaves the model (an
/// item of another collection that held it goes) is let go of through
/// `RemoveSourceCollection` before it is destroyed, and `Disconnect` lets go
/// of the others before they go.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    explicit CForEachSkinCollection(const char* name) : CSkinCollectionBase(name) {}
    ~CForEachSkinCollection() override;

    /// Follows `source` under `name` from now on.
    void AddSourceCollection(const char* name, DataModel::IConstCollection& source);
    /// Stops following the source added under `name`, which is never touched
    /// again, as if it had never been named: the count follows the sources
    /// left (0 when none is). Nothing for a name that is not followed.
    void RemoveSourceCollection(const char* name);
    /// Stops following the sources, then disconnects the items.
    void Disconnect() override;

protected:
    void AddItemVariables(int index, Containers::CNamedAttributes& variables) const override;

private:
    struct SSource
    {
        Core::CCharString name;
        DataModel::IConstCollection* collection;
    };

    void OnSourceChanged();
    void IgnoreSources();

    std::vector<SSource> m_Sources;
    Core::TCommand<CForEachSkinCollection> m_SourceListener{this, &CForEachSkinCollection::OnSourceChanged};
};

} // namespace Orvex::SkinEngine
