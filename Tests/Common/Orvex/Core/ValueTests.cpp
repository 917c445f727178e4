/*
 * Tests a holder that stores a value and notifies its listeners from SetValue. Recorders subscribe
 * when built, read the value back at each notification and unsubscribe when destroyed, so what
 * they record shows both how often and how late listeners run. Plain values and texts notify on a
 * change, with texts copied and compared by content, while objects held by const reference are
 * cloned and notify on each set.
 */
#include "Orvex/Core/Value.h"

#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Orvex::Core;
using Orvex::Tests::CCountingListener;

namespace {

/// Records the value that each notification finds, to show that listeners run
/// after the new value is stored.
template <class T>
class CValueRecorder : public ICommand
{
public:
    // A recorder has to be declared after the value it watches: its destructor unsubscribes and
    // needs the value alive.
    explicit CValueRecorder(TValue<T>& value) : m_Value(value)
    {
        m_Value.GetValueChangedEventProvider().AddListener(this);
    }
    ~CValueRecorder() override { m_Value.GetValueChangedEventProvider().RemoveListener(this); }

    void Execute() override { seen.push_back(m_Value.GetValue()); }

    std::vector<T> seen;

private:
    TValue<T>& m_Value;
};

enum class EState
{
    Off,
    On,
    Hover
};

} // namespace

TEST(ValueTests, NotifiesOnlyWhenTheValueChanges)
{
    TValue<bool> flag(false);
    CValueRecorder<bool> flagSeen(flag);
    flag.SetValue(false);
    flag.SetValue(true);
    flag.SetValue(true);
    EXPECT_EQ(flagSeen.seen, (std::vector<bool>{true}));

    TValue<EState> state(EState::Off);
    CValueRecorder<EState> stateSeen(state);
    state.SetValue(EState::Hover);
    state.SetValue(EState::Hover);
    state.SetValue(EState::Off);
    EXPECT_EQ(stateSeen.seen, (std::vector<EState>{EState::Hover, EState::Off}));
    EXPECT_EQ(state.GetValue(), EState::Off);
}

template <class T>
class FloatingValueTests : public ::testing::Test
{
};
using FloatingTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FloatingValueTests, FloatingTypes);

// Ordered comparisons with NaN are false, so a change test made of < and > sees no change in
// either direction, while a plain != would see one on each set. The constructor does take NaN, and
// such a value then stays as it is.
TYPED_TEST(FloatingValueTests, NaNIsNeverStoredNorReplaced)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();

    TValue<T> value(T(1));
    CValueRecorder<T> seen(value);
    value.SetValue(nan);
    EXPECT_EQ(value.GetValue(), T(1));
    // Sets the value already stored; had the NaN got in, this would count as a change and be
    // recorded.
    value.SetValue(T(1));
    value.SetValue(T(2));
    EXPECT_EQ(seen.seen, (std::vector<T>{T(2)}));

    TValue<T> holdingNaN(nan);
    CValueRecorder<T> nanSeen(holdingNaN);
    holdingNaN.SetValue(T(3));
    EXPECT_TRUE(std::isnan(holdingNaN.GetValue()));
    EXPECT_TRUE(nanSeen.seen.empty());
}

namespace {

/// Copies the text each notification finds: the value frees its old copies.
class CTextRecorder : public ICommand
{
public:
    explicit CTextRecorder(TValue<const char*>& value) : m_Value(value)
    {
        m_Value.GetValueChangedEventProvider().AddListener(this);
    }
    ~CTextRecorder() override { m_Value.GetValueChangedEventProvider().RemoveListener(this); }

    void Execute() override
    {
        const char* text = m_Value.GetValue();
        // A std::string cannot be built from null, so a null text is recorded as a visible word.
        seen.push_back(text != nullptr ? text : "(null)");
    }

    std::vector<std::string> seen;

private:
    TValue<const char*>& m_Value;
};

} // namespace

TEST(ValueTests, TextIsCopiedAndComparedByContent)
{
    char text[] = "gain";
    TValue<const char*> value(text);
    CTextRecorder recorder(value);

    ASSERT_NE(value.GetValue(), nullptr);
    // Another address shows a copy, which the change to the source array then confirms.
    EXPECT_NE(value.GetValue(), text);
    text[0] = 'p';
    EXPECT_STREQ(value.GetValue(), "gain");

    const std::string sameText = "gain";
    value.SetValue(sameText.c_str());
    EXPECT_TRUE(recorder.seen.empty());

    // The argument points at "ain" inside the stored "gain", so the new copy must be made before
    // the old one is freed.
    value.SetValue(value.GetValue() + 1); // overlapping its own copy
    EXPECT_STREQ(value.GetValue(), "ain");

    value.SetValue(nullptr);
    EXPECT_EQ(value.GetValue(), nullptr);
    value.SetValue(nullptr);

    value.SetValue("pan");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"ain", "(null)", "pan"}));

    TValue<const char*> empty(nullptr);
    EXPECT_EQ(empty.GetValue(), nullptr);
}

namespace {

/// A minimal interface whose objects copy themselves, as the function objects do.
class IShape
{
public:
    virtual int GetSides() const = 0;
    // The caller owns the object returned.
    virtual IShape* Clone() const = 0;
    virtual ~IShape() = default;
};

class CShape : public IShape
{
public:
    explicit CShape(int sides) : m_Sides(sides) { ++alive; }
    // Clone comes through here, so copies have to be counted too or the destructor would take
    // alive below zero.
    CShape(const CShape& other) : IShape(), m_Sides(other.m_Sides) { ++alive; }
    ~CShape() override { --alive; }

    int GetSides() const override { return m_Sides; }
    IShape* Clone() const override { return new CShape(*this); }

    // How many shapes exist now, which shows a clone that is leaked or deleted twice.
    static inline int alive = 0;

private:
    int m_Sides;
};

} // namespace

TEST(ValueTests, FunctionValueKeepsItsOwnCloneAndNotifiesOnEverySet)
{
    {
        CShape triangle(3);
        TValue<const IShape&> value(triangle);
        CCountingListener listener;
        value.GetValueChangedEventProvider().AddListener(listener);
        EXPECT_NE(&value.GetValue(), &triangle);
        EXPECT_EQ(value.GetValue().GetSides(), 3);
        // The triangle and the value's clone of it.
        EXPECT_EQ(CShape::alive, 2);

        const IShape* firstClone = &value.GetValue();
        value.SetValue(triangle);
        EXPECT_EQ(listener.count, 1);
        // The old clone is gone and serves just as an address. The new one differs because it is
        // made while the old one still exists.
        EXPECT_NE(&value.GetValue(), firstClone);
        EXPECT_EQ(CShape::alive, 2);

        value.SetValue(value.GetValue()); // its own clone as the argument
        EXPECT_EQ(listener.count, 2);
        EXPECT_EQ(value.GetValue().GetSides(), 3);

        // The temporary dies at the end of this statement, so the next line reads the clone.
        value.SetValue(CShape(5));
        EXPECT_EQ(value.GetValue().GetSides(), 5);
        EXPECT_EQ(listener.count, 3);
        // The listener is declared after the value and so destroyed before it; it has to be
        // removed first.
        value.GetValueChangedEventProvider().RemoveListener(&listener);
    }
    EXPECT_EQ(CShape::alive, 0);
}
