/*
 * Checks an object that finds interface pointers by identifier string. Each pointer comes in a
 * heap-allocated holder that decides whether the target is deleted with it. AddInterface takes the
 * holder over whether it accepts it or not, and destruction counters show when each target goes.
 */
#include "Orvex/Core/Runtime/DynamicObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orvex::Core::TOwnership;
using Orvex::Runtime::CDynamicObject;

// The two identifiers differ only in their last digit, so a lookup that compared less than the
// whole string would mix them up.
const char* const ParamId = "{1A2B3C4D-0000-4c00-8000-00000000000A}";
const char* const StringId = "{1A2B3C4D-0000-4c00-8000-00000000000B}";

/// Counts its own destructions, so a test sees which holder deleted what.
class CCountedObject
{
public:
    explicit CCountedObject(int* destroyed) : m_Destroyed(destroyed) {}
    ~CCountedObject() { ++*m_Destroyed; }

private:
    // Points to a counter of the test, which must outlive the object because the destructor writes
    // through it.
    int* m_Destroyed;
};

// The holder is allocated with new because the CDynamicObject that receives it deletes it, and the
// target with it.
TOwnership<CCountedObject>* Owned(CCountedObject* object)
{
    return new TOwnership<CCountedObject>(object, TOwnership<CCountedObject>::Owned);
}

// Here only the holder is deleted later, so the target may be a local variable of the test.
TOwnership<CCountedObject>* Borrowed(CCountedObject* object)
{
    return new TOwnership<CCountedObject>(object, TOwnership<CCountedObject>::Borrowed);
}

TEST(DynamicObjectTests, InterfacesAreFoundByExactIdentifier)
{
    int destroyed = 0;
    CCountedObject param(&destroyed);
    CDynamicObject object;
    ASSERT_TRUE(object.AddInterface(Borrowed(&param), ParamId));

    EXPECT_EQ(object.GetInterface(ParamId), &param);
    EXPECT_EQ(static_cast<const CDynamicObject&>(object).GetConstInterface(ParamId), &param);
    EXPECT_EQ(object.GetInterface(StringId), nullptr);
    EXPECT_EQ(object.GetConstInterface(StringId), nullptr);
    // Only the case of one letter differs, 4C00 for 4c00, and that is enough for no match.
    EXPECT_EQ(object.GetInterface("{1A2B3C4D-0000-4C00-8000-00000000000A}"), nullptr);
    EXPECT_EQ(object.GetInterface(nullptr), nullptr);
}

TEST(DynamicObjectTests, DuplicateIdentifierIsRefusedAndItsHolderDeletedAtOnce)
{
    int firstDestroyed = 0;
    int rejectedDestroyed = 0;
    auto* first = new CCountedObject(&firstDestroyed);
    auto* rejected = new CCountedObject(&rejectedDestroyed);
    {
        CDynamicObject object;
        ASSERT_TRUE(object.AddInterface(Owned(first), ParamId));
        EXPECT_FALSE(object.AddInterface(Owned(rejected), ParamId));

        // The refused target is already deleted at this point, so rejected must not be used any
        // more.
        EXPECT_EQ(rejectedDestroyed, 1);
        EXPECT_EQ(firstDestroyed, 0);
        EXPECT_EQ(object.GetInterface(ParamId), first);
    }
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(rejectedDestroyed, 1);
}

TEST(DynamicObjectTests, DestructorFreesOwnedObjectsAndLeavesBorrowedOnes)
{
    int ownedDestroyed = 0;
    int borrowedDestroyed = 0;
    CCountedObject borrowed(&borrowedDestroyed);
    {
        CDynamicObject object;
        ASSERT_TRUE(object.AddInterface(Owned(new CCountedObject(&ownedDestroyed)), ParamId));
        ASSERT_TRUE(object.AddInterface(Borrowed(&borrowed), StringId));
        // A null holder is refused and leaves nothing registered under its identifier.
        EXPECT_FALSE(object.AddInterface(nullptr, "{unused}"));
        EXPECT_EQ(object.GetInterface("{unused}"), nullptr);
    }
    EXPECT_EQ(ownedDestroyed, 1);
    EXPECT_EQ(borrowedDestroyed, 0);
}

TEST(DynamicObjectTests, TypeInfoNamesTheClass)
{
    CDynamicObject first;
    CDynamicObject second;
    const Orvex::Runtime::IRTTypeInfo* info = first.GetTypeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetName(), "CDynamicObject");
    EXPECT_STREQ(info->GetTypeId(), "{333790A5-1B99-4191-9302-B44A3503D4E4}");
    // Both objects return the same type information, not equal copies.
    EXPECT_EQ(second.GetTypeInfo(), info);
}

} // namespace
