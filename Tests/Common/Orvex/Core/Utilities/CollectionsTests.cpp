/*
 * Tests two containers that store objects of a concrete class and hand them out through an
 * interface. The resizable one is checked for construction by count, independent copies and
 * growth, and the other for copying an array or default-constructing its items when given none.
 */
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

#include <gtest/gtest.h>

using namespace Orvex::Core;
using Orvex::CoreUtilities::TCollection;
using Orvex::CoreUtilities::TDynamicCollection;

namespace {

using CDirtyFlags = TDynamicCollection<CDirty, IDirty>;

// Setting a flag goes through the concrete class; the reference cast throws std::bad_cast if the
// element is of another type.
CDirty& Flag(CDirtyFlags& flags, int index)
{
    return dynamic_cast<CDirty&>(flags.Get(index));
}

class INamed
{
public:
    virtual int GetId() const = 0;
    virtual ~INamed() = default;
};

// Virtual inheritance rules out a static_cast from the interface down to this class, so a
// collection has to convert upwards or use dynamic_cast.
class CNamed : public virtual INamed
{
public:
    CNamed() = default;
    explicit CNamed(int id) : m_Id(id) {}
    int GetId() const override { return m_Id; }
    void SetId(int id) { m_Id = id; }

private:
    // Tells a default-constructed item from the ids the test hands out.
    int m_Id = -1;
};

} // namespace

TEST(DynamicCollectionTests, CountConstructorBuildsClearFlagsThatCopiesCarry)
{
    CDirtyFlags flags(3);
    ASSERT_EQ(flags.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(flags.Get(i).IsDirty());
    Flag(flags, 1).SetDirty();

    CDirtyFlags copy(flags);
    EXPECT_FALSE(copy.Get(0).IsDirty());
    EXPECT_TRUE(copy.Get(1).IsDirty());

    // The copy is independent of its source.
    copy.Get(1).ClearDirty();
    EXPECT_TRUE(flags.Get(1).IsDirty());

    CDirtyFlags assigned;
    EXPECT_EQ(assigned.GetCount(), 0);
    assigned = flags;
    ASSERT_EQ(assigned.GetCount(), 3);
    EXPECT_TRUE(assigned.Get(1).IsDirty());
}

TEST(DynamicCollectionTests, GrowingKeepsTheElementsAlreadyThere)
{
    CDirtyFlags flags(2);
    Flag(flags, 0).SetDirty();
    flags.GetVector().SetSize(40, false);
    ASSERT_EQ(flags.GetCount(), 40);
    EXPECT_TRUE(flags.Get(0).IsDirty());
    EXPECT_FALSE(flags.Get(1).IsDirty());
    EXPECT_FALSE(flags.Get(39).IsDirty());
}

TEST(CollectionTests, HoldsCopiesOfTheItemsOrDefaultObjects)
{
    CNamed items[] = {CNamed(4), CNamed(7)};
    TCollection<CNamed, INamed> collection(2, items);
    // Changes the source after the collection is built: Get(0) must still give 4, not 99.
    items[0].SetId(99);
    ASSERT_EQ(collection.GetCount(), 2);
    EXPECT_EQ(collection.Get(0).GetId(), 4);
    EXPECT_EQ(collection.Get(1).GetId(), 7);

    const TCollection<CNamed, INamed> defaults(2, nullptr);
    ASSERT_EQ(defaults.GetCount(), 2);
    EXPECT_EQ(defaults.Get(1).GetId(), -1);

    const TCollection<CNamed, INamed> empty(0, nullptr);
    EXPECT_EQ(empty.GetCount(), 0);
}
