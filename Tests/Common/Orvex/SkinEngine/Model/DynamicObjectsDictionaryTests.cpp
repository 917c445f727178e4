// The dictionary of a skin model's objects.
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"

#include "Common/Orvex/SkinEngine/Model/DictionaryIds.h"
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Support/DataModel/Tracked.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using CObject = Tests::TTracked<Runtime::CDynamicObject>;
using Entry = ISkinDynamicObjectsDictionary::Entry;

/// Writes "+id" for each added and "-id" for each removed entry, and runs an
/// optional action inside the notification.
class CEntryEvents
{
public:
    // Registers both commands at once, so only what happens to the dictionary from here on is
    // traced. The dictionary must outlive this object, because the destructor goes back to it.
    explicit CEntryEvents(ISkinDynamicObjectsDictionary& dictionary) : m_Dictionary(dictionary)
    {
        dictionary.GetAddedEventProvider().AddListener(m_Added);
        dictionary.GetRemovedEventProvider().AddListener(m_Removed);
    }
    // The commands are members that point back to this object, so they have to leave the providers
    // before they are destroyed. The tests declare the events after the dictionary, which makes
    // this run first.
    ~CEntryEvents()
    {
        m_Dictionary.GetAddedEventProvider().RemoveListener(&m_Added);
        m_Dictionary.GetRemovedEventProvider().RemoveListener(&m_Removed);
    }

    // Grows without separators in the order of the notifications: adding and then deleting "x"
    // gives "+x-x".
    std::string trace;
    std::function<void(Entry&)> onRemoved;
    std::function<void(Entry&)> onAdded;

private:
    void OnAdded(Entry& entry)
    {
        // The trace is extended before the action runs, so anything the action causes would show
        // up after this entry.
        trace += std::string("+") + entry.id;
        if (onAdded)
            onAdded(entry);
    }
    void OnRemoved(Entry& entry)
    {
        trace += std::string("-") + entry.id;
        if (onRemoved)
            onRemoved(entry);
    }

    ISkinDynamicObjectsDictionary& m_Dictionary;
    Core::TArgCommand<CEntryEvents, Entry&> m_Added{this, &CEntryEvents::OnAdded};
    Core::TArgCommand<CEntryEvents, Entry&> m_Removed{this, &CEntryEvents::OnRemoved};
};

// Passing true hands the object over even when Add fails: the second object is destroyed by the
// refused call, while the first keeps its place. The final trace "+x-x" also shows that the
// refusal notified nobody.
TEST(DynamicObjectsDictionary, ATakenIdentifierIsRefusedLoggedAndItsOwnedObjectDeleted)
{
    CoreUtilities::CMemMessageLog log;
    CDynamicObjectsDictionary dictionary(&log);
    CEntryEvents events(dictionary);
    bool aGone = false;
    bool bGone = false;
    auto* a = new CObject(aGone);

    // From here the dictionary owns the object; the pointer is kept only to compare it and is dead
    // after Delete.
    EXPECT_TRUE(dictionary.Add("x", a, true));
    EXPECT_FALSE(dictionary.Add("x", new CObject(bGone), true));
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(aGone);
    EXPECT_EQ(dictionary.Get("x"), a);
    EXPECT_EQ(Testing::LogLines(log),
              std::vector<std::string>{"E 'x' : this object identifier already exists, use another identifier."});
    EXPECT_EQ(dictionary.Get("X"), nullptr) << "identifiers are compared byte for byte";

    dictionary.Delete("x");
    EXPECT_TRUE(aGone);
    EXPECT_EQ(events.trace, "+x-x");
}

TEST(DynamicObjectsDictionary, RemovalHandsBackTheObjectAndDeletesOnlyOwnedOnes)
{
    CDynamicObjectsDictionary dictionary;
    CEntryEvents events(dictionary);
    bool borrowedGone = false;
    bool ownedGone = false;
    // Lives on the stack, so it must be added with false; an owned entry would be deleted.
    CObject borrowed(borrowedGone);
    dictionary.Add("borrowed", &borrowed, false);
    dictionary.Add("owned", new CObject(ownedGone), true);
    Runtime::IDynamicObject* seen = nullptr;
    // This runs for every removal. The check of seen has to stay before Remove("owned"), which
    // fires the listener again when "borrowed" is already gone and so sets seen to null.
    events.onRemoved = [&](Entry&) { seen = dictionary.Get("borrowed"); };

    dictionary.Delete("borrowed");
    EXPECT_EQ(seen, &borrowed) << "listeners run while the entry is still in";
    EXPECT_FALSE(borrowedGone);
    EXPECT_EQ(dictionary.Get("borrowed"), nullptr);

    // Starts at a value that is neither true nor false, so the 1 below proves that Remove wrote
    // the flag.
    int owned = -1;
    // Remove takes the entry out without deleting the object, and the flag tells the caller that
    // deleting it is now their duty; the unique_ptr takes that on.
    std::unique_ptr<Runtime::IDynamicObject> taken(dictionary.Remove("owned", &owned));
    EXPECT_EQ(owned, 1);
    EXPECT_FALSE(ownedGone) << "the caller owns it now";
    EXPECT_EQ(Testing::Ids(dictionary), std::vector<std::string>{});
    EXPECT_EQ(events.trace, "+borrowed+owned-borrowed-owned");
}

TEST(DynamicObjectsDictionary, NullArgumentsAreRefusedWithoutHarm)
{
    CDynamicObjectsDictionary dictionary;
    CEntryEvents events(dictionary);
    bool gone = false;
    CObject object(gone);
    dictionary.Add("x", &object, false);
    bool nullIdObjectGone = false;

    // Ownership passes here too, although there is no identifier to store the object under.
    EXPECT_FALSE(dictionary.Add(nullptr, new CObject(nullIdObjectGone), true));
    EXPECT_TRUE(nullIdObjectGone) << "refused like a taken identifier";
    EXPECT_FALSE(dictionary.Add("y", nullptr, true));
    // Without the flag the caller could not learn whether to delete the object, so the entry stays
    // in, as the next check shows.
    EXPECT_EQ(dictionary.Remove("x", nullptr), nullptr) << "without a place for the owned flag";
    EXPECT_EQ(dictionary.Get("x"), &object);
    EXPECT_EQ(dictionary.Remove(nullptr, nullptr), nullptr);
    dictionary.Delete(nullptr);
    EXPECT_EQ(dictionary.Get(nullptr), nullptr);
    // Only the first Add was announced; none of the refused calls reached a listener.
    EXPECT_EQ(events.trace, "+x");
}

TEST(DynamicObjectsDictionary, AListenerThatAddsAnEntryIsNotRunAgainForIt)
{
    CDynamicObjectsDictionary dictionary;
    CEntryEvents events(dictionary);
    bool gone = false;
    CObject first(gone);
    CObject second(gone);
    // Adds a second entry from inside the notification for the first. The test on the identifier
    // keeps the action from adding again if it were run for "second".
    events.onAdded = [&](Entry& entry) {
        if (std::string(entry.id) == "first")
            dictionary.Add("second", &second, false);
    };

    dictionary.Add("first", &first, false);
    // The nested entry is stored but not announced: the trace lacks "+second", yet both
    // identifiers are in the dictionary.
    EXPECT_EQ(events.trace, "+first");
    EXPECT_EQ(Testing::Ids(dictionary), (std::vector<std::string>{"first", "second"}));
}

TEST(DynamicObjectsDictionary, IteratorsWalkTheSameEntriesAndClearTellsNobody)
{
    CDynamicObjectsDictionary dictionary;
    bool aGone = false;
    bool bGone = false;
    CObject borrowed(aGone);
    dictionary.Add("a", &borrowed, false);
    dictionary.Add("b", new CObject(bGone), true);

    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.NewIdsIterator());
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(dictionary.NewIterator());
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> constObjects(dictionary.NewConstIterator());
    EXPECT_TRUE(ids->IsEnd() && objects->IsEnd() && constObjects->IsEnd()) << "new iterators stand past the end";
    int count = 0;
    // The three iterators advance in lockstep, and each object is compared by address with what
    // Get returns for the current identifier. This holds only while all of them walk in the same
    // order.
    for (ids->Begin(), objects->First(), constObjects->First(); !ids->IsEnd();
         ids->Next(), objects->Next(), constObjects->Next())
    {
        EXPECT_EQ(&objects->Get(), dictionary.Get(ids->GetValue()));
        EXPECT_EQ(&constObjects->Get(), dictionary.Get(ids->GetValue()));
        ++count;
    }
    EXPECT_EQ(count, 2);
    // The loop ends on the identifiers alone, so this checks that the other two ran out at the
    // same step.
    EXPECT_TRUE(objects->IsEnd() && constObjects->IsEnd());

    // Registered after both additions, so an empty trace means that Clear sent no removal
    // notification, even though it deleted the owned object and dropped the borrowed one.
    CEntryEvents events(dictionary);
    dictionary.Clear();
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(aGone);
    EXPECT_EQ(events.trace, "");
    EXPECT_EQ(dictionary.Get("a"), nullptr);
}

} // namespace
} // namespace Orvex::SkinEngine
