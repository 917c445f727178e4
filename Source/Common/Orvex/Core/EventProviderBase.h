#pragma once

#include <cassert>
#include <unordered_map>

namespace Orvex::Core {

/// The listener list and the notification walk shared by every event provider,
/// over the provider interface `IProvider` it implements and the listener command
/// type `Listener` it calls (`ICommand`, `TIArgCommand<A>`).
///
/// Listeners run in the order they were added, once per entry. An entry is busy
/// while its own listener runs; a notification started from inside a listener
/// skips busy entries, so no listener is ever re-entered through the same entry.
///
/// Listeners may add and remove entries, their own included, and delete their
/// own command or that of any entry still running further up the call stack:
/// the walk goes on from the list as it stands after each call. An entry removed
/// while its listener runs is only marked (its listener cleared) and is unlinked
/// by the walk that called it, when that walk leaves it.
///
/// A provider may hold tens of thousands of listeners (a skin binding that many
/// widgets to one parameter), and every widget that goes or rebinds removes
/// its own: once a list has grown to `IndexedLength` entries they are indexed
/// by listener, so that adding and removing cost the same whatever the length
/// of the list. Nearly every provider holds one or two listeners (a start of
/// the plug-in makes hundreds of them), which a removal finds by walking the
/// list, without the index's allocations.
///
/// Ownership: listeners are never owned, called after removal or deleted by the
/// list, except by RemoveListener with the delete flag.
/// Thread: one at a time (the caller's lock, if any, covers the whole walk).
/// Real-time safe: notifying is (it never allocates); adding is not (allocates
/// one entry, and its index node in a long list), and removing frees them.
template <class IProvider, class Listener>
class TEventProviderBase : public virtual IProvider
{
public:
    TEventProviderBase() = default;
    TEventProviderBase(const TEventProviderBase&) = delete;
    TEventProviderBase& operator=(const TEventProviderBase&) = delete;

    /// Frees every entry; the listeners are left alone.
    ~TEventProviderBase() override
    {
        while (m_First != nullptr)
        {
            SEntry* next = m_First->next;
            delete m_First;
            m_First = next;
        }
    }

    /// The length from which a list keeps an index of its entries.
    static constexpr int IndexedLength = 8;

    /// Appends an entry for `listener`, also when it is already registered; it is
    /// then called once per entry. A null listener is ignored.
    void AddListener(Listener* listener) override
    {
        assert(listener != nullptr);
        if (listener == nullptr)
            return;
        SEntry* entry = new SEntry{listener, false, m_Last, nullptr};
        if (m_Indexed)
            m_Index.emplace(listener, entry);
        if (m_Last != nullptr)
            m_Last->next = entry;
        else
            m_First = entry;
        m_Last = entry;
        if (++m_Length >= IndexedLength && !m_Indexed)
            BuildIndex();
    }

    /// The same as the pointer form.
    void AddListener(Listener& listener) override { AddListener(&listener); }

    /// Nothing for a null pointer. Otherwise removes every entry of the listener
    /// and, with `deleteListener`, deletes it and nulls the caller's pointer.
    void RemoveListener(Listener*& listener, bool deleteListener) override
    {
        if (listener == nullptr)
            return;
        RemoveListener(listener);
        if (deleteListener)
        {
            delete listener;
            listener = nullptr;
        }
    }

    /// Removes every entry of the listener; an unknown listener changes nothing.
    void RemoveListener(Listener* listener) override
    {
        if (listener == nullptr)
            return;
        if (!m_Indexed)
        {
            for (SEntry* entry = m_First; entry != nullptr;)
            {
                SEntry* next = entry->next;
                if (entry->listener == listener)
                    Remove(entry);
                entry = next;
            }
            return;
        }
        const auto entries = m_Index.equal_range(listener);
        for (auto indexed = entries.first; indexed != entries.second; ++indexed)
            Remove(indexed->second);
        m_Index.erase(entries.first, entries.second);
    }

protected:
    /// Calls `call(listener)` for every entry that is not busy, in list order.
    template <class Call>
    void NotifyEach(Call call) const
    {
        for (SEntry* entry = m_First; entry != nullptr;)
        {
            if (entry->busy)
            {
                entry = entry->next;
                continue;
            }
            entry->busy = true;
            call(*entry->listener);
            entry->busy = false;

            SEntry* next = entry->next;
            if (entry->listener == nullptr)
                Unlink(entry);
            entry = next;
        }
    }

private:
    struct SEntry
    {
        Listener* listener; // null once removed while busy, and out of the index
        bool busy;
        SEntry* previous;
        SEntry* next;
    };

    /// Takes a removed entry out of the list, or only clears its listener
    /// while that runs (the walk that called it unlinks it).
    void Remove(SEntry* entry) const
    {
        if (entry->busy)
            entry->listener = nullptr;
        else
            Unlink(entry);
    }

    void Unlink(SEntry* entry) const
    {
        (entry->previous != nullptr ? entry->previous->next : m_First) = entry->next;
        (entry->next != nullptr ? entry->next->previous : m_Last) = entry->previous;
        delete entry;
        --m_Length;
    }

    /// Indexes every entry whose listener is set; from then on the index
    /// follows every change of the list.
    void BuildIndex()
    {
        for (SEntry* entry = m_First; entry != nullptr; entry = entry->next)
            if (entry->listener != nullptr)
                m_Index.emplace(entry->listener, entry);
        m_Indexed = true;
    }

    // Notifying is a const operation of the provider; the walk's bookkeeping
    // (busy flags and deferred unlinking) is not part of its observable state.
    mutable SEntry* m_First = nullptr;
    mutable SEntry* m_Last = nullptr;
    /// The entries in the list, removed ones still running included.
    mutable int m_Length = 0;
    /// Whether the list has been long enough to be indexed.
    bool m_Indexed = false;
    /// Once indexed, every entry whose listener is set, by listener.
    std::unordered_multimap<Listener*, SEntry*> m_Index;
};

} // namespace Orvex::Core
