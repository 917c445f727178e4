/*
 * Checks the proxies that stand in for a curve or a surface and forward to a target that can be
 * exchanged. Most tests read the number of living CTestLine objects first and compare it after
 * each step, which shows who deletes a target and when. The flag given with a target decides this:
 * 1 hands it over to the proxy, 0 only lends it. The last test writes proxies to a stream, reads
 * them back and makes some reads fail.
 */
#include "TestLine.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionProxy.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Math {
namespace {

using Testing::CTestLine;

TEST(FunctionProxy, WithoutTargetPassesThroughOrAverages)
{
    const CFunctionProxy curve(nullptr, 1);
    EXPECT_FLOAT_EQ(5.0f, curve.Evaluate(5.0f));
    const CBinaryFunctionProxy surface(nullptr, 1);
    EXPECT_FLOAT_EQ(1.5f, surface.Evaluate(1.0f, 2.0f));

    // The cast names the same interface as the identifier passed to the factory, and the object
    // made is owned here.
    std::unique_ptr<IFunction> made(
        static_cast<IFunction*>(Runtime::CreateObject(CFunctionProxy::TypeId, IFunction::InterfaceId)));
    ASSERT_NE(nullptr, made);
    EXPECT_FLOAT_EQ(-3.0f, made->Evaluate(-3.0f));
    std::unique_ptr<IBinaryFunction> madeBinary(static_cast<IBinaryFunction*>(
        Runtime::CreateObject(CBinaryFunctionProxy::TypeId, IBinaryFunction::InterfaceId)));
    ASSERT_NE(nullptr, madeBinary);
    EXPECT_FLOAT_EQ(0.0f, madeBinary->Evaluate(3.0f, -3.0f));
}

TEST(FunctionProxy, ReplacingTheTargetDeletesTheOwnedOne)
{
    const int alive = CTestLine::GetAlive();
    CFunctionProxy proxy;
    proxy.SetTarget(new CTestLine(2.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(6.0f, proxy.Evaluate(3.0f));
    const std::unique_ptr<IFunction> clone(proxy.Clone());

    proxy.SetTarget(new CTestLine(0.0f, 1.0f), 1);
    // The two are the new target and the clone's own copy of the first one.
    EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the first target went, the clone keeps its own";
    EXPECT_FLOAT_EQ(1.0f, proxy.Evaluate(3.0f));
    EXPECT_FLOAT_EQ(6.0f, clone->Evaluate(3.0f)) << "a clone does not follow the proxy";

    proxy.SetTarget(nullptr, 1);
    EXPECT_EQ(alive + 1, CTestLine::GetAlive());
    EXPECT_FLOAT_EQ(3.0f, proxy.Evaluate(3.0f)) << "a null target is the shared identity";
}

TEST(FunctionProxy, ProxiesOfOneNameShareATargetOwnedOnce)
{
    const int alive = CTestLine::GetAlive();
    {
        CFunctionProxy first;
        CFunctionProxy second;
        const CTestLine bound(3.0f, 0.0f);
        IFunction* const shared = bound.Clone();
        first.SetTarget(shared, 1);
        // Only the first proxy owns the target. With 1 here as well it would be deleted twice.
        // Locals are destroyed in reverse order, so the borrowing proxy goes before the owner.
        second.SetTarget(shared, 0);
        EXPECT_FLOAT_EQ(6.0f, first.Evaluate(2.0f));
        EXPECT_FLOAT_EQ(6.0f, second.Evaluate(2.0f));
        // The two are "bound" itself and the one clone that both proxies use.
        EXPECT_EQ(alive + 2, CTestLine::GetAlive());
    }
    EXPECT_EQ(alive, CTestLine::GetAlive());
}

TEST(FunctionProxy, RoundTripsItsTargetAndFallsBackToTheDefault)
{
    const int alive = CTestLine::GetAlive();
    Serialization::CMemDataObject stream;
    {
        const CFunctionProxy written(new CTestLine(0.0f, 2.0f), 1);
        ASSERT_TRUE(written.Serialize(stream));
    }
    {
        CFunctionProxy read;
        ASSERT_TRUE(read.DeSerialize(stream));
        EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "the proxy owns a new target";
        EXPECT_FLOAT_EQ(2.0f, read.Evaluate(7.0f));

        Serialization::CMemDataObject empty;
        // A failed read does not keep the old target: it is deleted, and the proxy passes its
        // argument through again.
        EXPECT_FALSE(read.DeSerialize(empty));
        EXPECT_EQ(alive, CTestLine::GetAlive());
        EXPECT_FLOAT_EQ(7.0f, read.Evaluate(7.0f));

        // The failed read left only the default, so a new target is set for the next failure to
        // remove.
        read.SetTarget(new CTestLine(0.0f, 2.0f), 1);
        Serialization::CMemDataObject binaryTarget;
        ASSERT_TRUE(
            WriteFunctionMember(binaryTarget, "value", TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance()));
        EXPECT_FALSE(read.DeSerialize(binaryTarget)) << "a function of two variables is no curve";
        EXPECT_EQ(alive, CTestLine::GetAlive());
        EXPECT_FLOAT_EQ(7.0f, read.Evaluate(7.0f));
    }

    Serialization::CMemDataObject binaryStream;
    // The library instance is shared and therefore lent with 0. The last line of the test uses it
    // again after the proxies have been written and read.
    const CBinaryFunctionProxy writtenBinary(TBinaryFunction<&FunctionsLibrary::Product>::GetInstance(), 0);
    ASSERT_TRUE(writtenBinary.Serialize(binaryStream));
    CBinaryFunctionProxy readBinary;
    ASSERT_TRUE(readBinary.DeSerialize(binaryStream));
    EXPECT_FLOAT_EQ(6.0f, readBinary.Evaluate(2.0f, 3.0f));
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(readBinary.DeSerialize(empty));
    // After the failed read the surface averages again, (2 + 3) / 2 = 2.5, instead of giving the
    // product 6.
    EXPECT_FLOAT_EQ(2.5f, readBinary.Evaluate(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(6.0f, TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()->Evaluate(2.0f, 3.0f));
}

} // namespace
} // namespace Orvex::Math
