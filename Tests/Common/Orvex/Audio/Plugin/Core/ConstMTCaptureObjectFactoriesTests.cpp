/*
 * Checks a collection that pairs each described output with a factory holding a private copy of
 * its value. The copy is taken when the collection is built, under a lock that may be shared with
 * the owner, and each CreateValue call hands out a new object from it. The tests change the
 * sources afterwards, hold the lock from another thread, and leave values out.
 */
#include "Orvex/Audio/Plugin/Core/ConstMTCaptureObjectFactories.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Orvex::Audio::Plugin::TConstMTCaptureObjectFactories;
using Orvex::Containers::TPointersValueVector;
using Orvex::Containers::TValueVector;
using Orvex::Core::CCharString;
using Orvex::CoreUtilities::TDynamicCollection;
using Orvex::DataModel::Objects::CCurveInfo;
using Orvex::DataModel::Objects::CStringInfo;
using Orvex::DataModel::Objects::IConstCurveInfo;
using Orvex::DataModel::Objects::IConstStringInfo;
using Orvex::Math::CConstantFunction;
using Orvex::Math::IFunction;
using Orvex::Tests::CThreadedCall;

namespace {

using CCurveInfos = TDynamicCollection<CCurveInfo, IConstCurveInfo>;
using CStringInfos = TDynamicCollection<CStringInfo, IConstStringInfo>;
using CCurveFactories = TConstMTCaptureObjectFactories<const IFunction&, IConstCurveInfo>;
using CStringFactories = TConstMTCaptureObjectFactories<const char*, IConstStringInfo>;

} // namespace

TEST(ConstMTCaptureObjectFactoriesTests, EachEntryCopiesItsOutputAtConstructionAndSharesTheLock)
{
    CCurveInfos infos;
    infos.GetVector().SetSize(2, true);
    infos.GetVector()[0].SetName("Gain");
    infos.GetVector()[1].SetName("Phase");
    CConstantFunction gain(1.5f);
    CConstantFunction phase(-0.5f);
    TPointersValueVector<IFunction> values;
    values.GetPointers().SetSize(2, true);
    values.SetValue(0, gain);
    values.SetValue(1, phase);
    Orvex::System::CCriticalSection lock;

    CCurveFactories factories(infos, values, &lock);
    ASSERT_EQ(factories.GetCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // The description is shared, not copied: the same address is expected, so the infos must
        // outlive the factories.
        EXPECT_EQ(&factories.Get(i).GetConstInfo(), &infos.Get(i));
        // The caller owns what CreateValue returns, hence the smart pointer around each result.
        std::unique_ptr<IFunction> copy(factories.Get(i).CreateValue());
        ASSERT_NE(copy, nullptr);
        EXPECT_FLOAT_EQ(copy->Evaluate(0.0f), values.GetValue(i).Evaluate(0.0f));
    }

    // Changes the source from 1.5 to 9 after construction; the factory must go on giving 1.5.
    gain.SetValue(9.0f);
    std::unique_ptr<IFunction> afterChange(factories.Get(0).CreateValue());
    EXPECT_FLOAT_EQ(afterChange->Evaluate(0.0f), 1.5f) << "later changes wait for the owner's sync";

    // This thread holds the lock while a second one asks entry 1 for its value. Entry 1 must wait
    // just as entry 0 would, which shows that the lock is not tied to one entry.
    lock.Lock();
    CThreadedCall reader([&factories] {
        std::unique_ptr<IFunction> copy(factories.Get(1).CreateValue());
        return copy != nullptr;
    });
    EXPECT_TRUE(reader.IsBlocked()) << "every entry shares the owner's lock";
    // Must be released before waiting for the reader, which could not finish otherwise.
    lock.Unlock();
    ASSERT_TRUE(reader.FinishesWithin());
    EXPECT_TRUE(reader.Result());
}

TEST(ConstMTCaptureObjectFactoriesTests, TextEntriesKeepTheirOwnCopies)
{
    CStringInfos infos;
    infos.GetVector().SetSize(1, true);
    TValueVector<const char*, CCharString> values;
    values.GetValues().SetSize(1, true);
    values.SetValue(0, "-3.0 dB");

    CStringFactories factories(infos, values, nullptr);
    values.SetValue(0, "changed");
    // Text comes back as a newly allocated character array, so it is held by the array form of the
    // pointer, which releases it with delete[].
    std::unique_ptr<char[]> text(factories.Get(0).CreateValue());
    EXPECT_STREQ(text.get(), "-3.0 dB");
}

TEST(ConstMTCaptureObjectFactoriesTests, NoOutputsOrMissingValuesGiveEmptyCollectionsOrEntries)
{
    CCurveInfos noInfos;
    TPointersValueVector<IFunction> noValues;
    CCurveFactories none(noInfos, noValues, nullptr);
    EXPECT_EQ(none.GetCount(), 0);

    // A filter that describes more curves than it gives values for leaves the
    // extra entries empty instead of reading past its values.
    CCurveInfos oneInfo;
    oneInfo.GetVector().SetSize(1, true);
    // One description and no values: the entry still exists, so indexes keep matching the infos,
    // but it gives null, which callers have to expect.
    CCurveFactories withoutValue(oneInfo, noValues, nullptr);
    ASSERT_EQ(withoutValue.GetCount(), 1);
    EXPECT_EQ(withoutValue.Get(0).CreateValue(), nullptr);
}
