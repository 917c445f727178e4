/*
 * Checks viewers that turn a curve or a surface into positions between 0 and 1 through one
 * configuration per axis, and that pass on the object's and the axes' notifications. An input
 * position becomes a value on its axis, the object is evaluated there, and the result is mapped
 * back through the output axis. The tests set the ranges on the object first, attach a viewer,
 * change axis options, and then sample positions or read the log, where D stands for changed, C
 * for configuration, Z for zoom, and c and r for capture and release.
 */
#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/DataModel/Controls/SurfaceViewer.h"

#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureCurve;
using Orvex::DataModel::Objects::CCaptureSurface;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Tests::CEventLog;

namespace {

// Only the two bounds matter to these tests. The repeated min keeps that argument within whatever
// range is asked for.
CParamInfo RangeAxis(float min, float max)
{
    return CParamInfo(IConstParamInfo::Continuous, min, max, min, "axis", "", nullptr, nullptr, false);
}

/// An identity curve (the curve object's default) over the given axes.
class CCurve : public CCaptureCurve
{
public:
    CCurve(const CParamInfo& x, const CParamInfo& y)
    {
        // The tests pass temporary axes, so the description has to keep its own copies for the
        // viewer to read later.
        GetInfo().SetXInfo(x);
        GetInfo().SetYInfo(y);
    }
};

} // namespace

TEST(CurveViewerTests, SamplesTheCurveThroughBothAxes)
{
    CCurve curve(RangeAxis(20, 20000), RangeAxis(0, 1000));
    CCurveViewer viewer(curve);
    // On a linear axis the middle would be 10010, far above the y maximum of 1000, and the limited
    // position would be 1.
    viewer.GetXConfig().SetLogScale(true);
    // The identity at 20 * 1000^0.5 = 632.456, the geometric middle, over 0..1000.
    EXPECT_NEAR(viewer.GetCurvePosition(0.5f, true), 0.632456f, 1e-6f);
    EXPECT_NEAR(viewer.GetConstYConfig().PositionToValue(viewer.GetCurvePosition(0.5f, true)), 632.456f, 1e-2f);

    // The constant ignores x: 1500 / 1000 = 1.5. The second argument of GetCurvePosition decides
    // whether that is cut to 1.
    curve.SetValue(Orvex::Math::CConstantFunction(1500));
    EXPECT_FLOAT_EQ(viewer.GetCurvePosition(0.2f, false), 1.5f) << "beyond the y range, unclamped";
    EXPECT_EQ(viewer.GetCurvePosition(0.2f, true), 1.0f);
}

TEST(CurveViewerTests, ReNotifiesCurveAndAxisChanges)
{
    CCurve curve(RangeAxis(0, 1), RangeAxis(0, 1));
    CCurveViewer viewer(curve);
    CEventLog log;
    log.Watch(viewer.GetChangedEventProvider(), 'D');
    log.Watch(viewer.GetConfigChangedEventProvider(), 'C');
    log.Watch(viewer.GetZoomChangedEventProvider(), 'Z');
    log.Watch(viewer.GetCaptureEventProvider(), 'c');
    log.Watch(viewer.GetReleaseEventProvider(), 'r');

    // A new value leaves the axes alone, so D comes without C.
    curve.SetValue(Orvex::Math::CConstantFunction(0.5f));
    EXPECT_EQ(log.Take(), "D");
    viewer.GetXConfig().SetZoom(2);
    // A zoom change is announced three ways, the specific event first; the steps count below gives
    // the same C and D without Z.
    EXPECT_EQ(log.Take(), "ZCD");
    viewer.GetYConfig().SetStepsCount(5);
    EXPECT_EQ(log.Take(), "CD");
    viewer.SetVertical(true);
    viewer.SetVertical(true);
    EXPECT_TRUE(viewer.IsVertical());
    // One pair from two calls: setting the orientation it already has notifies nothing.
    EXPECT_EQ(log.Take(), "CD");
    curve.Capture();
    EXPECT_TRUE(viewer.IsCaptured());
    curve.Release();
    EXPECT_EQ(log.Take(), "cr");

    viewer.ResetStepsCount();
    EXPECT_EQ(viewer.GetConstYConfig().GetStepsCount(), -1);
}

TEST(CurveViewerTests, ConnectKeepsTheAxisOptionsAndTakesTheNewRanges)
{
    CCurve first(RangeAxis(0, 1), RangeAxis(0, 1));
    CCurve second(RangeAxis(20, 20000), RangeAxis(0, 100));
    CCurveViewer viewer(first);
    // Options set before the switch, so that the checks after Connect can tell kept ones from
    // defaults.
    viewer.GetXConfig().SetZoom(2);
    viewer.GetXConfig().SetScroll(0.5f);
    viewer.GetXConfig().SetLogScale(true);
    CEventLog log;
    log.Watch(viewer.GetChangedEventProvider(), 'D');
    log.Watch(viewer.GetConfigChangedEventProvider(), 'C');

    viewer.Connect(second);
    // C and D for x, C and D for y, then the closing D.
    EXPECT_EQ(log.Take(), "CDCDD") << "each axis, then the viewer once more";
    EXPECT_EQ(&viewer.GetObject(), &second);
    EXPECT_EQ(viewer.GetConstXConfig().GetZoom(), 2.0f);
    EXPECT_EQ(viewer.GetConstXConfig().GetScroll(), 0.5f);
    // 20 * 1000^0.5 = 632.456. Zoom 2 with scroll 0.5 shows the central half of the axis, so
    // position 0.5 is still its middle; a linear axis would give 10010.
    EXPECT_NEAR(viewer.GetConstXConfig().PositionToValue(0.5f), 632.456f, 1e-2f) << "still logarithmic";
    // The range, unlike the options, comes from the new curve: 100 in place of the first curve's
    // 1.
    EXPECT_EQ(viewer.GetConstYConfig().GetParamInfo().GetMax(), 100.0f);

    first.SetValue(Orvex::Math::CConstantFunction(0.5f));
    EXPECT_EQ(log.Take(), "") << "the old curve is no longer followed";
}

TEST(CurveViewerTests, SurfaceViewerSamplesThroughThreeAxes)
{
    CCaptureSurface surface;
    CCaptureSurface other;
    other.GetInfo().SetZInfo(RangeAxis(0, 1));
    surface.GetInfo().SetXInfo(RangeAxis(0, 10));
    surface.GetInfo().SetYInfo(RangeAxis(0, 10));
    surface.GetInfo().SetZInfo(RangeAxis(0, 20));
    CSurfaceViewer viewer(surface);
    // The average of x = 2 and y = 6 is 4, a fifth of the z range.
    EXPECT_FLOAT_EQ(viewer.GetSurfacePosition(0.2f, 0.6f, true), 0.2f);
    viewer.GetZConfig().SetReverse(true);
    // Reversing the z axis mirrors the result: 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(viewer.GetSurfacePosition(0.2f, 0.6f, true), 0.8f);

    CEventLog log;
    log.Watch(viewer.GetChangedEventProvider(), 'D');
    log.Watch(viewer.GetConfigChangedEventProvider(), 'C');
    log.Watch(viewer.GetZoomChangedEventProvider(), 'Z');
    viewer.GetYConfig().SetZoom(4);
    EXPECT_EQ(log.Take(), "ZCD");

    viewer.Connect(other);
    // Three axes with C and D each make six letters, without the closing D that the curve viewer
    // adds.
    EXPECT_EQ(log.Take(), "CDCDCD") << "each axis; nothing of the viewer's own";
    EXPECT_EQ(&viewer.GetObject(), &other);
    EXPECT_TRUE(viewer.GetConstZConfig().IsReverse());
    EXPECT_EQ(viewer.GetConstYConfig().GetZoom(), 4.0f);
    // Capture state must now come from the new surface.
    other.Capture();
    EXPECT_TRUE(viewer.IsCaptured());
    other.Release();
}

TEST(CurveViewerTests, SurfaceViewerConnectsThroughItsOverridableStep)
{
    // A viewer that follows more of its surface hooks in where the surface
    // changes.
    class CFollowingViewer : public CSurfaceViewer
    {
    public:
        using CSurfaceViewer::CSurfaceViewer;
        void ConnectSurface(Orvex::DataModel::ConstSurfaceObject& surface) override
        {
            connected = &surface;
            // The base step does the actual switch, so an override has to call it for GetObject to
            // return the new surface.
            CSurfaceViewer::ConnectSurface(surface);
        }
        Orvex::DataModel::ConstSurfaceObject* connected = nullptr;
    };
    CCaptureSurface first;
    CCaptureSurface second;
    // Base constructors do not reach a derived override in C++, so connected is still null after
    // this and only Connect can set it.
    CFollowingViewer viewer(first);

    viewer.Connect(second);
    EXPECT_EQ(viewer.connected, &second);
    EXPECT_EQ(&viewer.GetObject(), &second);
}
