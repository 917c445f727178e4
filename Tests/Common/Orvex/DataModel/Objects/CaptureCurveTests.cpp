/*
 * Checks that curve and surface objects evaluate a function they hold, and who is responsible for
 * that function's lifetime. SetValue stores a clone, so the caller keeps its own object, whereas
 * the const curve's constructor takes a raw pointer and a flag that says whether the curve deletes
 * it. The event log gathers one letter per notification, and Take hands out the letters since the
 * previous Take.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Support/Core/EventLog.h"
#include "Support/DataModel/Tracked.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::TTracked;

namespace {

using CTrackedFunction = TTracked<CConstantFunction>;

} // namespace

TEST(CaptureCurveTests, NewObjectsPresentTheirDefaultFunctions)
{
    CCaptureCurve curve;
    EXPECT_EQ(curve.GetValue().Evaluate(0.3f), 0.3f) << "identity";
    EXPECT_FALSE(curve.IsCaptured());
    EXPECT_STREQ(curve.GetConstInfo().GetName(), "");
    EXPECT_EQ(&curve.GetConstInfo(), &curve.GetInfo());

    CCaptureSurface surface;
    EXPECT_EQ(surface.GetValue().Evaluate(0.2f, 0.6f), 0.4f) << "average";
    EXPECT_STREQ(surface.GetConstInfo().GetComment(), "");

    // A null function makes the curve evaluate as the identity, so 2.0 comes back as 2.0.
    const CConstCaptureCurve constCurve(nullptr, false);
    EXPECT_EQ(constCurve.GetValue().Evaluate(2.0f), 2.0f);
}

TEST(CaptureCurveTests, SetValueHoldsAClonedFunctionAndAlwaysNotifies)
{
    CCaptureCurve curve;
    CEventLog log;
    log.Watch(curve.GetValueChangedEventProvider(), 'V');

    auto function = std::make_unique<CConstantFunction>(0.5f);
    curve.SetValue(*function);
    EXPECT_NE(&curve.GetValue(), function.get());
    function.reset();
    EXPECT_EQ(curve.GetValue().Evaluate(9.0f), 0.5f) << "the caller's function may go at once";

    curve.SetValue(CConstantFunction(0.5f));
    EXPECT_EQ(log.Take(), "VV") << "equal functions notify too";

    // Writing the object's own function back replaces it by a clone of itself.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(curve.GetValue().Evaluate(9.0f), 0.5f);

    CCaptureSurface surface;
    CEventLog surfaceLog;
    surfaceLog.Watch(surface.GetValueChangedEventProvider(), 'V');
    // The temporary is gone after this statement, so the 0.25 read below has to come from the
    // surface's own clone.
    surface.SetValue(Orvex::Math::CConstantBinaryFunction(0.25f));
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(surfaceLog.Take(), "VV");
    EXPECT_EQ(surface.GetValue().Evaluate(1.0f, 2.0f), 0.25f);
}

TEST(CaptureCurveTests, DeletesOnlyAnOwnedFunction)
{
    bool ownedDestroyed = false;
    bool borrowedDestroyed = false;
    // Lives outside the inner block so that it outlasts the curve that borrows it; its flag is
    // read while it still exists.
    CTrackedFunction borrowed(borrowedDestroyed, 1.0f);
    {
        CConstCaptureCurve owning(new CTrackedFunction(ownedDestroyed, 2.0f), true);
        CConstCaptureCurve borrowing(&borrowed, false);
        EXPECT_EQ(owning.GetValue().Evaluate(0.0f), 2.0f);
        // A borrowed function is exposed under its own address, not cloned as SetValue would do.
        EXPECT_EQ(&borrowing.GetValue(), &borrowed);
    }
    EXPECT_TRUE(ownedDestroyed);
    EXPECT_FALSE(borrowedDestroyed);
}
