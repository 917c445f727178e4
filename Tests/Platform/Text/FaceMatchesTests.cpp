// The face look-up's kept matches (FaceMatches.h): how many times fontconfig
// weighs every face for the family names a skin spells.
#include "Platform/Text/Font.h"
#include "Platform/Text/FontWork.h"
#include "Support/FontNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Text {
namespace {

struct SMatchedFontRelease
{
    void operator()(CFont* font) const { font->Release(); }
};
using CMatchedFont = std::unique_ptr<CFont, SMatchedFontRelease>;

/// The file of the face `family` finds.
std::string MatchedFaceFile(const std::string& family)
{
    const CMatchedFont font(CFont::CreateWithName(family.c_str(), 10.0));
    return font->GetFaceFile();
}

/// `count` spellings of `name` that fontconfig compares equal to it.
std::vector<std::string> Spellings(const std::string& name, int count)
{
    std::vector<std::string> spellings;
    for (int n = 0; n < count; ++n)
        spellings.push_back(Orvex::Tests::FamilySpelling(name, n));
    return spellings;
}

// A name the font configuration puts in place of its generic families
// ("Helvetica", an alias of an installed family on most desktops) is
// compared by fontconfig's aliases as installed families are, without
// blanks and case: however a skin spells it, the name is matched once, and
// each spelling finds the face the name finds. So are the generic names.
TEST(TextFaceMatches, AnAliasOfTheConfigurationIsMatchedOnceHoweverSpelled)
{
    for (const char* alias : {"Helvetica", "monospace"})
    {
        SCOPED_TRACE(alias);
        CFont::FontsChanged();
        const std::string face = MatchedFaceFile(alias);
        const std::uint64_t before = FontWork().faceMatches;
        // More spellings than the matches kept at once, and than the names
        // of no installed family taken as they are spelled.
        for (const std::string& spelling : Spellings(alias, 600))
            ASSERT_EQ(face, MatchedFaceFile(spelling)) << spelling;
        EXPECT_EQ(0u, FontWork().faceMatches - before);
    }
    CFont::FontsChanged();
}

// The first spelling does not decide the face: whichever comes first, the
// name is matched as the configuration spells it.
TEST(TextFaceMatches, AnAliasFindsOneFaceWhicheverSpellingComesFirst)
{
    CFont::FontsChanged();
    const std::string face = MatchedFaceFile("Helvetica");
    for (const char* first : {"hel vetica", "HELVETICA", " Helvetica "})
    {
        CFont::FontsChanged();
        EXPECT_EQ(face, MatchedFaceFile(first)) << first;
        EXPECT_EQ(face, MatchedFaceFile("Helvetica")) << "after " << first;
    }
    CFont::FontsChanged();
}

} // namespace
} // namespace Platform::Text
