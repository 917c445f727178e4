// The record of the identifiers a skin uses, and the words of attributes.
#include "Orvex/SkinEngine/Model/ParamAttributeCodes.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <gtest/gtest.h>

namespace Orvex::SkinEngine {
namespace {

TEST(SkinModelExposure, NothingRecordedUsesNothing)
{
    CSkinModelExposure exposure;
    EXPECT_EQ(exposure.GetParamUsage("p"), 0u);
    EXPECT_EQ(exposure.GetCurveUsage("p"), 0u);
    EXPECT_EQ(exposure.GetSurfaceUsage("p"), 0u);
    EXPECT_EQ(exposure.GetUsage("p"), 0u);
    EXPECT_FALSE(exposure.IsUsed(""));
}

// The usage numbers are sets of bits: 31 is 1+2+4+8+16, all five bits a parameter can have, while
// a curve or a surface has two, 1+2.
TEST(SkinModelExposure, TheWildcardUsesEveryPartOfEverything)
{
    CSkinModelExposure exposure;
    exposure.AddUsedId("*");
    EXPECT_EQ(exposure.GetParamUsage("anything"), 31u);
    EXPECT_EQ(exposure.GetCurveUsage("anything"), 3u);
    EXPECT_EQ(exposure.GetSurfaceUsage("anything"), 3u);
    EXPECT_EQ(exposure.GetUsage("anything"), 1u);
}

TEST(SkinModelExposure, PatternsMatchWholeIdentifiersWithCase)
{
    CSkinModelExposure exposure;
    exposure.AddUsedId("f*q");
    // The same pattern recorded twice must change nothing. The star may stand for no characters,
    // so "fq" matches, but the pattern has to reach both ends: "freqs" runs past its q and "q"
    // lacks the f.
    exposure.AddUsedId("f*q");
    for (const char* used : {"freq", "fq"})
        EXPECT_TRUE(exposure.IsUsed(used)) << used;
    for (const char* unused : {"Freq", "freqs", "q"})
        EXPECT_FALSE(exposure.IsUsed(unused)) << unused;
}

TEST(SkinModelExposure, EachSubObjectCountsOnItsOwn)
{
    CSkinModelExposure exposure;
    exposure.AddUsedId("P.max");
    EXPECT_EQ(exposure.GetParamUsage("P"), 16u) << "not the parameter itself";
    // Each identifier adds its bit to those already there: 16 from "P.max" and 2 from "P.info"
    // make 18, still without the 1 of the parameter itself.
    exposure.AddUsedId("P.info");
    exposure.AddUsedId("C.y_info");
    exposure.AddUsedId("S.z_info");
    // A fresh record answers false for the empty identifier, as the first test has it, so the true
    // expected below can come only from this call.
    exposure.AddUsedId(nullptr);

    EXPECT_EQ(exposure.GetParamUsage("P"), 2u | 16u);
    EXPECT_EQ(exposure.GetCurveUsage("C"), 2u);
    EXPECT_EQ(exposure.GetSurfaceUsage("S"), 2u);
    EXPECT_EQ(exposure.GetCurveUsage("S"), 0u) << "a curve has no z axis";
    EXPECT_TRUE(exposure.IsUsed("")) << "null records the empty identifier";
}

TEST(ParamAttributeCodes, WordsGiveTheirCodesAndAnythingElseTheDefault)
{
    // Each row gives one text and the codes both parsers make of it. The defaults are 2 and 6,
    // which a missing attribute, an empty one, or another case such as "EXP" gives too.
    const struct
    {
        const char* value;
        int type;
        int curve;
    } cases[] = {{nullptr, 2, 6},       {"boolean", 0, 6},   {"Boolean", 2, 6}, {"integer", 1, 6},
                 {"enumeration", 1, 6}, {"", 2, 6},          {"exp", 2, 7},     {"EXP", 2, 6},
                 {"log", 2, 5},         {"exp1", 2, 10},     {"log1", 2, 2},    {"exp2", 2, 11},
                 {"log2", 2, 1},        {"exp3", 2, 12},     {"log3", 2, 0},    {"square", 2, 8},
                 {"square_root", 2, 4}, {"squareroot", 2, 6}};
    for (const auto& entry : cases)
    {
        // New attributes for each row keep the word absent in the row that has no value.
        Containers::CNamedAttributes attributes;
        if (entry.value != nullptr)
            attributes.SetValue("word", entry.value);
        const char* shown = entry.value != nullptr ? entry.value : "(absent)";
        EXPECT_EQ(ParseParamType(attributes, "word"), entry.type) << shown;
        EXPECT_EQ(ParseResponseCurve(attributes, "word"), entry.curve) << shown;
    }
}

} // namespace
} // namespace Orvex::SkinEngine
