#include "Platform/Text/FontFiles.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

namespace Platform::Text {
namespace {

// Installed with the build's packages, as the user-interface font.
constexpr const char* InstalledFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

TEST(TextFontFiles, RegistersOnlyFilesThatHoldAFace)
{
    Orvex::Tests::CTemporaryFolder folder;
    const std::string font = folder.Join("Skin Font.ttf");
    const std::string text = folder.Join("notes.ttf");
    Orvex::Tests::WriteFileBytes(font, Orvex::Tests::ReadFileBytes(InstalledFontFile));
    Orvex::Tests::WriteFileBytes(text, "not a font");

    EXPECT_TRUE(RegisterFontFile(font.c_str()));
    EXPECT_TRUE(RegisterFontFile(font.c_str())) << "again: counted, given back once per registration";
    EXPECT_FALSE(RegisterFontFile(text.c_str()));
    EXPECT_FALSE(RegisterFontFile(folder.Join("missing.ttf").c_str()));
    EXPECT_FALSE(RegisterFontFile(nullptr));

    UnregisterFontFile(text.c_str());
    UnregisterFontFile(nullptr);
    UnregisterFontFile(font.c_str());
    UnregisterFontFile(font.c_str());
    EXPECT_TRUE(RegisterFontFile(font.c_str())) << "registered afresh after being forgotten";
    UnregisterFontFile(font.c_str());
}

} // namespace
} // namespace Platform::Text
