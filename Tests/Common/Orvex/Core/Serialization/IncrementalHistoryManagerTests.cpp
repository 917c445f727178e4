/*
 * Drives an undo history over a small document with one value at the top and one in a nested
 * object. Saving records the document's present state as a step, while undo and redo write a
 * neighbouring step back into the document. Two counters listen to the history's events, which
 * fire when undo or redo becomes possible or impossible and not at each move. Other tests cover
 * the limit on steps, rewriting the current step, and the values that steps share.
 */
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Serialization/IncrementalHistoryManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Serialization {
namespace {

/// The nested object of the watched state.
class CBand : public virtual ISerializable
{
public:
    explicit CBand(float& q) : m_Q(q) {}
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("q", m_Q); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("q", m_Q); }

private:
    // Refers to a float owned by the caller, so reading the band writes straight into that
    // variable, which must outlive the band.
    float& m_Q;
};

/// The watched state: a value at the top and one inside a nested object.
class CDocument : public virtual ISerializable
{
public:
    int value = 0;
    float nestedValue = 0.f;

    bool Serialize(IWriteDataStream& stream) const override
    {
        // Serialize is const, but a band needs a reference to a changeable float, so it gets a
        // local copy.
        float q = nestedValue;
        bool written = stream.Write("value", value);
        // The call stands before "&& written", so the band is still written when the value before
        // it failed.
        written = stream.Write("band", CBand(q)) && written;
        return written;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        // Bound to the member itself, unlike in Serialize, so that the number read lands in the
        // document.
        CBand band(nestedValue);
        bool read = stream.Read("value", value);
        read = stream.Read("band", band) && read;
        return read;
    }
};

/// Counts the calls of a listener.
class CCounter
{
public:
    int GetCount() const { return m_Count; }
    void Count() { ++m_Count; }

private:
    int m_Count = 0;
};

/// Counts the notifications of one event while it lives.
class CEventCounter : public CCounter
{
public:
    explicit CEventCounter(Core::IEventProvider& provider) : m_Provider(provider)
    {
        m_Provider.AddListener(&m_Listener);
    }
    // The provider was given the address of m_Listener, so the listener has to be removed before
    // that member is destroyed.
    ~CEventCounter() { m_Provider.RemoveListener(&m_Listener); }

private:
    Core::IEventProvider& m_Provider;
    Core::TCommand<CCounter> m_Listener{this, &CCounter::Count};
};

class IncrementalHistoryManagerTest : public ::testing::Test
{
protected:
    /// Sets the document and records a step.
    void Record(int value, float nestedValue = 0.f)
    {
        document.value = value;
        document.nestedValue = nestedValue;
        history.SaveState();
    }

    // The order of these members matters. The history takes the document's address, and the
    // counters, declared last, are destroyed first, so they can still remove their listeners from
    // a living history.
    CDocument document;
    CIncrementalHistoryManager history{&document};
    CEventCounter undoChanged{history.GetUndoChangedEventProvider()};
    CEventCounter redoChanged{history.GetRedoChangedEventProvider()};
};

TEST_F(IncrementalHistoryManagerTest, UnchangedStateIsNotRecorded)
{
    Record(1);
    history.SaveState();
    // The second save equals the first and adds nothing. A single step is the present state
    // itself, with nothing before it to go back to.
    EXPECT_EQ(1, history.GetStepsCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(0, undoChanged.GetCount());
    EXPECT_EQ(0, redoChanged.GetCount());
}

TEST_F(IncrementalHistoryManagerTest, UndoAndRedoMoveBetweenStepsAndNotifyTheChanges)
{
    Record(1, 0.1f);
    Record(2, 0.2f);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(1, undoChanged.GetCount());
    // Undo was possible already, so this step raises no event: undoChanged is still 1 below.
    Record(3, 0.2f);

    history.Undo();
    EXPECT_EQ(2, document.value);
    EXPECT_EQ(1, redoChanged.GetCount()); // redo became possible
    EXPECT_EQ(1, undoChanged.GetCount());
    history.Undo();
    EXPECT_EQ(1, document.value);
    EXPECT_EQ(0.1f, document.nestedValue);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(2, undoChanged.GetCount()); // undo became impossible
    EXPECT_EQ(1, redoChanged.GetCount());
    // At the first step a further undo changes nothing.
    history.Undo();
    EXPECT_EQ(1, document.value);

    history.Redo();
    EXPECT_EQ(2, document.value);
    EXPECT_EQ(0.2f, document.nestedValue);
    // The three changes are: possible after the second step, impossible after the undo to the
    // first, and possible again after this redo.
    EXPECT_EQ(3, undoChanged.GetCount());
    history.Redo();
    EXPECT_EQ(3, document.value);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(2, redoChanged.GetCount());
}

TEST_F(IncrementalHistoryManagerTest, NewStepAfterUndoDropsTheRedoSteps)
{
    Record(1);
    Record(2);
    Record(3);
    history.Undo();
    history.Undo();
    // The history stands at step 1, so steps 2 and 3 are dropped and 1 and 4 remain. Redo became
    // possible at the first undo and impossible here, which makes two notifications.
    Record(4);
    EXPECT_EQ(2, history.GetStepsCount());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(2, redoChanged.GetCount());
    history.Undo();
    EXPECT_EQ(1, document.value);
}

// With room for 128 steps, the 129th deletes the first: undo then ends at the
// second step.
TEST_F(IncrementalHistoryManagerTest, OldestStepIsDroppedBeyondTheMaximum)
{
    history.SetMaxStates(128);
    for (int step = 1; step <= 129; ++step)
        Record(step, static_cast<float>(step % 3));
    EXPECT_EQ(128, history.GetStepsCount());
    int undone = 0;
    while (history.CanUndo())
    {
        history.Undo();
        ++undone;
    }
    // One less than the 128 steps, since the oldest kept step cannot be undone. That step was
    // recorded with 2, and its nested value is 2 % 3 = 2.
    EXPECT_EQ(127, undone);
    EXPECT_EQ(2, document.value);
    EXPECT_EQ(2.f, document.nestedValue);
}

TEST_F(IncrementalHistoryManagerTest, LoweredMaximumDropsOneStepAtTheNextRecord)
{
    for (int step = 1; step <= 5; ++step)
        Record(step);
    // Setting a lower maximum removes nothing by itself.
    history.SetMaxStates(2);
    EXPECT_EQ(5, history.GetStepsCount());
    // The new step pushes out just one old step, so 5 + 1 - 1 leaves 5, still above the maximum of
    // 2.
    Record(6);
    EXPECT_EQ(5, history.GetStepsCount());
}

// Steps share the values that did not change, nested objects included. Once
// older steps are trimmed, the remaining ones must still read whole and still
// serve as the base of new steps.
TEST_F(IncrementalHistoryManagerTest, TrimmedStepsLeaveTheRemainingOnesWhole)
{
    history.SetMaxStates(2);
    // The nested value stays 1 throughout, so later steps share what the first one stored. Only
    // steps 3 and 4 are left after the loop.
    for (int step = 1; step <= 4; ++step)
        Record(step, 1.f);
    EXPECT_EQ(2, history.GetStepsCount());
    history.Undo();
    EXPECT_EQ(3, document.value);
    EXPECT_EQ(1.f, document.nestedValue); // stored by the first step, long trimmed

    Record(5, 5.f); // drops the redo step
    Record(6, 5.f); // trims the third step
    history.Undo();
    EXPECT_EQ(5, document.value);
    document.nestedValue = 50.f;
    // Step 6 was recorded on top of step 5 and shares its nested 5. Rewriting step 5 with 50 must
    // not reach step 6, which the redo and the undo below check from both sides.
    history.UpdateCurrentState();
    history.Redo();
    EXPECT_EQ(6, document.value);
    EXPECT_EQ(5.f, document.nestedValue);
    history.Undo();
    EXPECT_EQ(50.f, document.nestedValue);
}

TEST_F(IncrementalHistoryManagerTest, UpdateCurrentStateRewritesInPlaceOrRecordsAFirstStep)
{
    document.value = 1;
    // There is no current step to rewrite yet, so this records the first one.
    history.UpdateCurrentState();
    EXPECT_EQ(1, history.GetStepsCount());
    Record(2);
    document.value = 20;
    history.UpdateCurrentState();
    EXPECT_EQ(2, history.GetStepsCount());
    // The one event comes from recording the second step. Rewriting in place does not change
    // whether undo is possible.
    EXPECT_EQ(1, undoChanged.GetCount());
    // Moving away and back makes the history load the rewritten step, so the 20 below comes from
    // there and not from the assignment above.
    history.Undo();
    history.Redo();
    EXPECT_EQ(20, document.value);
}

TEST_F(IncrementalHistoryManagerTest, ClearAndDestructionNotifyTheEventsThatWereTrue)
{
    Record(1);
    Record(2);
    Record(3);
    history.Undo();
    // Undo and redo are both possible at this point, so clearing raises one event on each side,
    // the second for both counters.
    history.Clear();
    EXPECT_EQ(0, history.GetStepsCount());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(2, undoChanged.GetCount());
    EXPECT_EQ(2, redoChanged.GetCount());

    // The listeners outlive the history they listen to.
    CCounter undoCounter;
    CCounter redoCounter;
    Core::TCommand<CCounter> undoListener(&undoCounter, &CCounter::Count);
    Core::TCommand<CCounter> redoListener(&redoCounter, &CCounter::Count);
    auto owned = std::make_unique<CIncrementalHistoryManager>(&document);
    owned->GetUndoChangedEventProvider().AddListener(&undoListener);
    owned->GetRedoChangedEventProvider().AddListener(&redoListener);
    document.value = 10;
    owned->SaveState();
    document.value = 11;
    owned->SaveState();
    EXPECT_EQ(1, undoCounter.GetCount());
    // Undo was possible, so destruction notifies its end. Redo never was, and its counter stays at
    // 0.
    owned.reset();
    EXPECT_EQ(2, undoCounter.GetCount());
    EXPECT_EQ(0, redoCounter.GetCount());
}

// With no object to read from or write to, saving, updating, undo and redo must do nothing, and
// the history stays empty.
TEST(IncrementalHistoryManager, WithoutDataObjectOnlyClearActs)
{
    CIncrementalHistoryManager history(nullptr);
    history.SaveState();
    history.UpdateCurrentState();
    history.Undo();
    history.Redo();
    history.Clear();
    EXPECT_EQ(0, history.GetStepsCount());
    EXPECT_FALSE(history.CanUndo());
}

} // namespace
} // namespace Orvex::Serialization
