/*
 * Covers read-only parameters that calculate their value when asked: a curve at a position, a
 * surface at two positions, and a plain constant. The first two listen to their sources, pass on
 * each change, count as captured while any source is, and take their description from the value
 * axis of the curve or surface. When a source is taken away, they fall back to the default in that
 * description. They must also stop listening, or a later change of a source would call into a
 * destroyed object.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/DataModel/Objects/CaptureSurfaceValueParam.h"
#include "Orvex/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/DataModel/Objects/SquareFunction.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CEventLog;
using Orvex::Tests::SquareFunction;

namespace {

// The tests give each axis its own default and name, so that a fallback shows which axis was
// copied last.
CParamInfo DecibelAxis(float min, float max, float defaultValue, const char* name)
{
    return CParamInfo(IConstParamInfo::Continuous, min, max, defaultValue, name, "dB", nullptr, nullptr, false);
}

/// A position parameter from 0 to 1 at `value`.
class CPosition : public CCaptureParam
{
public:
    explicit CPosition(float value)
    {
        // The upper bound is set first, so that the value is written under the range 0 to 1.
        GetInfo().SetMax(1.0f);
        SetValue(value);
    }
};

/// A curve x² with a described y axis.
class CSquareCurve : public CCaptureCurve
{
public:
    CSquareCurve()
    {
        SetValue(*SquareFunction::GetInstance());
        GetInfo().SetYInfo(DecibelAxis(0.0f, 1.0f, 0.5f, "Level"));
    }
};

} // namespace

TEST(CaptureCurveValueParamTests, EvaluatesTheCurveAtThePositionAndFollowsBoth)
{
    CSquareCurve curve;
    CPosition x(0.25f);
    CCaptureCurveValueParam param(&curve, &x);
    // 0.25 squared is 0.0625.
    EXPECT_EQ(param.GetValue(), 0.0625f);
    EXPECT_STREQ(param.GetConstInfo().GetName(), "Level") << "the description is the curve's y axis";
    EXPECT_EQ(param.GetConstInfo().GetDefault(), 0.5f);

    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');
    x.SetValue(0.5f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(param.GetValue(), 0.25f);
    // The temporary function is gone after this line, so the curve needs a copy of its own for the
    // read below.
    curve.SetValue(Orvex::Math::CConstantFunction(0.75f));
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(param.GetValue(), 0.75f);

    // A change of the curve's description reaches this description.
    CEventLog infoLog;
    // Description events go to a separate log, so that the value log can prove that it stayed
    // empty.
    infoLog.Watch(param.GetInfo().GetInfoChangedEventProvider(), 'I');
    curve.GetInfo().SetYInfo(DecibelAxis(-6.0f, 6.0f, 2.0f, "Gain"));
    EXPECT_EQ(infoLog.Take(), "I");
    EXPECT_STREQ(param.GetConstInfo().GetName(), "Gain");
    EXPECT_EQ(log.Take(), "") << "a description change is no value change";

    // Detached, it reads the default of the axis copied last and hears nothing more.
    param.SetCurve(nullptr);
    // This is the default of "Gain", not the 0.5 of the first axis: the description is kept after
    // the curve has gone.
    EXPECT_EQ(param.GetValue(), 2.0f);
    curve.GetInfo().SetYInfo(DecibelAxis(0.0f, 1.0f, 0.0f, "Other"));
    curve.SetValue(Orvex::Math::CConstantFunction(0.1f));
    EXPECT_STREQ(param.GetConstInfo().GetName(), "Gain");
    EXPECT_EQ(log.Take(), "");
    // The position is still attached and its change still notifies, although the value is now the
    // fixed default.
    x.SetValue(0.1f);
    EXPECT_EQ(log.Take(), "V");

    param.SetCurve(&curve);
    param.SetXParam(nullptr);
    // Attaching the curve again copied the axis "Other", whose default is 0. The curve itself
    // would have given 0.1.
    EXPECT_EQ(param.GetValue(), 0.0f) << "without a position: the default";
    x.SetValue(0.2f);
    EXPECT_EQ(log.Take(), "");
}

TEST(CaptureCurveValueParamTests, IsCapturedWhileAnySourceIs)
{
    CSquareCurve curve;
    CPosition x(0.5f);
    CCaptureCurveValueParam param(&curve, &x);
    CEventLog log;
    log.Watch(param.GetCaptureEventProvider(), 'C');
    log.Watch(param.GetReleaseEventProvider(), 'R');

    // The curve's gesture lies inside that of the position, so the number of captured sources goes
    // 1, 2, 1, 0. Only the steps away from 0 and back to 0 send an event.
    x.Capture();
    EXPECT_TRUE(param.IsCaptured());
    curve.Capture();
    curve.Release();
    EXPECT_TRUE(param.IsCaptured());
    x.Release();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(log.Take(), "CR") << "capture at the first source, release at the last";
}

TEST(CaptureCurveValueParamTests, DisconnectAndDestructionStopListening)
{
    CSquareCurve curve;
    CPosition x(0.5f);
    {
        // The parameter lives in this inner scope, so that its sources outlive it and can be
        // changed after its destruction.
        CCaptureCurveValueParam param(&curve, &x);
        CEventLog log;
        log.Watch(param.GetValueChangedEventProvider(), 'V');
        log.Watch(param.GetCaptureEventProvider(), 'C');
        param.Disconnect();
        x.SetValue(0.1f);
        x.Capture();
        curve.SetValue(curve.GetValue());
        EXPECT_EQ(log.Take(), "");
        EXPECT_FALSE(param.IsCaptured());
        x.Release();
        // Both sources are attached again, so that the destructor has listeners to remove.
        param.SetCurve(&curve);
        param.SetXParam(&x);
    }
    // The destroyed parameter left no listener behind.
    x.SetValue(0.9f);
    x.Capture();
    curve.GetInfo().SetYInfo(DecibelAxis(0.0f, 2.0f, 1.0f, "Y"));
    curve.SetValue(curve.GetValue());
}

TEST(CaptureSurfaceValueParamTests, EvaluatesTheSurfaceAtBothPositions)
{
    CCaptureSurface surface;
    surface.GetInfo().SetZInfo(DecibelAxis(0.0f, 1.0f, 0.125f, "Mix"));
    CPosition x(0.25f);
    CPosition y(0.75f);
    CCaptureSurfaceValueParam param(&surface, &x, &y);
    EXPECT_EQ(param.GetValue(), 0.5f) << "the average of the positions";
    EXPECT_STREQ(param.GetConstInfo().GetName(), "Mix");

    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');
    log.Watch(param.GetCaptureEventProvider(), 'C');
    log.Watch(param.GetReleaseEventProvider(), 'R');
    x.SetValue(0.75f);
    y.SetValue(0.25f);
    // Writing the surface's own value still notifies. The result is 0.5 before and after, so the
    // third V follows the write and not a changed result.
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(log.Take(), "VVV");

    // The gestures overlap and do not end in the order they began, so it is the last release that
    // counts, whichever source sends it.
    y.Capture();
    surface.Capture();
    x.Capture();
    y.Release();
    surface.Release();
    EXPECT_TRUE(param.IsCaptured());
    x.Release();
    EXPECT_EQ(log.Take(), "CR");

    param.SetYParam(nullptr);
    // With one position missing, the surface is not evaluated at all, and the default of the z
    // axis is used.
    EXPECT_EQ(param.GetValue(), 0.125f);
    param.Disconnect();
    EXPECT_EQ(param.GetValue(), 0.125f);
    x.SetValue(0.1f);
    EXPECT_EQ(log.Take(), "");
}

TEST(CaptureSurfaceValueParamTests, OneParameterAtBothPositionsStaysFollowedWhenTheOtherIsReplaced)
{
    CCaptureSurface surface;
    CPosition shared(0.5f);
    CPosition other(0.0f);
    CCaptureSurfaceValueParam param(&surface, &shared, &shared);
    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');

    // The parameter is attached twice, once for each position. Replacing y must remove only the
    // listener of y, or x would go silent.
    param.SetYParam(&other);
    shared.SetValue(1.0f);
    EXPECT_EQ(log.Take(), "V") << "x still follows the parameter that y left";
    // (1 + 0) / 2 = 0.5.
    EXPECT_EQ(param.GetValue(), 0.5f);
}

TEST(ConstantToCaptureParamAdapterTests, ShowsItsConstantAndIsNeverCaptured)
{
    // A missing constant reads as 0.
    const CConstantToCaptureParamAdapter zero(nullptr, false);
    EXPECT_EQ(zero.GetValue(), 0.0f);
    EXPECT_FALSE(zero.IsCaptured());

    Orvex::Math::CConstant constant(2.5f);
    // With false, the constant stays with the caller and has to outlive the adapter, as this one
    // on the stack does.
    CConstantToCaptureParamAdapter borrowing(&constant, false);
    EXPECT_EQ(borrowing.GetValue(), 2.5f);
    constant.SetValue(3.0f);
    EXPECT_EQ(borrowing.GetValue(), 3.0f) << "read at every call";
    EXPECT_EQ(borrowing.GetInfo().GetType(), IConstParamInfo::Continuous);
    EXPECT_STREQ(borrowing.GetConstInfo().GetName(), "");

    // With true, the adapter takes over the constant from the heap and has to delete it.
    const CConstantToCaptureParamAdapter owning(new Orvex::Math::CConstant(-1.0f), true);
    EXPECT_EQ(owning.GetValue(), -1.0f);
}
