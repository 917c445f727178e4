/*
 * Checks the list that TMonoToStereoInfo derives from a mono list of descriptions and a range
 * given by a first and a last index. Entries outside the range appear once under their own name,
 * while those inside it become a block suffixed " (L)" followed by a block suffixed " (R)", placed
 * where the range stood. A last index of -1 extends the range to the end of the list. The tests
 * build a mono list, construct the stereo list from it, then compare names and copied fields. The
 * same template is run over parameter, string, curve and surface descriptions.
 */
#include "Orvex/Audio/DSP/MonoToStereoInfo.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/ConstantFunction.h"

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

namespace {

using CStereoParams = TMonoToStereoInfo<CParamInfo, IConstParamInfo>;

// Counting starts at 0, so Numbered("P", 35) gives "P0" to "P34" and the number in a name equals
// its index in the mono list.
std::vector<std::string> Numbered(const char* stem, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

} // namespace

TEST(MonoToStereoInfoTests, SharedEntriesKeepTheirNamesAndPerChannelOnesAppearLeftThenRight)
{
    struct SCase
    {
        std::vector<std::string> mono;
        int first;
        int last;
        std::vector<std::string> stereo;
    };
    // Both ends of the range are inclusive: 2 to 2 splits just "C", and 1 to 2 of five entries
    // puts B and C at 1 and 2 for the left, at 3 and 4 for the right, and moves D and E to 5 and
    // 6. A first index equal to the count, as with 3 of three, leaves an empty range and an
    // unchanged list.
    const SCase cases[] = {
        {{"Compression", "Peak", "Clip"},
         0,
         -1,
         {"Compression (L)", "Peak (L)", "Clip (L)", "Compression (R)", "Peak (R)", "Clip (R)"}},
        {{"A", "B", "C", "D", "E"}, 1, 2, {"A", "B (L)", "C (L)", "B (R)", "C (R)", "D", "E"}},
        {{"A", "B", "C"}, 2, 2, {"A", "B", "C (L)", "C (R)"}},
        {{"A", "B", "C"}, 3, -1, {"A", "B", "C"}},
        {{}, 0, -1, {}},
        {{"Frequency Response (Gain)"}, 0, -1, {"Frequency Response (Gain) (L)", "Frequency Response (Gain) (R)"}},
        {{""}, 0, -1, {" (L)", " (R)"}},
        // A range reaching past the list is pulled into it.
        {{"A", "B"}, 0, 5, {"A (L)", "B (L)", "A (R)", "B (R)"}},
        {{"A", "B"}, 7, -1, {"A", "B"}},
    };
    for (const SCase& c : cases)
    {
        const CParamInfoList mono = MakeDescriptions<CParamInfo, IConstParamInfo>(c.mono);
        const CStereoParams stereo(mono, c.first, c.last);
        EXPECT_EQ(NamesOf<IConstParamInfo>(stereo), c.stereo) << "first " << c.first << ", last " << c.last;
        // The getters return the range as it was passed in, not as it was pulled into the list: 7
        // and -1 on a list of two come back as 7 and -1.
        EXPECT_EQ(stereo.GetFirst(), c.first);
        EXPECT_EQ(stereo.GetLast(), c.last);
    }
}

TEST(MonoToStereoInfoTests, FiveSharedParametersOfThirtyFiveGiveSixtyFive)
{
    const CParamInfoList mono = MakeDescriptions<CParamInfo, IConstParamInfo>(Numbered("P", 35));
    // With 5 shared entries and 30 per-channel ones the stereo count is 5 + 2 * 30 = 65.
    const CStereoParams stereo(mono, 5, -1);
    std::vector<std::string> perChannel = Numbered("P", 35);
    perChannel.erase(perChannel.begin(), perChannel.begin() + 5);
    std::vector<std::string> expected = Numbered("P", 5);
    // The suffix is the outer loop, so the whole left block precedes the first right entry.
    // Swapping the loops would expect interleaved pairs instead.
    for (const char* suffix : {" (L)", " (R)"})
        for (const std::string& name : perChannel)
            expected.push_back(name + suffix);
    // An assertion that ends the test, because the indexing below would read past the end of a
    // shorter list. The left block fills 5 to 34 and the right block 35 to 64, so 34 and 35 are
    // the two sides of the seam.
    ASSERT_EQ(stereo.GetCount(), 65);
    EXPECT_EQ(NamesOf<IConstParamInfo>(stereo), expected);
    EXPECT_EQ(NamesOf<IConstParamInfo>(stereo)[34], "P34 (L)");
    EXPECT_EQ(NamesOf<IConstParamInfo>(stereo)[35], "P5 (R)");
}

TEST(MonoToStereoInfoTests, EntriesKeepEveryFieldButTheName)
{
    CParamInfoList mono;
    // The elements must exist before they are assigned by index.
    mono.GetVector().SetSize(2, true);
    mono.GetVector()[0] = CParamInfo(1, 0.0f, 3.0f, 1.0f, "Mode", "steps", "shared",
                                     new CParamValueToText("%.1f", false, "#{value}"), true);
    mono.GetVector()[1] = CParamInfo(2, -24.0f, 24.0f, 0.0f, "Pre", "dB", "input gain",
                                     new CParamValueToText("%+.2f", false, "{value} dB"), true);
    const CStereoParams stereo(mono, 1, -1);
    ASSERT_EQ(NamesOf<IConstParamInfo>(stereo), (std::vector<std::string>{"Mode", "Pre (L)", "Pre (R)"}));
    for (int j = 0; j < 3; ++j)
    {
        // The range starts at 1, so stereo entry 0 comes from mono entry 0, and stereo entries 1
        // and 2 both come from mono entry 1.
        const IConstParamInfo& source = mono.Get(j == 0 ? 0 : 1);
        const IConstParamInfo& entry = stereo.Get(j);
        EXPECT_EQ(entry.GetType(), source.GetType()) << j;
        EXPECT_EQ(entry.GetMin(), source.GetMin()) << j;
        EXPECT_EQ(entry.GetMax(), source.GetMax()) << j;
        EXPECT_EQ(entry.GetDefault(), source.GetDefault()) << j;
        EXPECT_STREQ(entry.GetUnit(), source.GetUnit()) << j;
        EXPECT_STREQ(entry.GetComment(), source.GetComment()) << j;
        // The converters are distinct objects, so their equality is judged by the text they
        // produce for the same value.
        EXPECT_EQ(TextOf(entry, 2.5f), TextOf(source, 2.5f)) << j;
        EXPECT_NE(entry.GetValueToText(), source.GetValueToText()) << "an owned copy of the converter";
    }
    // The format "%+.2f" turns 2.5 into "+2.50", which then takes the place of {value} in "{value}
    // dB".
    EXPECT_EQ(TextOf(stereo.Get(2), 2.5f), "+2.50 dB");

    // A snapshot: later changes of the mono list do not reach it.
    mono.GetVector()[1].SetName("Changed");
    mono.GetVector()[1].SetMax(6.0f);
    EXPECT_STREQ(stereo.Get(1).GetName(), "Pre (L)");
    EXPECT_EQ(stereo.Get(1).GetMax(), 24.0f);

    // A copy carries the entries and the range.
    const CStereoParams copy(stereo);
    EXPECT_EQ(NamesOf<IConstParamInfo>(copy), NamesOf<IConstParamInfo>(stereo));
    EXPECT_EQ(copy.GetFirst(), 1);
    EXPECT_EQ(copy.GetLast(), -1);
    // Formatting through the last entry of the copy shows that the converter came along too, not
    // only the names and the range.
    EXPECT_EQ(TextOf(copy.Get(2), 1.0f), "+1.00 dB");
}

TEST(MonoToStereoInfoTests, StringCurveAndSurfaceListsCopyTheirOwnFields)
{
    auto strings = MakeDescriptions<CStringInfo, IConstStringInfo>({"Label"});
    strings.GetVector()[0].SetComment("what it shows");
    strings.GetVector()[0].SetDefaultValue("none");
    const TMonoToStereoInfo<CStringInfo, IConstStringInfo> stereoStrings(strings, 0, -1);
    ASSERT_EQ(NamesOf<IConstStringInfo>(stereoStrings), (std::vector<std::string>{"Label (L)", "Label (R)"}));
    // Index 1 is the right-channel entry, so the fields are checked on the second entry made from
    // the one source.
    EXPECT_STREQ(stereoStrings.Get(1).GetDefaultValue(), "none");
    EXPECT_STREQ(stereoStrings.Get(1).GetComment(), "what it shows");

    const CParamInfo frequency(2, 20.0f, 20000.0f, 1000.0f, "Frequency", "Hz", nullptr, nullptr, false);
    const CParamInfo gain(2, -30.0f, 30.0f, 0.0f, "Gain", "dB", nullptr, nullptr, false);
    const Orvex::Math::CConstantFunction flat(0.25f);
    Orvex::CoreUtilities::TDynamicCollection<CCurveInfo, IConstCurveInfo> curves;
    curves.GetVector().SetSize(1, true);
    curves.GetVector()[0] = CCurveInfo("Response", "magnitude", frequency, gain, &flat);
    const TMonoToStereoInfo<CCurveInfo, IConstCurveInfo> stereoCurves(curves, 0, -1);
    ASSERT_EQ(NamesOf<IConstCurveInfo>(stereoCurves), (std::vector<std::string>{"Response (L)", "Response (R)"}));
    EXPECT_STREQ(stereoCurves.Get(1).GetXInfo().GetName(), "Frequency");
    EXPECT_EQ(stereoCurves.Get(1).GetYInfo().GetMax(), 30.0f);
    // The function is constant, so the argument does not matter, even though 5.0 lies below the x
    // minimum of 20. The value 0.25 is exact in binary, which allows a comparison without
    // tolerance.
    EXPECT_EQ(stereoCurves.Get(1).GetDefaultCurve().Evaluate(5.0f), 0.25f);
    EXPECT_STREQ(stereoCurves.Get(0).GetComment(), "magnitude");

    auto surfaces = MakeDescriptions<CSurfaceInfo, IConstSurfaceInfo>({"Plane", "Shared Plane"});
    // Set before the stereo list is built, since that list does not follow later changes of its
    // source.
    surfaces.GetVector()[0].SetZInfo(gain);
    // A last index of 0 closes the range after "Plane". With -1 "Shared Plane" would be split as
    // well; here it keeps its name and moves from index 1 to 2.
    const TMonoToStereoInfo<CSurfaceInfo, IConstSurfaceInfo> stereoSurfaces(surfaces, 0, 0);
    ASSERT_EQ(NamesOf<IConstSurfaceInfo>(stereoSurfaces),
              (std::vector<std::string>{"Plane (L)", "Plane (R)", "Shared Plane"}));
    EXPECT_STREQ(stereoSurfaces.Get(1).GetZInfo().GetName(), "Gain");
    EXPECT_STREQ(stereoSurfaces.Get(1).GetZInfo().GetUnit(), "dB");
}
