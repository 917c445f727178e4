#include "Platform/Text/Font.h"
#include "Platform/Text/FontWork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Platform::Text {
namespace {

struct SReleaser
{
    void operator()(CFont* font) const { font->Release(); }
};
using CFontPointer = std::unique_ptr<CFont, SReleaser>;

TEST(TextFont, TheUserInterfaceFontIsDejaVuSans)
{
    const CFontPointer font(CFont::CreateUIFont(0.0));
    ASSERT_NE(nullptr, font);
    EXPECT_STREQ("DejaVu Sans", font->GetFamilyName());
    EXPECT_EQ(13.0, font->GetSize());
    EXPECT_EQ(0u, font->GetTraits());
    // DejaVu Sans: ascender 1901 and descender 483 of 2048 units per em.
    EXPECT_NEAR(13.0 * 1901 / 2048, font->GetAscent(), 1e-3);
    EXPECT_NEAR(13.0 * 483 / 2048, font->GetDescent(), 1e-3);
    EXPECT_LT(font->GetUnderlinePosition(), 0.0);
    EXPECT_GT(font->GetUnderlineThickness(), 0.0);
}

TEST(TextFont, FontsByFamilyNameAndSize)
{
    const CFontPointer sized(CFont::CreateWithName("DejaVu Sans", 9.5));
    ASSERT_NE(nullptr, sized);
    EXPECT_EQ(9.5, sized->GetSize());
    const CFontPointer defaultSize(CFont::CreateWithName("DejaVu Sans", 0.0));
    EXPECT_EQ(12.0, defaultSize->GetSize());
    const CFontPointer serif(CFont::CreateWithName("DejaVu Serif", 10.0));
    EXPECT_STREQ("DejaVu Serif", serif->GetFamilyName());

    // A family the machine lacks gives its nearest; a name that is not UTF-8 none.
    const CFontPointer missing(CFont::CreateWithName("No Such Family Anywhere", 10.0));
    ASSERT_NE(nullptr, missing);
    EXPECT_STRNE("", missing->GetFamilyName());
    EXPECT_EQ(nullptr, CFont::CreateWithName("Dej\xC3", 10.0));
    EXPECT_EQ(nullptr, CFont::CreateWithName(nullptr, 10.0));
}

TEST(TextFont, CopiesAddTraitsAndKeepFamilyAndSize)
{
    const CFontPointer regular(CFont::CreateWithName("DejaVu Sans", 10.0));
    const CFontPointer bold(CFont::CreateCopyWithTraits(*regular, BoldTrait));
    ASSERT_NE(nullptr, bold);
    EXPECT_STREQ("DejaVu Sans", bold->GetFamilyName());
    EXPECT_EQ(10.0, bold->GetSize());
    EXPECT_EQ(BoldTrait, bold->GetTraits());
    // Italic whether the machine has an oblique face or one is slanted from
    // the regular face.
    const CFontPointer boldItalic(CFont::CreateCopyWithTraits(*bold, ItalicTrait));
    ASSERT_NE(nullptr, boldItalic);
    EXPECT_STREQ("DejaVu Sans", boldItalic->GetFamilyName());
    EXPECT_EQ(BoldTrait | ItalicTrait, boldItalic->GetTraits());
}

// Every family a skin names that is not installed comes to the nearest
// face: its fonts, of any size, read that face's file once between them.
TEST(TextFont, FontsOfOneFaceFileShareItsShapingFace)
{
    const CFontPointer first(CFont::CreateWithName("No Such Family 1", 10.0));
    const CFontPointer second(CFont::CreateWithName("No Such Family 2", 14.0));
    const CFontPointer serif(CFont::CreateWithName("DejaVu Serif", 10.0));
    ASSERT_EQ(first->GetFaceFile(), second->GetFaceFile());
    ASSERT_NE(nullptr, first->GetShapingFont());
    EXPECT_EQ(first->GetShapingFont(), second->GetShapingFont());
    EXPECT_NE(first->GetShapingFont(), serif->GetShapingFont());
    EXPECT_DOUBLE_EQ(first->GetShapingScale() * 14.0 / 10.0, second->GetShapingScale());
}

/// The file of the face `family` finds.
std::string FaceFileOf(const std::string& family)
{
    const CFontPointer font(CFont::CreateWithName(family.c_str(), 10.0));
    return font->GetFaceFile();
}

/// Looks `count` names of no installed family up, from `first` on.
void AskForUnknownFamilies(int first, int count)
{
    for (int i = first; i < first + count; ++i)
        FaceFileOf("Uninstalled Family " + std::to_string(i));
}

// Past the few hundred names of no installed family that one process looks
// up, such names get the default family's face without a match of their
// own; installed families however spelled, and the configuration's aliases,
// keep the faces they found before, whichever name comes first past it.
TEST(TextFont, FamiliesKeepTheirFacesPastTheBoundOfUnknownNames)
{
    const std::string names[] = {"monospace",       "Helvetica",           "DejaVu Serif",
                                 "dejavusans MONO", "sans-serif",          "Uninstalled Family A",
                                 "serif",           "Uninstalled Family B"};
    CFont::FontsChanged();
    std::map<std::string, std::string> faces;
    for (const std::string& name : names)
        faces[name] = FaceFileOf(name);
    ASSERT_NE(faces["monospace"], faces["Uninstalled Family A"]);
    ASSERT_EQ(faces["Uninstalled Family B"], faces["Uninstalled Family A"]);

    CFont::FontsChanged();
    AskForUnknownFamilies(0, 256);
    for (const std::string& name : names)
        EXPECT_EQ(faces[name], FaceFileOf(name)) << name;
    AskForUnknownFamilies(256, 4);
    EXPECT_EQ(faces["Uninstalled Family A"], FaceFileOf("Uninstalled Family C"));
    EXPECT_EQ(faces["Helvetica"], FaceFileOf("Helvetica"));
    CFont::FontsChanged();
}

// However a skin spells an installed family (fontconfig compares family
// names without blanks and case), the family is matched to a face once.
TEST(TextFont, AnInstalledFamilyIsMatchedOnceHoweverSpelled)
{
    CFont::FontsChanged();
    const std::uint64_t before = FontWork().faceMatches;
    for (const char* spelling : {"DejaVu Serif", "dejavu serif", "DEJAVUSERIF", "De Ja Vu  Se rif", "dEjAvU sErIf"})
        EXPECT_NE(std::string::npos, FaceFileOf(spelling).find("DejaVuSerif.ttf")) << spelling;
    EXPECT_EQ(1u, FontWork().faceMatches - before);
}

} // namespace
} // namespace Platform::Text
