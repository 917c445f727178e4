/*
 * Checks aggregates that evaluate a list of function slots at one x and fold the results with a
 * two-argument library function, and a view that shows two function lists as one. The second
 * constructor argument says whether an aggregate deletes its functions (1) or borrows them (0).
 * Cloning and reading from a stream give aggregates that own their functions, and a failed read
 * leaves an owning one too. The tests follow this through the number of live CTestLine objects,
 * taken at their start.
 */
#include "ItemsLambda.h"
#include "NonFiniteValues.h"
#include "TestLine.h"

#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Math/ConstFunctionValuesMux.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex::Math {
namespace {

using Testing::CItemsReader;
using Testing::CItemsWriter;
using Testing::CTestLine;
using Testing::Infinity;

using CSum = TFunctionsOperation<&FunctionsLibrary::Sum>;
using CDifference = TFunctionsOperation<&FunctionsLibrary::Difference>;
using CProduct = TFunctionsOperation<&FunctionsLibrary::Product>;
using CDivision = TFunctionsOperation<&FunctionsLibrary::Division>;
using IAggregate = TNFunctionsAggregate<IFunction>;

// Makes an owning operation without slots. The result type is the common interface, so the
// instances for different C share one signature and a table row can hold a pointer to one.
template <class C>
IAggregate* NewOperation()
{
    return new C(0, 1);
}

/// An owning operation whose slots hold the constants given (empty for none).
std::unique_ptr<IAggregate> MakeOperation(IAggregate* (*make)(), const std::vector<std::optional<float>>& constants)
{
    std::unique_ptr<IAggregate> operation(make());
    // Must come before the slots are filled: SetFunction ignores an index without a slot, and the
    // new line would then have no owner.
    operation->SetCount(static_cast<int>(constants.size()));
    // A line of slope 0 gives its offset at whatever x, so the x used for evaluation does not
    // matter.
    for (size_t i = 0; i < constants.size(); ++i)
        if (constants[i])
            operation->SetFunction(static_cast<int>(i), new CTestLine(0.0f, *constants[i]));
    return operation;
}

// An operation, the contents of its slots and the value it must fold to.
struct SFoldCase
{
    const char* name;
    IAggregate* (*make)();
    // An empty slot is not a constant 0: {2, empty, 3} multiplies to 6, whereas {2, 0, 3} would
    // give 0.
    std::vector<std::optional<float>> constants;
    float expected;
};

// The first slot starts the result and counts as 0 when empty, while later empty slots are left
// out: {empty, 5, 2} under a difference gives 0 - 5 - 2 = -7. Folding from the left makes {12, 3,
// 2} under a division (12 / 3) / 2 = 2; from the right it would be 12 / (3 / 2) = 8. Without slots
// the result is 0, for a product and a division too.
TEST(FunctionsOperation, FoldsTheSlotsFromTheLeftSkippingEmptyOnes)
{
    const std::vector<SFoldCase> cases = {
        {"empty sum", &NewOperation<CSum>, {}, 0.0f},
        {"empty product", &NewOperation<CProduct>, {}, 0.0f},
        {"empty division", &NewOperation<CDivision>, {}, 0.0f},
        {"single function", &NewOperation<CDivision>, {4.0f}, 4.0f},
        {"sum", &NewOperation<CSum>, {1.0f, 2.0f, 4.0f}, 7.0f},
        {"product", &NewOperation<CProduct>, {2.0f, 3.0f}, 6.0f},
        {"difference", &NewOperation<CDifference>, {2.0f, 3.0f}, -1.0f},
        {"division", &NewOperation<CDivision>, {2.0f, 3.0f}, 2.0f / 3.0f},
        {"division left to right", &NewOperation<CDivision>, {12.0f, 3.0f, 2.0f}, 2.0f},
        {"empty first slot counts as 0", &NewOperation<CDifference>, {std::nullopt, 5.0f, 2.0f}, -7.0f},
        {"empty first slot of a product", &NewOperation<CProduct>, {std::nullopt, 5.0f}, 0.0f},
        {"empty later slot skipped", &NewOperation<CProduct>, {2.0f, std::nullopt, 3.0f}, 6.0f},
        {"zero divisor", &NewOperation<CDivision>, {2.0f, 0.0f}, Infinity},
    };
    for (const SFoldCase& foldCase : cases)
    {
        const std::unique_ptr<IAggregate> operation = MakeOperation(foldCase.make, foldCase.constants);
        EXPECT_FLOAT_EQ(foldCase.expected, operation->Evaluate(1.5f)) << foldCase.name;
    }
}

TEST(FunctionsAggregate, OwningSlotsDeleteWhatTheyDropAndBorrowingSlotsDeleteNothing)
{
    const int alive = CTestLine::GetAlive();
    {
        CSum owning(3, 1);
        for (int i = 0; i < 3; ++i)
            owning.SetFunction(i, new CTestLine(0.0f, 1.0f));
        owning.SetCount(1);
        EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "shrinking deletes the dropped functions";
        // Growing keeps slot 0 with its function, so the sum stays 1.
        owning.SetCount(3);
        EXPECT_EQ(3, owning.GetCount());
        EXPECT_FLOAT_EQ(1.0f, owning.Evaluate(0.0f)) << "new slots are empty";
        owning.SetFunction(0, new CTestLine(0.0f, 5.0f));
        EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "a replaced function is deleted";
        // Lives on the stack, so an owning aggregate that accepted it would later delete an object
        // that did not come from new.
        CTestLine outside;
        owning.SetFunction(3, &outside);
        EXPECT_FLOAT_EQ(5.0f, owning.Evaluate(0.0f)) << "an index past the slots changes nothing";
    }
    EXPECT_EQ(alive, CTestLine::GetAlive());

    CTestLine first(0.0f, 1.0f);
    CTestLine second(0.0f, 2.0f);
    {
        CSum borrowing(2, 0);
        borrowing.SetFunction(0, &first);
        borrowing.SetFunction(1, &second);
        // Replaces the second line and puts the first into both slots. An aggregate that deleted
        // what it drops would destroy stack objects here and in the shrinking that follows.
        borrowing.SetFunction(1, &first);
        borrowing.SetCount(1);
        EXPECT_FLOAT_EQ(1.0f, borrowing.Evaluate(0.0f));
    }
    EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "borrowed functions outlive the aggregate";
}

TEST(FunctionsAggregate, CloneOwnsCopiesOfBorrowedFunctions)
{
    const int alive = CTestLine::GetAlive();
    std::unique_ptr<IFunction> clone;
    {
        CTestLine line(2.0f, 1.0f);
        CProduct product(3, 0);
        product.SetFunction(0, &line);
        // Slot 1 is left empty on purpose; the clone has to keep it as a slot. The identity is the
        // shared instance, borrowed like the line.
        product.SetFunction(2, TFunction<&FunctionsLibrary::Identity>::GetInstance());
        clone.reset(product.Clone());
        // The line and its copy; the copied identity is no CTestLine.
        EXPECT_EQ(alive + 2, CTestLine::GetAlive());
    }
    EXPECT_STREQ(CProduct::TypeId, clone->GetTypeId());
    EXPECT_FLOAT_EQ(5.0f * 2.0f, clone->Evaluate(2.0f)) << "the clone evaluates after its source is gone";
    // The clone was held as a plain function, so the aggregate interface has to be recovered
    // first. The reference form of dynamic_cast throws if the clone is of another kind. The count
    // of 3 below includes the empty slot.
    std::unique_ptr<IAggregate> copy(dynamic_cast<const IAggregate&>(*clone).CloneAggregate());
    EXPECT_EQ(3, copy->GetCount());
    copy.reset();
    clone.reset();
    EXPECT_EQ(alive, CTestLine::GetAlive());
    // Still there after three aggregates using the identity were destroyed, so the clones held
    // copies of it.
    EXPECT_FLOAT_EQ(4.0f, TFunction<&FunctionsLibrary::Identity>::GetInstance()->Evaluate(4.0f));
}

TEST(FunctionsAggregate, WritesEverySlotAndReadsThemBackOwned)
{
    const int alive = CTestLine::GetAlive();
    Serialization::CMemDataObject stream;
    {
        CDifference written(2, 1);
        written.SetFunction(0, new CTestLine(3.0f, 1.0f));
        ASSERT_TRUE(written.Serialize(stream));
    }

    // These start with the opposite of what is expected, so a value that was not read fails the
    // checks below.
    int count = -1;
    bool firstIsNull = true;
    bool secondIsNull = false;
    // Walks through the stored form: an object "functions" holding the slot count and one numbered
    // item per slot. An empty slot is written as a null item instead of being left out, so
    // positions survive the round trip.
    CItemsReader layout([&](const Serialization::IReadDataStream& functions) {
        CItemsReader first([&](const Serialization::IReadDataStream& item) {
            // Reading text yields an array the caller must release with delete[]. Starting from
            // null keeps that release valid when the read does not happen.
            char* type = nullptr;
            const bool read = item.Read("isNull", firstIsNull) && item.Read("type", type);
            EXPECT_STREQ(CTestLine::TypeId, type);
            delete[] type;
            return read;
        });
        CItemsReader second(
            [&](const Serialization::IReadDataStream& item) { return item.Read("isNull", secondIsNull); });
        return functions.Read("itemCount", count) && functions.Read("item0", first) &&
               functions.Read("item1", second);
    });
    ASSERT_TRUE(stream.Read("functions", layout));
    EXPECT_EQ(2, count);
    EXPECT_FALSE(firstIsNull);
    EXPECT_TRUE(secondIsNull);

    CTestLine borrowed;
    // Has one slot and borrows, so the read must change the number of slots as well as the
    // ownership.
    CDifference read(1, 0);
    read.SetFunction(0, &borrowed);
    ASSERT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the borrowed function stays, the stored one is created";
    EXPECT_EQ(2, read.GetCount());
    EXPECT_FLOAT_EQ(7.0f, read.Evaluate(2.0f)) << "3 * 2 + 1, the empty second slot skipped";
    // Emptying the slots deletes the line that was read, although the aggregate was constructed as
    // a borrowing one.
    read.SetCount(0);
    EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "what was read is owned";
}

TEST(FunctionsAggregate, AFailedReadDeletesWhatItCreatedAndLeavesAnEmptyOwningAggregate)
{
    const int alive = CTestLine::GetAlive();
    CTestLine line(1.0f, 1.0f);
    // Complete in form, with a flag, a type and a content, but with a type that cannot be created.
    CItemsWriter unknownType([](Serialization::IWriteDataStream& item) {
        CItemsWriter empty([](Serialization::IWriteDataStream&) { return true; });
        return item.Write("isNull", false) && item.Write("type", "{00000000-0000-0000-0000-000000000000}") &&
               item.Write("content", empty);
    });
    // The good item comes first, so reading fails at a point where one function already exists and
    // has to be deleted again.
    CItemsWriter functions([&](Serialization::IWriteDataStream& items) {
        return items.Write("itemCount", 2) && items.Write("item0", Serialization::CTypeSerializer(&line)) &&
               items.Write("item1", unknownType);
    });
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(stream.Write("functions", functions));

    // Borrows the line, which must survive the failed read: it is the one object in the count
    // below.
    CSum sum(1, 0);
    sum.SetFunction(0, &line);
    EXPECT_FALSE(sum.DeSerialize(stream));
    EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "the function read for item0 is gone again";
    EXPECT_EQ(0, sum.GetCount());
    EXPECT_FLOAT_EQ(0.0f, sum.Evaluate(3.0f));

    // Probes the ownership: had the aggregate gone on borrowing, the new line would outlive the
    // shrinking and the count would be one higher.
    sum.SetCount(1);
    sum.SetFunction(0, new CTestLine());
    sum.SetCount(0);
    EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "the aggregate owns after a failed read";

    Serialization::CMemDataObject empty;
    EXPECT_FALSE(sum.DeSerialize(empty)) << "a missing \"functions\" item";
    EXPECT_EQ(0, sum.GetCount());
}

/// A fixed list of functions, borrowed.
class CFunctionList : public virtual Containers::IConstValueVector<const IFunction&>
{
public:
    // Takes over the pointers but not the functions, which must outlive the list.
    explicit CFunctionList(std::vector<const IFunction*> functions) : m_Functions(std::move(functions)) {}

    int GetCount() const override { return static_cast<int>(m_Functions.size()); }
    // The index must lie between 0 and GetCount() - 1, since the vector access does not check it.
    const IFunction& GetValue(int index) const override { return *m_Functions[static_cast<size_t>(index)]; }

private:
    std::vector<const IFunction*> m_Functions;
};

TEST(ConstFunctionValuesMux, ShowsTheFirstVectorThenTheSecond)
{
    const CTestLine a(0.0f, 1.0f), b(0.0f, 2.0f), c(0.0f, 3.0f), d(0.0f, 4.0f), e(0.0f, 5.0f);
    const CFunctionList first({&a, &b});
    const CFunctionList second({&c, &d, &e});
    CConstFunctionValuesMux mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    // Addresses are compared because the view must hand out the listed functions themselves, not
    // copies.
    EXPECT_EQ(&b, &mux.GetValue(1));
    // Index 2 is the first one past the two functions of the first list, so it becomes index 0 of
    // the second.
    EXPECT_EQ(&c, &mux.GetValue(2));
    EXPECT_EQ(&e, &mux.GetValue(4));

    // After the swap the boundary lies at 3, the length of the list now in front, so index 3 shows
    // the first function of the other list.
    mux.SetVectors(&second, &first);
    EXPECT_EQ(&a, &mux.GetValue(3));
}

} // namespace
} // namespace Orvex::Math
