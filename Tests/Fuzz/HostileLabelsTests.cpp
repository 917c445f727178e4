#include "Fuzz/Entries/FuzzEntries.h"
#include "Platform/Text/FontWork.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Skins of thousands of labels in faces and characters that are not
// installed, too large to store: generated here, then opened, shown and
// closed by the editor's own entry in the factory skin's place. Each once
// took seconds of fallback look-ups and layouts done again at every measure
// and draw, or mapped the font file once for every family it named.

namespace Orvex::Fuzz {
namespace {

/// `count` code points of planes 4 to 13, which hold no assigned character,
/// from the `first` of them on, in UTF-8.
std::string Unassigned(std::size_t first, std::size_t count)
{
    std::string text;
    for (std::size_t i = first; i < first + count; ++i)
    {
        const auto character = static_cast<std::uint32_t>(0x40000 + i % 0xA0000);
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

/// A skin of `count` labels in a column, the attributes of label i given by
/// `attributes(i)`.
std::string Labels(std::size_t count, const std::function<std::string(std::size_t)>& attributes)
{
    std::string skin = "<SKIN><COLUMN>";
    for (std::size_t i = 0; i < count; ++i)
        skin += "<TEXT " + attributes(i) + "/>";
    return skin + "</COLUMN></SKIN>";
}

TEST(HostileLabels, OpenWithTheFacesAndCharactersThereAre)
{
    const struct
    {
        const char* name;
        std::string skin;
    } skins[] = {
        {"1,000 labels of 64 code points no face has",
         Labels(1000, [](std::size_t i) { return "value=\"" + Unassigned(64 * i, 64) + "\""; })},
        {"2,000 labels of code points no face has, each in a family of its own",
         Labels(2000,
                [](std::size_t i) {
                    return "value=\"" + Unassigned(4 * i, 4) + "\" font_face=\"Family " + std::to_string(i) + "\"";
                })},
        {"2,000 labels, each in a family no face is of",
         Labels(2000,
                [](std::size_t i) { return "value=\"Gain\" font_face=\"Family " + std::to_string(i) + "\""; })},
    };
    for (const auto& skin : skins)
    {
        const char* fault = FuzzEditor(reinterpret_cast<const std::uint8_t*>(skin.skin.data()), skin.skin.size());
        EXPECT_EQ(nullptr, fault) << skin.name << ": " << (fault != nullptr ? fault : "");
    }
}

// Each label after a font file the skin loads, and at a size of its own,
// so that each needs its face: the faces found before are weighed against
// the file's faces, not every face matched again per label. A face has the
// label's characters, a Type 1 face too (fonts-urw-base35's for "Helvetica
// Narrow"): none is looked for elsewhere, once a look-up per character and
// label, each weighing every face the skin loaded.
TEST(HostileLabels, OpenWithAFontLoadedBeforeEachLabel)
{
    constexpr std::size_t Count = 60;
    Orvex::Tests::CTemporaryFolder folder;
    std::string up;
    for (std::size_t depth = 0; depth < 32; ++depth)
        up += "../";
    const auto load = [&](std::size_t i) {
        const std::string link = folder.Join("Font " + std::to_string(i) + ".ttf");
        if (!std::filesystem::exists(link))
            std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", link);
        // Past the root, ".." stays there: the skin's folder reaches the link.
        return "<LOAD_FONT file=\"" + up + link.substr(1) + "\"/>";
    };
    const struct
    {
        const char* name;
        const char* face;
    } skins[] = {
        {"in the default font", ""},
        {"in one family", " font_face=\"DejaVu Serif\""},
        {"in the family loaded", " font_face=\"DejaVu Sans Mono\""},
        {"in a family of a Type 1 face", " font_face=\"Helvetica Narrow\""},
    };
    for (const auto& skin : skins)
    {
        std::string text = "<SKIN><COLUMN>";
        for (std::size_t i = 0; i < Count; ++i)
            text += load(i) + "<TEXT value=\"Gain\" font_size=\"" + std::to_string(8 + i) + "\"" + skin.face + "/>";
        text += "</COLUMN></SKIN>";
        const Platform::Text::SFontWork before = Platform::Text::FontWork();
        const char* fault = FuzzEditor(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        EXPECT_EQ(nullptr, fault) << skin.name << ": " << (fault != nullptr ? fault : "");
        EXPECT_LT(Platform::Text::FontWork().faceMatches - before.faceMatches, Count / 4) << skin.name;
        EXPECT_EQ(Platform::Text::FontWork().fallbackMatches, before.fallbackMatches) << skin.name;
    }
}

} // namespace
} // namespace Orvex::Fuzz
