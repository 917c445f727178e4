#include "Platform/Text/Font.h"

#include <gtest/gtest.h>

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

// Past the few hundred names of no installed family that one process looks
// up, such names get the default family without a match of their own; the
// installed families keep theirs, by name as fontconfig compares names.
TEST(TextFont, InstalledFamiliesKeepTheirFacesPastTheBoundOfUnknownNames)
{
    for (int i = 0; i < 300; ++i)
    {
        const CFontPointer unknown(CFont::CreateWithName(("Uninstalled Family " + std::to_string(i)).c_str(), 10.0));
        ASSERT_STRNE("", unknown->GetFamilyName()) << i;
    }
    const CFontPointer serif(CFont::CreateWithName("DejaVu Serif", 10.0));
    EXPECT_STREQ("DejaVu Serif", serif->GetFamilyName());
    const CFontPointer mono(CFont::CreateWithName("dejavusans MONO", 10.0));
    EXPECT_STREQ("DejaVu Sans Mono", mono->GetFamilyName());
}

} // namespace
} // namespace Platform::Text
