/*
 * Checks that the interface identifiers keep their exact spelling and that an owning holder
 * clones, replaces and deletes objects correctly, which it follows through a counter raised by
 * each constructor of the test function and lowered by its destructor.
 */
#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/Math/Function.h"

#include <gtest/gtest.h>

namespace Orvex::Math {
namespace {

class CCountedFunction : public IFunction
{
public:
    explicit CCountedFunction(int* alive) : m_Alive(alive) { ++*m_Alive; }
    CCountedFunction(const CCountedFunction& other) : m_Alive(other.m_Alive) { ++*m_Alive; }
    ~CCountedFunction() override { --*m_Alive; }

    float Evaluate(float x) const override { return x; }
    IFunction* Clone() const override { return new CCountedFunction(*this); }
    const char* GetTypeId() const override { return nullptr; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
    int* m_Alive;
};

TEST(FunctionInterfaces, IdentifiersKeepTheirMixedCase)
{
    EXPECT_STREQ("{EC7456EE-AA8C-421c-B49E-3E5CA6519665}", IFunction::InterfaceId);
    EXPECT_STREQ("{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}", IBinaryFunction::InterfaceId);
    EXPECT_STREQ("{EAD44198-7EE3-4880-BC12-476597EF40AA}", IConstant::InterfaceId);
}

TEST(OwnershipWithClone, CopiesOwnTheirClonesAndBorrowedObjectsSurvive)
{
    int alive = 0;
    {
        CCountedFunction borrowed(&alive);
        // The flag 0 means borrowed: the object lives on the stack and must not be deleted by the
        // holder. A copy of the holder still owns a clone, hence the count of 2 below.
        Core::TOwnershipWithClone<const IFunction> holder(&borrowed, 0);
        {
            Core::TOwnershipWithClone<const IFunction> copy(holder);
            EXPECT_NE(copy.Get(), holder.Get());
            EXPECT_TRUE(copy.IsOwned());
            EXPECT_EQ(2, alive);
            // Self-assignment must neither lose the clone nor leave a second one behind.
            copy = copy;
            EXPECT_EQ(2, alive);
            copy.Reset(nullptr, 1);
            EXPECT_EQ(1, alive) << "replacing an owned object deletes it";
        }
        EXPECT_EQ(1, alive);
    }
    EXPECT_EQ(0, alive);
}

} // namespace
} // namespace Orvex::Math
