/*
 * Checks the list adapter that turns stereo names into mid/side names by swapping one tag in each
 * name. The first test feeds it a table of names through parameter descriptions, then tries other
 * tags and an empty source. The second runs the same adapter over parameters, strings, curves and
 * surfaces, and puts tags into units, comments, default values and nested axis names to prove that
 * those come through untouched. Each adapter is built from a filled source list and then read
 * through the const interface of its items.
 */
#include "Orvex/Audio/DSP/StereoToMidSideInfo.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"

#include "Support/DSP/DescriptionLists.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CParamInfoList;
using Orvex::Tests::MakeDescriptions;
using Orvex::Tests::NamesOf;
using Orvex::Tests::TextOf;

TEST(StereoToMidSideInfoTests, TheFirstLeftTagBecomesMidAndOnlyWithoutItTheFirstRightTagSide)
{
    struct SCase
    {
        const char* stereo;
        const char* midSide;
    };
    // Each row fixes one rule. "(R) and (L)" becomes "(R) and (M)" because the left tag is looked
    // for first, wherever it stands, and the right tag is then left alone. "A (L) (L)" loses just
    // its first tag. Lower-case or unclosed tags do not match, and an empty name stays empty.
    const SCase cases[] = {
        {"Gain (L)", "Gain (M)"},
        {"Gain (R)", "Gain (S)"},
        {"Gain", "Gain"},
        {"", ""},
        {"(L)", "(M)"},
        {"Low (L) Freq", "Low (M) Freq"},
        {"A (L) (L)", "A (M) (L)"},
        {"B (R) (R)", "B (S) (R)"},
        {"(R) and (L)", "(R) and (M)"},
        {"Gain (l)", "Gain (l)"},
        {"Gain (r)", "Gain (r)"},
        {"Gain (L", "Gain (L"},
        {"Frequency Response (Gain) (R)", "Frequency Response (Gain) (S)"},
    };
    // Split into two parallel lists, so that one adapter converts all rows at once and a failure
    // shows both complete lists.
    std::vector<std::string> stereo;
    std::vector<std::string> expected;
    for (const SCase& c : cases)
    {
        stereo.emplace_back(c.stereo);
        expected.emplace_back(c.midSide);
    }
    const CParamInfoList source = MakeDescriptions<CParamInfo, IConstParamInfo>(stereo);
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> midSide(source, "(M)", "(S)");
    EXPECT_EQ(NamesOf<IConstParamInfo>(midSide), expected);
    EXPECT_STREQ(midSide.GetMidTag(), "(M)");
    EXPECT_STREQ(midSide.GetSideTag(), "(S)");

    // Rows 0 and 1 are "Gain (L)" and "Gain (R)", so this covers one name for each tag. With a
    // null side tag "Gain (R)" becomes "Gain ": the tag goes, but the space before it stays.
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> otherTags(source, "[mid]", nullptr);
    EXPECT_EQ(NamesOf<IConstParamInfo>(otherTags)[0], "Gain [mid]");
    EXPECT_EQ(NamesOf<IConstParamInfo>(otherTags)[1], "Gain ") << "a null tag counts as empty";

    const CParamInfoList none;
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> empty(none, "(M)", "(S)");
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(StereoToMidSideInfoTests, OnlyNamesChangeEvenWhereOtherTextsHoldTags)
{
    CParamInfoList params;
    params.GetVector().SetSize(1, true);
    // Tags are planted in the unit, the comment and the value text as well as in the name, so a
    // conversion that reaches too far fails one of the checks below.
    params.GetVector()[0] = CParamInfo(2, -24.0f, 24.0f, 3.0f, "Pre (L)", "(L)", "the (R) gain",
                                       new CParamValueToText("%.1f", false, "{value} (L)"), true);
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> midSideParams(params, "(M)", "(S)");
    const IConstParamInfo& param = midSideParams.Get(0);
    EXPECT_STREQ(param.GetName(), "Pre (M)");
    EXPECT_STREQ(param.GetUnit(), "(L)");
    EXPECT_STREQ(param.GetComment(), "the (R) gain");
    EXPECT_EQ(param.GetType(), 2);
    EXPECT_EQ(param.GetMin(), -24.0f);
    EXPECT_EQ(param.GetMax(), 24.0f);
    EXPECT_EQ(param.GetDefault(), 3.0f);
    // 1.0 is printed with "%.1f" as "1.0" and put in place of {value}, giving "1.0 (L)". The tag
    // from the format text must survive.
    EXPECT_EQ(TextOf(param, 1.0f), "1.0 (L)");

    auto strings = MakeDescriptions<CStringInfo, IConstStringInfo>({"Label (R)"});
    strings.GetVector()[0].SetDefaultValue("(L)");
    strings.GetVector()[0].SetComment("(R)");
    const TStereoToMidSideInfo<CStringInfo, IConstStringInfo> midSideStrings(strings, "(M)", "(S)");
    EXPECT_STREQ(midSideStrings.Get(0).GetName(), "Label (S)");
    EXPECT_STREQ(midSideStrings.Get(0).GetDefaultValue(), "(L)");
    EXPECT_STREQ(midSideStrings.Get(0).GetComment(), "(R)");

    // Serves as both axes of the curve and as the Z axis of the surface. Its own name carries a
    // left tag, which must not be converted inside either of them.
    const CParamInfo axis(2, 0.0f, 1.0f, 0.5f, "Axis (L)", nullptr, nullptr, nullptr, false);
    Orvex::CoreUtilities::TDynamicCollection<CCurveInfo, IConstCurveInfo> curves;
    curves.GetVector().SetSize(1, true);
    curves.GetVector()[0] = CCurveInfo("Response (L)", "(R)", axis, axis, nullptr);
    const TStereoToMidSideInfo<CCurveInfo, IConstCurveInfo> midSideCurves(curves, "(M)", "(S)");
    EXPECT_STREQ(midSideCurves.Get(0).GetName(), "Response (M)");
    EXPECT_STREQ(midSideCurves.Get(0).GetComment(), "(R)");
    EXPECT_STREQ(midSideCurves.Get(0).GetXInfo().GetName(), "Axis (L)");
    // 0.5 is the default value of `axis`, so the curve behind the adapter still works after the
    // conversion.
    EXPECT_EQ(midSideCurves.Get(0).GetDefaultCurve().Evaluate(0.0f), 0.5f);

    auto surfaces = MakeDescriptions<CSurfaceInfo, IConstSurfaceInfo>({"Plane (R)", "Plane"});
    surfaces.GetVector()[0].SetZInfo(axis);
    const TStereoToMidSideInfo<CSurfaceInfo, IConstSurfaceInfo> midSideSurfaces(surfaces, "(M)", "(S)");
    EXPECT_EQ(NamesOf<IConstSurfaceInfo>(midSideSurfaces), (std::vector<std::string>{"Plane (S)", "Plane"}));
    EXPECT_STREQ(midSideSurfaces.Get(0).GetZInfo().GetName(), "Axis (L)");

    // A snapshot: the source can change or go.
    params.GetVector()[0].SetName("Other (L)");
    EXPECT_STREQ(midSideParams.Get(0).GetName(), "Pre (M)");
}
