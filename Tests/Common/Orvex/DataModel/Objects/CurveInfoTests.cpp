/*
 * Checks the descriptions of curves and surfaces: texts, axes, the event sent on a change and, for
 * curves, the default curve. That curve is either a clone of one given explicitly or a flat one at
 * the default of the y axis, built when first asked for. Much of the file tells the ways of
 * copying apart: Copy, and construction through the interface, turn the shown default into an
 * explicit curve, while the plain copy constructor keeps a flat default flat. Surfaces follow the
 * same rules for events.
 */
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;

namespace {

// Many defaults differ between the axes, so that the value of a default curve shows where it came
// from.
CParamInfo HertzAxis(float min, float max, float defaultValue, const char* name)
{
    return CParamInfo(IConstParamInfo::Continuous, min, max, defaultValue, name, "Hz", nullptr, nullptr, false);
}

} // namespace

TEST(CurveInfoTests, DefaultCurveIsFlatAtTheYDefaultUntilAnAxisChanges)
{
    CCurveInfo info("Response", "gain over frequency");
    const Orvex::Math::IFunction& first = info.GetDefaultCurve();
    // Flat means the same value at every position; 123 is an arbitrary one.
    EXPECT_EQ(first.Evaluate(123.0f), 0.0f);
    EXPECT_EQ(&info.GetDefaultCurve(), &first) << "built once, then kept";

    CEventLog log;
    log.Watch(info.GetInfoChangedEventProvider(), 'I');
    info.SetYInfo(HertzAxis(-24.0f, 24.0f, 6.0f, "Gain"));
    EXPECT_EQ(log.Take(), "I");
    // The curve is asked for again instead of being read through the earlier reference, because
    // the new y axis moves the flat default from 0 to 6.
    EXPECT_EQ(info.GetDefaultCurve().Evaluate(123.0f), 6.0f);
    EXPECT_STREQ(info.GetYInfo().GetName(), "Gain");

    info.SetXInfo(HertzAxis(20.0f, 20000.0f, 1000.0f, "Frequency"));
    EXPECT_EQ(log.Take(), "I");
    EXPECT_EQ(info.GetXInfo().GetMax(), 20000.0f);
}

TEST(CurveInfoTests, TextSettersNotifyOnEveryCallAndKeepNullAsNull)
{
    CCurveInfo info(nullptr, nullptr);
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_EQ(info.GetComment(), nullptr);
    EXPECT_STREQ(info.GetXInfo().GetName(), "") << "default axes have empty texts";
    EXPECT_EQ(info.GetYInfo().GetType(), IConstParamInfo::Continuous);

    CEventLog log;
    log.Watch(info.GetInfoChangedEventProvider(), 'I');
    info.SetName("Curve");
    // Setters do not compare with the old text, so the same name sends an event again: four calls,
    // four events.
    info.SetName("Curve");
    info.SetComment("c");
    info.SetComment(nullptr);
    EXPECT_EQ(log.Take(), "IIII");
    EXPECT_STREQ(info.GetName(), "Curve");
    EXPECT_EQ(info.GetComment(), nullptr);
}

TEST(CurveInfoTests, CopyNotifiesOnceAndFixesTheDefaultCurve)
{
    CCurveInfo source("Source", "s", HertzAxis(1.0f, 2.0f, 1.5f, "X"), HertzAxis(3.0f, 4.0f, 3.5f, "Y"), nullptr);
    CCurveInfo info("Target", "t");
    CEventLog log;
    log.Watch(info.GetInfoChangedEventProvider(), 'I');
    // These listeners sit on the target's own axis objects. They still fire during Copy, so Copy
    // has to write into those objects and not replace them.
    log.Watch(info.GetXInfo().GetInfoChangedEventProvider(), 'x');
    log.Watch(info.GetYInfo().GetInfoChangedEventProvider(), 'y');

    info.Copy(source);
    // The event of the curve comes last, when both axes already hold their new values.
    EXPECT_EQ(log.Take(), "xyI") << "each axis once, the curve once";
    EXPECT_STREQ(info.GetName(), "Source");
    EXPECT_STREQ(info.GetComment(), "s");
    EXPECT_EQ(info.GetXInfo().GetMin(), 1.0f);
    EXPECT_EQ(info.GetDefaultCurve().Evaluate(0.0f), 3.5f);

    // The flat default of the source is now this description's own explicit curve.
    info.SetYInfo(HertzAxis(0.0f, 10.0f, 9.0f, "Y"));
    EXPECT_EQ(log.Take(), "yI");
    // A flat default would have moved to 9 with the new axis.
    EXPECT_EQ(info.GetDefaultCurve().Evaluate(0.0f), 3.5f);

    // The cast picks the assignment from the interface instead of the one from the same class.
    info = static_cast<const IConstCurveInfo&>(source);
    EXPECT_EQ(log.Take(), "xyI") << "assignment is a Copy";
}

TEST(CurveInfoTests, CopyOntoItselfKeepsEverything)
{
    CCurveInfo flat("Flat", "f", HertzAxis(0.0f, 1.0f, 0.25f, "X"), HertzAxis(0.0f, 1.0f, 0.75f, "Y"), nullptr);
    const CConstantFunction half(0.5f);
    CCurveInfo explicitDefault("Explicit", nullptr, HertzAxis(0.0f, 1.0f, 0.0f, "X"),
                               HertzAxis(0.0f, 1.0f, 0.0f, "Y"), &half);

    // One description has a flat default at 0.75, the other an explicit one at 0.5 above a y
    // default of 0, so losing the explicit curve would show as 0.
    for (CCurveInfo* info : {&flat, &explicitDefault})
    {
        const float expected = info->GetDefaultCurve().Evaluate(0.0f);
        CEventLog log;
        log.Watch(info->GetInfoChangedEventProvider(), 'I');
        // Source and target are the same object here, so the old curve must not be dropped before
        // it has been cloned.
        info->Copy(*info);
        EXPECT_EQ(log.Take(), "I");
        EXPECT_EQ(info->GetDefaultCurve().Evaluate(0.0f), expected);
        EXPECT_EQ(info->GetYInfo().GetMax(), 1.0f);

        *info = *info;
        EXPECT_EQ(log.Take(), "I");
        EXPECT_EQ(info->GetDefaultCurve().Evaluate(0.0f), expected);
    }
    EXPECT_STREQ(flat.GetName(), "Flat");
    EXPECT_EQ(explicitDefault.GetComment(), nullptr);
}

TEST(CurveInfoTests, ConstructionCopiesWithoutListenersOrCachedCurves)
{
    auto curve = std::make_unique<CConstantFunction>(2.0f);
    CCurveInfo source("Source", "s", HertzAxis(0.0f, 1.0f, 0.0f, "X"), HertzAxis(0.0f, 8.0f, 4.0f, "Y"),
                      curve.get());
    curve.reset();
    EXPECT_EQ(source.GetDefaultCurve().Evaluate(0.0f), 2.0f) << "the description keeps its own clone";

    CCurveInfo flatSource("Flat", nullptr, HertzAxis(0.0f, 1.0f, 0.0f, "X"), HertzAxis(0.0f, 8.0f, 4.0f, "Y"),
                          nullptr);
    // This read makes the source build its flat curve before it is copied. A copy that took the
    // finished curve along would stay at 4 below.
    EXPECT_EQ(flatSource.GetDefaultCurve().Evaluate(0.0f), 4.0f);
    CEventLog log;
    log.Watch(flatSource.GetInfoChangedEventProvider(), 'S');

    // The plain copy builds its own flat curve from its own y axis...
    CCurveInfo plainCopy(flatSource);
    plainCopy.SetYInfo(HertzAxis(0.0f, 8.0f, 1.0f, "Y"));
    // The flat curve follows the copy's own y default of 1.
    EXPECT_EQ(plainCopy.GetDefaultCurve().Evaluate(0.0f), 1.0f);
    EXPECT_STREQ(plainCopy.GetName(), "Flat");
    EXPECT_EQ(plainCopy.GetComment(), nullptr);

    // ...the copy through the interface keeps whatever the source showed.
    CCurveInfo interfaceCopy(static_cast<const IConstCurveInfo&>(flatSource));
    interfaceCopy.SetYInfo(HertzAxis(0.0f, 8.0f, 1.0f, "Y"));
    EXPECT_EQ(interfaceCopy.GetDefaultCurve().Evaluate(0.0f), 4.0f);

    CCurveInfo explicitCopy(source);
    EXPECT_EQ(explicitCopy.GetDefaultCurve().Evaluate(0.0f), 2.0f);
    // The axes of both copies were changed above, and none of it reached the listener on the
    // source.
    EXPECT_EQ(log.Take(), "") << "copies take none of the source's listeners";
}

TEST(SurfaceInfoTests, AxisChangesAndCopiesNotifyTheSurfaceOnce)
{
    CSurfaceInfo info(nullptr, "comment");
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_STREQ(info.GetZInfo().GetUnit(), "");
    CEventLog log;
    log.Watch(info.GetInfoChangedEventProvider(), 'I');

    info.SetXInfo(HertzAxis(0.0f, 1.0f, 0.5f, "X"));
    info.SetYInfo(HertzAxis(0.0f, 2.0f, 0.5f, "Y"));
    info.SetZInfo(HertzAxis(0.0f, 3.0f, 0.5f, "Z"));
    EXPECT_EQ(log.Take(), "III");
    info.SetName("Surface");
    // The comment is the same as before and still sends an event, as with curves.
    info.SetComment("comment");
    EXPECT_EQ(log.Take(), "II");

    CSurfaceInfo source("Source", nullptr);
    source.SetZInfo(HertzAxis(-1.0f, 1.0f, 0.0f, "Level"));
    info.Copy(source);
    // Copy writes three axes and two texts but sends a single event for the surface.
    EXPECT_EQ(log.Take(), "I");
    EXPECT_STREQ(info.GetName(), "Source");
    EXPECT_EQ(info.GetComment(), nullptr);
    EXPECT_STREQ(info.GetZInfo().GetName(), "Level");
    // The source never set its x axis, so its maximum is the 0 of a new axis. Copy takes over such
    // axes too and replaces the earlier 1.
    EXPECT_EQ(info.GetXInfo().GetMax(), 0.0f);

    // Assigning the surface to itself sends one event and must keep the texts and axes it reads
    // from.
    info = info;
    EXPECT_EQ(log.Take(), "I");
    EXPECT_STREQ(info.GetName(), "Source");
    EXPECT_STREQ(info.GetZInfo().GetName(), "Level");

    CSurfaceInfo copy(info);
    copy.SetZInfo(HertzAxis(0.0f, 1.0f, 0.0f, "Other"));
    EXPECT_EQ(log.Take(), "") << "copies take none of the source's listeners";
    EXPECT_STREQ(copy.GetName(), "Source");
    // The copy has axes of its own, so changing its z axis leaves the original alone.
    EXPECT_STREQ(info.GetZInfo().GetName(), "Level");
}
