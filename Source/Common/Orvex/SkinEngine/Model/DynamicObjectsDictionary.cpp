/*
 * Keeps objects in a hash table under copied identifiers, each wrapped in a holder that knows
 * whether to delete it. Adding fills the table before the added listeners run; `Remove` and
 * `Delete` share `TakeOut`, which runs the removed listeners before erasing and differ in what
 * becomes of the holder. Listeners and object destructors may call back into the dictionary, so
 * the order of steps in `Clear`, `Add` and `TakeOut` matters.
 */
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include "Orvex/Core/Containers/StdConstIterator.h"
#include "Orvex/Core/Containers/StdConstValueIterator.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <utility>

namespace Orvex::SkinEngine {

namespace {

// A hundred identifiers cover a typical skin without a rehash.
constexpr std::size_t InitialObjectBuckets = 100;

} // namespace

/// A map entry as its object.
class CDynamicObjectsDictionary::CDicoConstConverter
{
public:
    // Needs a non-null holder: `Add` stores null only until its next steps fill it, and no
    // listener runs in between.
    static const Runtime::IDynamicObject* Convert(const CEntries::value_type& entry) { return entry.second->Get(); }
};

/// A map entry as its object, for change.
class CDynamicObjectsDictionary::CDicoConverter
{
public:
    static Runtime::IDynamicObject* Convert(const CEntries::value_type& entry) { return entry.second->Get(); }
};

/// The walk of the ids and const iterators, handing out the objects for change.
class CDynamicObjectsDictionary::CIterator : public virtual Containers::IIterator<Runtime::IDynamicObject>
{
public:
    explicit CIterator(const CEntries& entries) : m_Walk(entries) {}

    bool IsEnd() const override { return m_Walk.IsEnd(); }
    void MoveToEnd() override { m_Walk.End(); }
    void First() override { m_Walk.Begin(); }
    void Next() override { m_Walk.Next(); }
    const Runtime::IDynamicObject& Get() const override { return *m_Walk.GetValue(); }
    Runtime::IDynamicObject& Get() override { return *m_Walk.GetValue(); }

private:
    Containers::TStdConstValueIterator<Runtime::IDynamicObject*, CEntries, CDicoConverter> m_Walk;
};

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log)
    : m_Entries(InitialObjectBuckets), m_Log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    // Left to member destruction, the objects would go after the listeners' providers, which are
    // declared later than the table and so destroyed first.
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    // Emptied before the objects go, so that an object's destructor that
    // turns to the dictionary finds it empty, not half torn down.
    CEntries entries(std::move(m_Entries));
    // A moved-from map is valid but its content is unspecified; this makes it surely empty.
    m_Entries.clear();
    entries.clear();
}

bool CDynamicObjectsDictionary::Add(const char* id, Runtime::IDynamicObject* object, bool owned)
{
    // Made before the checks, so that a refused object passed as owned is deleted with its holder:
    // after false the caller must not use it.
    auto holder = std::make_unique<CHolder>(object, owned ? CHolder::Owned : CHolder::Borrowed);
    if (id == nullptr || object == nullptr)
        return false;
    // A taken identifier leaves the existing entry untouched, with a single lookup for both test
    // and insertion.
    const auto [position, inserted] = m_Entries.try_emplace(Core::CCharString(id), nullptr);
    if (!inserted)
    {
        LogMessage(m_Log, Core::IMessageLog::Error,
                   {"'", id, "' : this object identifier already exists, use another identifier."});
        return false;
    }
    position->second = std::move(holder);
    Entry entry{position->first.GetString(), object};
    m_Added.Notify(entry);
    return true;
}

std::unique_ptr<CDynamicObjectsDictionary::CHolder> CDynamicObjectsDictionary::TakeOut(const char* id)
{
    // `Get` also turns away a null `id`, so the search below never builds a key from one.
    Runtime::IDynamicObject* object = Get(id);
    if (object == nullptr)
        return nullptr;
    Entry entry{id, object};
    m_Removed.Notify(entry);
    // Found again: a listener may have taken the entry out or replaced it.
    const auto position = m_Entries.find(Core::CCharString(id));
    if (position == m_Entries.end())
        return nullptr;
    // Moved out before the erase, so that the object outlives its entry and its destructor no
    // longer finds it here.
    std::unique_ptr<CHolder> holder = std::move(position->second);
    m_Entries.erase(position);
    return holder;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Remove(const char* id, int* owned)
{
    // Refused before `TakeOut`, so no listener hears of a removal that does not happen.
    if (owned == nullptr)
        return nullptr;
    std::unique_ptr<CHolder> holder = TakeOut(id);
    if (holder == nullptr)
        return nullptr;
    *owned = holder->IsOwned() ? CHolder::Owned : CHolder::Borrowed;
    // The holder gives the object up before it is destroyed itself; `owned` tells the caller
    // whether deleting is now its duty.
    return holder->Release();
}

void CDynamicObjectsDictionary::Delete(const char* id)
{
    // The dropped result destroys the holder, and with it an owned object; a borrowed one lives
    // on.
    TakeOut(id);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Get(const char* id) const
{
    if (id == nullptr)
        return nullptr;
    const auto position = m_Entries.find(Core::CCharString(id));
    return position != m_Entries.end() ? position->second->Get() : nullptr;
}

Containers::IIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::NewIterator()
{
    // Allocated for the caller, who deletes it.
    return new CIterator(m_Entries);
}

Containers::IConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::NewConstIterator() const
{
    return new Containers::TStdConstIterator<Runtime::IDynamicObject, CEntries, CDicoConstConverter>(m_Entries);
}

Containers::IConstValueIterator<const char*>* CDynamicObjectsDictionary::NewIdsIterator() const
{
    return new Containers::TStdConstValueIterator<const char*, CEntries,
                                                  Containers::TStdPairFirstValueAccess<const char*>>(m_Entries);
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_Log;
    m_Log = log;
    return previous;
}

} // namespace Orvex::SkinEngine
