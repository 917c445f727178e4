/*
 * Checks that CLockedObjectList owns the adapters entered in it: DestroyAll and the list's
 * destructor detach and then delete each one, while Remove hands the pointer back undeleted. The
 * adapters write their detach and deletion into a shared event log, so a test can compare the
 * exact order. Some of them change the list from inside these calls, which the list has to survive
 * during its own walk. The last test counts deletions while several threads add and remove at
 * once.
 */
#include "Orvex/Core/System/LockedObjectList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orvex::System::CLockedObjectList;

using CEvents = std::vector<std::string>;

/// Records its detach and its deletion; like the widget adapters, it can take
/// itself out of the list from Detach or from its destructor.
class CRecordingAdapter : public Orvex::GUI::IObjectAdapter
{
public:
    enum ERemoval
    {
        NoRemoval,
        RemoveInDetach,
        RemoveInDestructor
    };

    // The list may stay null only with NoRemoval, as the other modes call Remove through it
    // without a check.
    CRecordingAdapter(std::string name, CEvents* events, CLockedObjectList* list = nullptr,
                      ERemoval removal = NoRemoval)
        : m_Name(std::move(name)), m_Events(events), m_List(list), m_Removal(removal)
    {
    }

    ~CRecordingAdapter() override
    {
        // Runs while the adapter is being deleted, so the list must accept a Remove for an entry
        // it is just destroying.
        if (m_Removal == RemoveInDestructor)
            m_List->Remove(this);
        m_Events->push_back("delete " + m_Name);
    }

    void Detach() override
    {
        // Taking itself out here must not cost the adapter its deletion: the test expects "detach
        // b" to be followed by "delete b".
        if (m_Removal == RemoveInDetach)
            m_List->Remove(this);
        m_Events->push_back("detach " + m_Name);
    }

private:
    std::string m_Name;
    CEvents* m_Events;
    CLockedObjectList* m_List;
    ERemoval m_Removal;
};

TEST(LockedObjectListTests, DestroyAllDetachesThenDeletesEachAdapterInOrder)
{
    CEvents events;
    CLockedObjectList list;
    // Destroying an empty list does nothing; the same is checked again below once the list has
    // been emptied.
    list.DestroyAll();
    EXPECT_TRUE(events.empty());

    list.Add(new CRecordingAdapter("a", &events));
    list.Add(new CRecordingAdapter("b", &events, &list, CRecordingAdapter::RemoveInDetach));
    list.Add(new CRecordingAdapter("c", &events, &list, CRecordingAdapter::RemoveInDestructor));
    list.DestroyAll();
    // Each adapter is deleted before the next one is detached, in the order of Add, whichever way
    // it removes itself.
    EXPECT_EQ(events, (CEvents{"detach a", "delete a", "detach b", "delete b", "detach c", "delete c"}));

    events.clear();
    list.DestroyAll();
    EXPECT_TRUE(events.empty());
}

TEST(LockedObjectListTests, RemoveTakesOutEveryEntryOfThePointerWithoutDeletingIt)
{
    CEvents events;
    CRecordingAdapter* twice = new CRecordingAdapter("twice", &events);
    CLockedObjectList list;
    list.Add(twice);
    list.Add(new CRecordingAdapter("other", &events));
    list.Add(twice);
    // One call drops both entries of the pointer, the first and the third, and leaves "other" in
    // place.
    list.Remove(twice);
    list.DestroyAll();
    EXPECT_EQ(events, (CEvents{"detach other", "delete other"}));

    events.clear();
    // After Remove the caller owns the adapter again and has to delete it.
    delete twice;
    EXPECT_EQ(events, CEvents{"delete twice"});
}

TEST(LockedObjectListTests, AdapterAddedTwiceIsDestroyedOnce)
{
    CEvents events;
    CLockedObjectList list;
    CRecordingAdapter* twice = new CRecordingAdapter("twice", &events);
    list.Add(twice);
    // A null entry is tolerated: it causes no event and does not disturb its neighbours.
    list.Add(nullptr);
    list.Add(twice);
    // Two entries with the same pointer must lead to one detach and one deletion; a second round
    // would touch freed memory.
    list.DestroyAll();
    EXPECT_EQ(events, (CEvents{"detach twice", "delete twice"}));
}

/// Enters a further adapter in the list while it is being detached.
class CSpawningAdapter : public Orvex::GUI::IObjectAdapter
{
public:
    CSpawningAdapter(CEvents* events, CLockedObjectList* list) : m_Events(events), m_List(list) {}
    ~CSpawningAdapter() override { m_Events->push_back("delete spawner"); }
    void Detach() override
    {
        // Calls Add from within the list's own walk, so the list has to pick up entries that
        // arrive while it is being emptied.
        m_List->Add(new CRecordingAdapter("spawned", m_Events));
        m_Events->push_back("detach spawner");
    }

private:
    CEvents* m_Events;
    CLockedObjectList* m_List;
};

TEST(LockedObjectListTests, DestructorDestroysAdaptersStillListedIncludingOnesAddedMeanwhile)
{
    // Declared outside the inner scope because the adapters still write to it while the list is
    // destroyed.
    CEvents events;
    {
        CLockedObjectList list;
        list.Add(new CSpawningAdapter(&events, &list));
        list.Add(new CRecordingAdapter("last", &events, &list, CRecordingAdapter::RemoveInDestructor));
    }
    // The spawned adapter was appended behind "last", so it is handled at the end, but still
    // before the destructor returns.
    EXPECT_EQ(events, (CEvents{"detach spawner", "delete spawner", "detach last", "delete last", "detach spawned",
                               "delete spawned"}));
}

/// Counts its deletions across threads.
class CCountingAdapter : public Orvex::GUI::IObjectAdapter
{
public:
    explicit CCountingAdapter(std::atomic<int>* deleted) : m_Deleted(deleted) {}
    ~CCountingAdapter() override { ++*m_Deleted; }
    void Detach() override {}

private:
    std::atomic<int>* m_Deleted;
};

TEST(LockedObjectListTests, AddAndRemoveFromSeveralThreadsKeepTheListConsistent)
{
    constexpr int threadCount = 4;
    constexpr int perThread = 500;
    std::atomic<int> deleted{0};
    // Declared after the counter, so the counter still exists if the list has to delete adapters
    // in its destructor.
    CLockedObjectList list;

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < perThread; ++i)
            {
                auto* adapter = new CCountingAdapter(&deleted);
                list.Add(adapter);
                if (i % 2 == 0)
                {
                    // The entry has to leave the list before the adapter is deleted, otherwise
                    // DestroyAll would later reach a dangling pointer.
                    list.Remove(adapter);
                    delete adapter;
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    // Each of the 4 threads deletes its 250 adapters with an even index, which makes 1000. The
    // other 1000 are still listed, and DestroyAll brings the total to 2000.
    EXPECT_EQ(deleted.load(), threadCount * perThread / 2);
    list.DestroyAll();
    EXPECT_EQ(deleted.load(), threadCount * perThread);
}

} // namespace
