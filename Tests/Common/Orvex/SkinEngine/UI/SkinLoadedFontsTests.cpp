// Font files that skins load with LOAD_FONT, shared by the skins open at once.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Platform/Text/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

// Installed with the build's packages.
const char* const InstalledMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

/// A copy of an installed face whose names say a family no installed font
/// has (the same length, so the name table stays as it is): text in that
/// family shows whether the copy is registered.
void WriteFontOfItsOwnFamily(const std::string& path)
{
    std::string bytes = Tests::ReadFileBytes(InstalledMonoFile);
    const auto wide = [](const std::string& text) {
        std::string big;
        for (char c : text)
            big += std::string(1, '\0') + c;
        return big;
    };
    for (const auto& [from, to] : {std::make_pair(std::string("DejaVu Sans Mono"), std::string("Skin Loaded Mono")),
                                   std::make_pair(wide("DejaVu Sans Mono"), wide("Skin Loaded Mono"))})
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
            bytes.replace(at, from.size(), to);
    Tests::WriteFileBytes(path, bytes);
}

std::string SkinShowingTheFamily(bool loadsIt)
{
    return std::string(R"(<SKIN width="200" height="150" background_color="#000000" text_color="#FFFFFF">)") +
           (loadsIt ? R"(<LOAD_FONT file="loaded.ttf"/>)" : "") +
           R"(<COLUMN><TEXT value="iiii WWWW" font_face="Skin Loaded Mono" font_size="20"/></COLUMN></SKIN>)";
}

/// The family a font made now for the loaded family finds, as a text the
/// open editor shows next would.
std::string FamilyFoundNow()
{
    Platform::Text::CFont* font = Platform::Text::CFont::CreateWithName("Skin Loaded Mono", 20.0);
    const std::string family = font->GetFamilyName();
    font->Release();
    return family;
}

/// The host window drawn afresh.
std::vector<std::uint32_t> Shown(GUI::Testing::CTestWindow& host)
{
    host.Window().Display();
    const auto& store = host.Window().GetBackingStore();
    const std::uint32_t* pixels = store.GetPixels();
    return pixels != nullptr ? std::vector<std::uint32_t>(pixels, pixels + store.GetWidth() * store.GetHeight())
                             : std::vector<std::uint32_t>();
}

// Two editors on one skin: the font the skin loads stays registered until
// the last of them closes, and the one left open keeps drawing with it.
TEST(SkinLoadedFonts, AFontStaysUntilTheLastSkinThatLoadedItCloses)
{
    Testing::CSkinWindowBench first;
    Testing::CSkinWindowBench second;
    const std::string skin = first.Write(SkinShowingTheFamily(true));
    WriteFontOfItsOwnFamily(first.folder.Join("loaded.ttf"));
    first.window->Create(first.host.Content(), skin.c_str(), true);
    second.window->Create(second.host.Content(), skin.c_str(), true);
    ASSERT_TRUE(first.window->IsLoaded() && second.window->IsLoaded());
    const std::vector<std::uint32_t> inLoadedFont = Shown(second.host);

    first.window.reset();
    EXPECT_TRUE(Shown(second.host) == inLoadedFont) << "the second editor lost the font the first closed";
    EXPECT_EQ(FamilyFoundNow(), "Skin Loaded Mono") << "new text of the second editor would fall back";

    second.window.reset();
    EXPECT_NE(FamilyFoundNow(), "Skin Loaded Mono") << "the font outlived the skins that loaded it";
    Testing::CSkinWindowBench without;
    ASSERT_TRUE(without.Open(SkinShowingTheFamily(false)));
    EXPECT_FALSE(Shown(without.host) == inLoadedFont) << "the font outlived the skins that loaded it";
}

} // namespace
} // namespace Orvex::SkinEngine
