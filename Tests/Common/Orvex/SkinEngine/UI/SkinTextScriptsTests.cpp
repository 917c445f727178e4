// Text elements in scripts other than Latin.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include <gtest/gtest.h>

namespace Orvex::SkinEngine {
namespace {

// Ideographs from a face that has them, not empty boxes; Arabic joined and
// right to left, also beside Latin and digits in one line.
TEST(SkinTextScripts, JapaneseAndArabicAreShapedInFacesThatHaveThem)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN width="200" height="150" background_color="#203040" text_color="#FFFFFF">
<COLUMN h_margin="4" v_margin="4" spacing="4">
  <TEXT value="日本" font_size="24"/>
  <TEXT value="مرحبا" font_size="24"/>
  <TEXT value="Gain مرحبا 12 dB" font_size="16"/>
</COLUMN>
</SKIN>)"));
    Testing::ExpectLooksAsBefore(bench.host, "scripts");
}

} // namespace
} // namespace Orvex::SkinEngine
