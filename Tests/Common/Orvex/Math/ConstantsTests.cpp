/*
 * Checks constant values and the objects that compute a constant from others: a function applied
 * to a constant, and two constants joined by a function of two variables. The composed objects
 * either own their members or borrow them, as the last constructor argument says, and the count of
 * living test lines shows what was deleted. Reading from a stream can fail in part: the call then
 * returns false, yet the object stays usable, with neutral members in place of those it could not
 * read.
 */
#include "ItemsLambda.h"
#include "SharedFunctions.h"
#include "TestLine.h"

#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Math {
namespace {

using Serialization::CMemDataObject;
using Testing::CItemsWriter;
using Testing::CTestLine;
using Testing::SharedDifference;

/// A member item of the type given whose content holds no item.
CItemsWriter EmptyMember(const char* typeId)
{
    // The writer keeps only the pointer to the type id, so the string has to live until the stream
    // has run the writer. The ids passed in this file are static.
    return CItemsWriter([typeId](Serialization::IWriteDataStream& stream) {
        const bool isNullWritten = stream.Write("isNull", false);
        const bool typeWritten = stream.Write("type", typeId);
        // The inner writer stores nothing and still reports success, so the member has a content
        // entry that is empty. Failure then shows up on reading, not here.
        return isNullWritten && typeWritten && stream.Write("content", CItemsWriter([](auto&) { return true; }));
    });
}

const char* const UnknownTypeId = "{00000000-0000-0000-0000-000000000000}";

// Arguments must not influence the result, and a failed read must not change it.
TEST(Constants, SingleValuesIgnoreTheirArgumentsAndKeepTheirValueWhenNothingIsStored)
{
    CConstant constant(2.5f);
    CConstantFunction curve(-1.0f);
    CConstantBinaryFunction surface(4.0f);
    EXPECT_EQ(2.5f, constant.GetValue());
    EXPECT_EQ(-1.0f, curve.Evaluate(-100.0f));
    EXPECT_EQ(-1.0f, curve.Evaluate(1e30f));
    EXPECT_EQ(-1.0f, curve.GetValue());
    EXPECT_EQ(4.0f, surface.Evaluate(3.0f, -7.0f));

    CMemDataObject stream;
    ASSERT_TRUE(constant.Serialize(stream));
    // The curve reads what the plain constant wrote, so the stored item has to keep the same form
    // in both classes.
    EXPECT_TRUE(curve.DeSerialize(stream)) << "all three store the same item";
    EXPECT_EQ(2.5f, curve.Evaluate(0.0f));

    CMemDataObject empty;
    surface.SetValue(8.0f);
    // Unlike the composed constants below, a single value has no fallback: the read reports
    // failure and the 8 set before stays.
    EXPECT_FALSE(surface.DeSerialize(empty));
    EXPECT_EQ(8.0f, surface.Evaluate(0.0f, 0.0f));
}

TEST(ConstantComposition, AppliesTheFunctionToTheValueAndOwnsWhatItIsGiven)
{
    const int aliveBefore = CTestLine::GetAlive();
    {
        // The final 1 hands both members over to the composition. The value is 2 * 3 + 1 = 7.
        const CConstantComposition owning(new CTestLine(2.0f, 1.0f), new CConstant(3.0f), 1);
        EXPECT_EQ(7.0f, owning.GetValue());
        EXPECT_EQ(aliveBefore + 1, CTestLine::GetAlive());
    }
    EXPECT_EQ(aliveBefore, CTestLine::GetAlive()) << "the owned function went with the composition";

    const CTestLine line(-1.0f, 0.0f);
    const CConstant constant(5.0f);
    // The final 0 means borrowed: line and constant live on the stack, and deleting them would be
    // an error.
    auto borrowing = std::make_unique<CConstantComposition>(&line, &constant, 0);
    const std::unique_ptr<IConstant> clone(borrowing->Clone());
    EXPECT_EQ(aliveBefore + 2, CTestLine::GetAlive()) << "the clone owns a copy of the borrowed function";
    // The clone is evaluated only after its source is gone, so it cannot lean on it. The two lines
    // alive are the local one and the clone's copy.
    borrowing.reset();
    EXPECT_EQ(-5.0f, clone->GetValue());
    EXPECT_EQ(aliveBefore + 2, CTestLine::GetAlive()) << "borrowed members stay with their owner";
}

TEST(ConstantComposition, MembersThatCannotBeReadBecomeIdentityAndZero)
{
    const int aliveBefore = CTestLine::GetAlive();
    CConstantComposition composition(new CTestLine(2.0f, 1.0f), new CConstant(3.0f), 1);

    CMemDataObject withoutFunction;
    const CConstant four(4.0f);
    ASSERT_TRUE(WriteFunctionMember<IConstant>(withoutFunction, "constFunction", &four));
    // A missing function makes the read return false, but the constant that was read is still
    // taken over. Callers must not take false to mean that nothing changed.
    EXPECT_FALSE(composition.DeSerialize(withoutFunction));
    EXPECT_EQ(aliveBefore, CTestLine::GetAlive()) << "the owned function was replaced and deleted";
    EXPECT_EQ(4.0f, composition.GetValue()) << "identity of the constant read";

    const std::unique_ptr<IConstant> clone(composition.Clone());
    EXPECT_EQ(4.0f, clone->GetValue());

    CMemDataObject unknownConstant;
    const CTestLine line(1.0f, 6.0f);
    ASSERT_TRUE(WriteFunctionMember<IFunction>(unknownConstant, "function", &line));
    // The function is readable this time and the constant is not, so the line is evaluated at 0: 1
    // * 0 + 6 = 6.
    ASSERT_TRUE(unknownConstant.Write("constFunction", EmptyMember(UnknownTypeId)));
    EXPECT_FALSE(composition.DeSerialize(unknownConstant));
    EXPECT_EQ(6.0f, composition.GetValue()) << "the function read, applied to a constant 0";

    // A function of two variables, and a line whose content cannot be read
    // (the line made for it is deleted again), are no functions to apply.
    const int aliveWithLine = CTestLine::GetAlive();
    // The first pass deletes the line from the previous read, which lowers the count by one. The
    // second pass creates a line and has to delete it when its content fails, so the count stays
    // the same.
    for (const char* typeId : {TBinaryFunction<&FunctionsLibrary::Average>::TypeId, CTestLine::TypeId})
    {
        CMemDataObject unusableFunction;
        ASSERT_TRUE(unusableFunction.Write("function", EmptyMember(typeId)));
        ASSERT_TRUE(WriteFunctionMember<IConstant>(unusableFunction, "constFunction", &four));
        EXPECT_FALSE(composition.DeSerialize(unusableFunction)) << typeId;
        EXPECT_EQ(4.0f, composition.GetValue()) << typeId;
        EXPECT_EQ(aliveWithLine - 1, CTestLine::GetAlive()) << "only the line read before went";
    }

    // The composition borrowed the shared identity before this read: it must be
    // alive and untouched.
    EXPECT_EQ(3.0f, TFunction<&FunctionsLibrary::Identity>::GetInstance()->Evaluate(3.0f));
}

TEST(ConstantsCombination, JoinsTheFirstOperandAsTheFirstArgument)
{
    // The difference is a shared object, so an owning combination gets a clone of it. With a final
    // 0, as below, the shared object itself can be passed.
    const CConstantsCombination twoMinusThree(new CConstant(2.0f), new CConstant(3.0f), SharedDifference->Clone(),
                                              1);
    EXPECT_EQ(-1.0f, twoMinusThree.GetValue());

    const CConstant two(2.0f);
    const CConstant three(3.0f);
    auto threeMinusTwo = std::make_unique<CConstantsCombination>(&three, &two, SharedDifference, 0);
    // A difference depends on the order of its operands, so swapped arguments would give -1 here.
    EXPECT_EQ(1.0f, threeMinusTwo->GetValue());
    const std::unique_ptr<IConstant> clone(threeMinusTwo->Clone());
    threeMinusTwo.reset();
    EXPECT_EQ(1.0f, clone->GetValue()) << "the clone owns copies of the borrowed members";
}

TEST(ConstantsCombination, ReadingReplacesMissingMembersByZeroAndAverage)
{
    const CConstant two(2.0f);
    const CConstant six(6.0f);
    CConstantsCombination combination(&two, &six, SharedDifference, 0);

    CMemDataObject empty;
    // Before this read the combination was 2 - 6 = -4. Nothing of that remains: all three members
    // are replaced, although the read returns false.
    EXPECT_FALSE(combination.DeSerialize(empty));
    EXPECT_EQ(0.0f, combination.GetValue()) << "the average of two constants 0";
    EXPECT_EQ(2.0f, two.GetValue()) << "borrowed members are left to their owner";

    CMemDataObject onlyOperands;
    ASSERT_TRUE(WriteFunctionMember<IConstant>(onlyOperands, "func1", &two));
    ASSERT_TRUE(WriteFunctionMember<IConstant>(onlyOperands, "func2", &six));
    // Both operands are read but the joining function is missing, so the average steps in: (2 + 6)
    // / 2 = 4.
    EXPECT_FALSE(combination.DeSerialize(onlyOperands));
    EXPECT_EQ(4.0f, combination.GetValue()) << "the operands read, averaged";
}

} // namespace
} // namespace Orvex::Math
