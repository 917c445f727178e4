/*
 * Checks functions that hand their input to two member functions and merge the two results with a
 * third, two-argument member, in a one-variable and a two-variable form. The tests take such
 * objects through direct evaluation, creation by type id, cloning, and writing to and reading from
 * an in-memory stream. The last constructor argument decides ownership: with 0 the members are
 * borrowed, with 1 the object deletes them. Ownership is observed through the number of live
 * CTestLine objects, so that number is taken before a test creates its first line and later counts
 * are compared with it.
 */
#include "ItemsLambda.h"
#include "SharedFunctions.h"
#include "TestLine.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Math {
namespace {

using Testing::CItemsWriter;
using Testing::CTestLine;
using Testing::SharedDifference;
using Testing::SharedDivision;
using Testing::SharedNegate;
using Testing::SharedSquare;
using Testing::SharedX;
using Testing::SharedY;

TEST(FunctionsCombination, CombinesFunc1AndFunc2InThatOrder)
{
    EXPECT_FLOAT_EQ(12.0f, CFunctionsCombination(SharedSquare, SharedNegate, SharedDifference, 0).Evaluate(3.0f))
        << "9 - (-3)";
    // Swapping the first two members gives -3 - 9 = -12, so mixing them up cannot go unnoticed.
    EXPECT_FLOAT_EQ(-12.0f, CFunctionsCombination(SharedNegate, SharedSquare, SharedDifference, 0).Evaluate(3.0f));
    EXPECT_FLOAT_EQ(2.0f, CBinaryFunctionsCombination(SharedX, SharedY, SharedDivision, 0).Evaluate(6.0f, 3.0f));
    EXPECT_FLOAT_EQ(0.5f, CBinaryFunctionsCombination(SharedX, SharedY, SharedDivision, 0).Evaluate(3.0f, 6.0f));

    // The cast must name the interface whose id is requested, because static_cast checks nothing
    // at run time.
    std::unique_ptr<IFunction> function(
        static_cast<IFunction*>(Runtime::CreateObject(CFunctionsCombination::TypeId, IFunction::InterfaceId)));
    ASSERT_NE(nullptr, function);
    EXPECT_FLOAT_EQ(-2.5f, function->Evaluate(-2.5f)) << "the average of x and x";
    std::unique_ptr<IBinaryFunction> binary(static_cast<IBinaryFunction*>(
        Runtime::CreateObject(CBinaryFunctionsCombination::TypeId, IBinaryFunction::InterfaceId)));
    ASSERT_NE(nullptr, binary);
    EXPECT_FLOAT_EQ(1.5f, binary->Evaluate(1.0f, 2.0f));

    // Cloned before both originals are deleted, so the evaluation below would touch freed memory
    // if the clone still pointed into them.
    const std::unique_ptr<IBinaryFunction> binaryClone(binary->Clone());
    binary.reset();
    function.reset();
    EXPECT_FLOAT_EQ(1.5f, binaryClone->Evaluate(1.0f, 2.0f)) << "the clone owns copies of the shared defaults";
    EXPECT_FLOAT_EQ(2.0f, TFunction<&FunctionsLibrary::Identity>::GetInstance()->Evaluate(2.0f));
}

TEST(FunctionsCombination, CloneOwnsCopiesOfAllThreeMembers)
{
    const int alive = CTestLine::GetAlive();
    std::unique_ptr<IFunction> clone;
    {
        const CTestLine line(2.0f, 0.0f);
        // The one line serves as both func1 and func2. The clone copies it once per member, so two
        // copies and the original make the three counted below.
        const CFunctionsCombination borrowing(&line, &line, SharedDifference, 0);
        clone.reset(borrowing.Clone());
        EXPECT_EQ(alive + 3, CTestLine::GetAlive());
    }
    EXPECT_STREQ(CFunctionsCombination::TypeId, clone->GetTypeId());
    // The line is gone by now: 2 * 5 - 2 * 5 = 0 comes from the copies.
    EXPECT_FLOAT_EQ(0.0f, clone->Evaluate(5.0f));
    clone.reset();
    EXPECT_EQ(alive, CTestLine::GetAlive());
}

TEST(FunctionsCombination, RoundTripsAndReadingOverBorrowedMembersLeavesThemAlone)
{
    const int alive = CTestLine::GetAlive();
    Serialization::CMemDataObject stream;
    {
        // With ownership on, the shared functions must be cloned first, or the destructor would
        // delete the shared instances.
        const CFunctionsCombination written(new CTestLine(2.0f, 1.0f), SharedSquare->Clone(),
                                            SharedDifference->Clone(), 1);
        ASSERT_TRUE(written.Serialize(stream));
    }
    EXPECT_EQ(alive, CTestLine::GetAlive());

    const CTestLine first(1.0f, 0.0f), second(0.0f, 1.0f);
    {
        // Starts with a division, so the -2 below also shows that the combining member was
        // replaced: 2 * 3 + 1 = 7 less 3 * 3 = 9. A division would give 7 / 9.
        CFunctionsCombination read(&first, &second, SharedDivision, 0);
        ASSERT_TRUE(read.DeSerialize(stream));
        EXPECT_FLOAT_EQ(7.0f - 9.0f, read.Evaluate(3.0f));
        EXPECT_EQ(alive + 3, CTestLine::GetAlive()) << "both borrowed members and the one read";
    }
    EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the combination owns what it read";
}

TEST(FunctionsCombination, MembersThatCannotBeReadBecomeOwnedDefaults)
{
    const int alive = CTestLine::GetAlive();
    const CTestLine line(2.0f, 0.0f);
    CItemsWriter nullMember([](Serialization::IWriteDataStream& item) { return item.Write("isNull", true); });
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(stream.Write("func1", Serialization::CTypeSerializer(&line)));
    ASSERT_TRUE(stream.Write("combineFunction", nullMember));
    {
        CFunctionsCombination read(new CTestLine(), new CTestLine(), SharedDifference->Clone(), 1);
        EXPECT_FALSE(read.DeSerialize(stream)) << "\"func2\" is missing and \"combineFunction\" null";
        EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the owned members went, func1 was read";
        EXPECT_FLOAT_EQ((6.0f + 3.0f) * 0.5f, read.Evaluate(3.0f)) << "the average of func1(x) and x";
    }
    EXPECT_EQ(alive + 1, CTestLine::GetAlive());

    Serialization::CMemDataObject empty;
    // Both averages of 2 and 4 are 3, and so is the average of 3 and 3. The members set here would
    // have given 2 - 2 = 0.
    CBinaryFunctionsCombination binary(SharedX, SharedX, SharedDifference, 0);
    EXPECT_FALSE(binary.DeSerialize(empty));
    EXPECT_FLOAT_EQ(3.0f, binary.Evaluate(2.0f, 4.0f)) << "three averages of x and y";
}

} // namespace
} // namespace Orvex::Math
