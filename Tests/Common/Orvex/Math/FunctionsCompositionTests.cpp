/*
 * Checks chained functions: a composition that passes its input through numbered slots, and a
 * two-argument one that applies a function to the result of a binary function. Both are taken
 * through evaluation, cloning and a round trip through an in-memory stream. The last constructor
 * argument is 1 when the object deletes its members and 0 when it borrows them, and the live count
 * of CTestLine shows which of the two happened. The last test reads incomplete data, which must
 * report failure and still leave an object that evaluates, with shared defaults in place of what
 * is lacking.
 */
#include "ItemsLambda.h"
#include "SharedFunctions.h"
#include "TestLine.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Math {
namespace {

using Testing::CItemsWriter;
using Testing::CTestLine;
using Testing::SharedNegate;
using Testing::SharedSquare;
using Testing::SharedSum;

// A chain of borrowed functions, null marking an empty slot, and the value it must give at x.
struct SChainCase
{
    const char* name;
    std::vector<const IFunction*> slots;
    float x;
    float expected;
};

TEST(FunctionsComposition, AppliesSlotZeroFirstAndSkipsEmptySlots)
{
    // The two-function rows tell the order apart: 3 goes to 9 and then -9 when squared first, but
    // to -3 and then 9 when negated first. A chain with nothing to apply returns x.
    const std::vector<SChainCase> cases = {
        {"no slots", {}, 3.0f, 3.0f},
        {"only empty slots", {nullptr, nullptr}, -2.0f, -2.0f},
        {"square then negate", {SharedSquare, SharedNegate}, 3.0f, -9.0f},
        {"negate then square", {SharedNegate, SharedSquare}, 3.0f, 9.0f},
        {"empty middle slot", {SharedSquare, nullptr, SharedNegate}, 3.0f, -9.0f},
    };
    for (const SChainCase& chainCase : cases)
    {
        // Borrows, because the slots hold shared instances that must outlive the composition. The
        // number of slots is settled here, before they are filled.
        CFunctionsComposition composition(static_cast<int>(chainCase.slots.size()), 0);
        for (size_t i = 0; i < chainCase.slots.size(); ++i)
            composition.SetFunction(static_cast<int>(i), chainCase.slots[i]);
        EXPECT_FLOAT_EQ(chainCase.expected, composition.Evaluate(chainCase.x)) << chainCase.name;
    }

    std::unique_ptr<IFunction> made(
        static_cast<IFunction*>(Runtime::CreateObject(CFunctionsComposition::TypeId, IFunction::InterfaceId)));
    ASSERT_NE(nullptr, made);
    EXPECT_FLOAT_EQ(-4.5f, made->Evaluate(-4.5f)) << "the registry's composition has no slots";
}

TEST(FunctionsComposition, ClonesAndStoresItsChain)
{
    const int alive = CTestLine::GetAlive();
    CFunctionsComposition composition(2, 1);
    composition.SetFunction(0, new CTestLine(2.0f, 1.0f));
    composition.SetFunction(1, SharedSquare->Clone());
    const std::unique_ptr<IFunction> clone(composition.Clone());
    // One line in the original and one in the clone; the square is no CTestLine and is not
    // counted.
    EXPECT_EQ(alive + 2, CTestLine::GetAlive());
    EXPECT_STREQ(CFunctionsComposition::TypeId, clone->GetTypeId());
    // (2 * 3 + 1) squared is 49. Squaring first would give 2 * 9 + 1 = 19.
    EXPECT_FLOAT_EQ(49.0f, clone->Evaluate(3.0f));

    Serialization::CMemDataObject stream;
    ASSERT_TRUE(composition.Serialize(stream));
    // Starts without slots, so the count of 2 checked below has to come from the stream.
    CFunctionsComposition read;
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(2, read.GetCount());
    EXPECT_FLOAT_EQ(49.0f, read.Evaluate(3.0f));
}

TEST(BinaryFunctionComposition, AppliesTheFunctionToTheBinaryFunction)
{
    std::unique_ptr<IBinaryFunction> made(static_cast<IBinaryFunction*>(
        Runtime::CreateObject(CBinaryFunctionComposition::TypeId, IBinaryFunction::InterfaceId)));
    ASSERT_NE(nullptr, made);
    EXPECT_FLOAT_EQ(1.5f, made->Evaluate(1.0f, 2.0f)) << "the registry's composition averages";

    const CBinaryFunctionComposition squaredSum(SharedSquare, SharedSum, 0);
    EXPECT_FLOAT_EQ(9.0f, squaredSum.Evaluate(1.0f, 2.0f));
    // Swapped arguments would give -2 here.
    const CBinaryFunctionComposition negatedX(SharedNegate, TBinaryFunction<&FunctionsLibrary::X>::GetInstance(), 0);
    EXPECT_FLOAT_EQ(-1.0f, negatedX.Evaluate(1.0f, 2.0f)) << "x and y keep their order";
}

TEST(BinaryFunctionComposition, RoundTripsAndClonesOwningBothMembers)
{
    const int alive = CTestLine::GetAlive();
    Serialization::CMemDataObject stream;
    std::unique_ptr<IBinaryFunction> clone;
    {
        const CBinaryFunctionComposition written(new CTestLine(2.0f, 1.0f), SharedSum->Clone(), 1);
        ASSERT_TRUE(written.Serialize(stream));
        // Taken inside the block so that the clone outlives its source. Outside, 2 * (1 + 2) + 1 =
        // 7 has to come from its own members.
        clone.reset(written.Clone());
    }
    EXPECT_FLOAT_EQ(7.0f, clone->Evaluate(1.0f, 2.0f));

    CTestLine borrowed;
    CBinaryFunctionComposition read(&borrowed, SharedSum, 0);
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_FLOAT_EQ(7.0f, read.Evaluate(1.0f, 2.0f));
    EXPECT_EQ(alive + 3, CTestLine::GetAlive()) << "the clone's, the borrowed one and the one read";
    // Takes one line along and leaves the borrowed one and the one that was read, so the reader
    // shares nothing with the clone.
    clone.reset();
    EXPECT_EQ(alive + 2, CTestLine::GetAlive());
}

TEST(BinaryFunctionComposition, AMemberThatCannotBeReadBecomesTheSharedDefaultBorrowed)
{
    const int alive = CTestLine::GetAlive();
    CTestLine line(1.0f, 1.0f);
    {
        Serialization::CMemDataObject onlyFunction;
        ASSERT_TRUE(onlyFunction.Write("function", Serialization::CTypeSerializer(&line)));
        CBinaryFunctionComposition read(new CTestLine(), SharedSum->Clone(), 1);
        EXPECT_FALSE(read.DeSerialize(onlyFunction));
        // The average 1.5 goes through the line x + 1 and gives 2.5. Had the old sum stayed, the
        // result would be 3 + 1 = 4.
        EXPECT_FLOAT_EQ(2.5f, read.Evaluate(1.0f, 2.0f)) << "the line of the average of 1 and 2";
        EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the old owned function went, the one read came";
    }
    EXPECT_EQ(alive + 1, CTestLine::GetAlive());

    CItemsWriter nullMember([](Serialization::IWriteDataStream& item) { return item.Write("isNull", true); });
    Serialization::CMemDataObject nullFunction;
    ASSERT_TRUE(nullFunction.Write("function", nullMember));
    ASSERT_TRUE(nullFunction.Write("binaryFunction", Serialization::CTypeSerializer(SharedSum)));
    {
        // The null function does not keep the second item from being read: the sum gives 3, where
        // the default average would give 1.5.
        CBinaryFunctionComposition read;
        EXPECT_FALSE(read.DeSerialize(nullFunction)) << "a composition cannot hold a null member";
        EXPECT_FLOAT_EQ(3.0f, read.Evaluate(1.0f, 2.0f)) << "identity of the sum";
        // Cloning has to work as well while one member is a borrowed default and the other was
        // read and is owned.
        const std::unique_ptr<IBinaryFunction> clone(read.Clone());
        EXPECT_FLOAT_EQ(3.0f, clone->Evaluate(1.0f, 2.0f));
    }
    // The average stood in for a member in the first block and the identity in the second. Both
    // must still answer once the compositions are destroyed, which shows that a borrowed default
    // is not deleted.
    EXPECT_FLOAT_EQ(1.5f, TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Evaluate(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(2.0f, TFunction<&FunctionsLibrary::Identity>::GetInstance()->Evaluate(2.0f));
}

} // namespace
} // namespace Orvex::Math
