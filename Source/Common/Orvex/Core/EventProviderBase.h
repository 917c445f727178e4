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
/// its own: entries are indexed by listener, so that adding and removing cost
/// the same whatever the length of the list.
///
/// Ownership: listeners are never owned, called after removal or deleted by the
/// list, except by RemoveListener with the delete flag.
/// Thread: one at a time (the caller's lock, if any, covers the whole walk).
/// Real-time safe: notifying is (it never allocates); adding is not (allocates
/// one entry and its index node), and removing frees them.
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

    /// Appends an entry for `listener`, also when it is already registered; it is
    /// then called once per entry. A null listener is ignored.
    void AddListener(Listener* listener) override
    {
        assert(listener != nullptr);
        if (listener == nullptr)
            return;
        SEntry* entry = new SEntry{listener, false, m_Last, nullptr};
        m_Index.emplace(listener, entry);
        if (m_Last != nullptr)
            m_Last->next = entry;
        else
            m_First = entry;
        m_Last = entry;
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
        const auto entries = m_Index.equal_range(listener);
        for (auto indexed = entries.first; indexed != entries.second; ++indexed)
        {
            SEntry* entry = indexed->second;
            if (entry->busy)
                entry->listener = nullptr;
            else
                Unlink(entry);
        }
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

    void Unlink(SEntry* entry) const
    {
        (entry->previous != nullptr ? entry->previous->next : m_First) = entry->next;
        (entry->next != nullptr ? entry->next->previous : m_Last) = entry->previous;
        delete entry;
    }

    // Notifying is a const operation of the provider; the walk's bookkeeping
    // (busy flags and deferred unlinking) is not part of its observable state.
    mutable SEntry* m_First = nullptr;
    mutable SEntry* m_Last = nullptr;
    /// Every entry whose listener is set, by listener.
    std::unordered_multimap<Listener*, SEntry*> m_Index;
};

} // namespace Orvex::Core
