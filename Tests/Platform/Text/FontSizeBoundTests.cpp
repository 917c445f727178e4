// Sizes come from skins ("font_size"), so any number reaches the font maker.
#include "Platform/Text/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Platform::Text {
namespace {

struct SFontReleaser
{
    void operator()(CFont* font) const { font->Release(); }
};
using CBoundFontPointer = std::unique_ptr<CFont, SFontReleaser>;

// Past the bound Cairo's font matrices overflow and it loses memory per font
// (LeakSanitizer reports it when the program ends).
TEST(TextFontSizeBound, HugeSizesAreMadeAtTheLargestSizeWithSoundMetrics)
{
    for (const double size : {CFont::MaxSize, 100000.0, 1.0e30, std::numeric_limits<double>::max()})
    {
        const CBoundFontPointer font(CFont::CreateWithName("DejaVu Sans", size));
        ASSERT_NE(nullptr, font) << size;
        EXPECT_EQ(CFont::MaxSize, font->GetSize()) << size;
        EXPECT_TRUE(std::isfinite(font->GetAscent()) && font->GetAscent() > 0.0) << size;
        const CBoundFontPointer bold(CFont::CreateCopyWithTraits(*font, BoldTrait));
        ASSERT_NE(nullptr, bold);
        EXPECT_EQ(CFont::MaxSize, bold->GetSize());
    }
    const CBoundFontPointer ui(CFont::CreateUIFont(100000.0));
    EXPECT_EQ(CFont::MaxSize, ui->GetSize());
}

} // namespace
} // namespace Platform::Text
