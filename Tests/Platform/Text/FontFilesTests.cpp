#include "Platform/Text/FontFiles.h"

#include "Platform/Text/Font.h"
#include "Platform/Text/FontWork.h"
#include "Platform/Text/LineShaper.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

/// The installed face with its family named `family`, sixteen characters
/// long as the installed name is, so the name table keeps its layout.
std::string FaceOfItsOwnFamily(const std::string& family)
{
    std::string bytes = Orvex::Tests::ReadFileBytes(InstalledFontFile);
    const auto wide = [](const std::string& text) {
        std::string big;
        for (char c : text)
            big += std::string(1, '\0') + c;
        return big;
    };
    for (const auto& [from, to] : {std::make_pair(std::string("DejaVu Sans Mono"), family),
                                   std::make_pair(wide("DejaVu Sans Mono"), wide(family))})
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
            bytes.replace(at, from.size(), to);
    return bytes;
}

void AppendBigEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t ReadBigEndian(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

/// A TrueType font as a WOFF file with its tables stored uncompressed (the
/// WOFF 1.0 layout): fontconfig and FreeType read it, shaping does not, as
/// with a Type 1 font.
std::string AsWOFF(const std::string& trueType)
{
    const std::uint32_t tableCount = ReadBigEndian(trueType, 4, 2);
    const std::uint32_t headerSize = 44 + 20 * tableCount;
    std::string directory, tables;
    std::uint32_t sfntSize = 12 + 16 * tableCount;
    for (std::uint32_t i = 0; i < tableCount; ++i)
    {
        const std::size_t entry = 12 + 16 * i;
        const std::uint32_t offset = ReadBigEndian(trueType, entry + 8, 4);
        const std::uint32_t length = ReadBigEndian(trueType, entry + 12, 4);
        directory.append(trueType, entry, 4);
        AppendBigEndian(directory, headerSize + static_cast<std::uint32_t>(tables.size()), 4);
        AppendBigEndian(directory, length, 4);
        AppendBigEndian(directory, length, 4);
        AppendBigEndian(directory, ReadBigEndian(trueType, entry + 4, 4), 4);
        tables.append(trueType, offset, length);
        tables.append((4 - length % 4) % 4, '\0');
        sfntSize += (length + 3) / 4 * 4;
    }
    std::string woff = "wOFF";
    AppendBigEndian(woff, 0x00010000, 4);
    AppendBigEndian(woff, headerSize + static_cast<std::uint32_t>(tables.size()), 4);
    AppendBigEndian(woff, tableCount, 2);
    AppendBigEndian(woff, 0, 2);
    AppendBigEndian(woff, sfntSize, 4);
    AppendBigEndian(woff, 1, 2);
    woff.append(22, '\0'); // minor version, no metadata, no private data
    return woff + directory + tables;
}

struct SFontRelease
{
    void operator()(CFont* font) const { font->Release(); }
};
using CHeldFont = std::unique_ptr<CFont, SFontRelease>;

// Each character a line in such a face shows is looked for elsewhere once,
// not once a line: labels in a Type 1 family took seconds each thousand.
TEST(TextFontFiles, AFaceShapingCannotReadLooksEachCharacterUpOnce)
{
    Orvex::Tests::CTemporaryFolder folder;
    const std::string path = folder.Join("Unshaped.woff");
    Orvex::Tests::WriteFileBytes(path, AsWOFF(FaceOfItsOwnFamily("Unshaped Mono 16")));
    ASSERT_TRUE(RegisterFontFile(path.c_str()));
    const CHeldFont font(CFont::CreateWithName("Unshaped Mono 16", 10.0));
    ASSERT_STREQ("Unshaped Mono 16", font->GetFamilyName());

    const std::uint64_t before = FontWork().fallbackMatches;
    std::vector<CLineShaper::SGlyphRun> runs;
    double advance = 0.0;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(CLineShaper::Shape(("Gain " + std::to_string(i)).c_str(), *font, runs, advance));
    EXPECT_LE(FontWork().fallbackMatches - before, std::string("Gain 0123456789").size());
    UnregisterFontFile(path.c_str());
}

// A file registered adds its families to those listed before: fonts made
// after it find them (past the bound of unknown names, too) without every
// face being listed again at each registration.
TEST(TextFontFiles, FilesRegisteredOneByOneListNoFaceAgain)
{
    Orvex::Tests::CTemporaryFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
    {
        paths.push_back(folder.Join("Copy " + std::to_string(i) + ".ttf"));
        Orvex::Tests::WriteFileBytes(paths.back(), Orvex::Tests::ReadFileBytes(InstalledFontFile));
    }
    paths.push_back(folder.Join("Late.ttf"));
    Orvex::Tests::WriteFileBytes(paths.back(), FaceOfItsOwnFamily("Added Late Mono!"));

    CFont::FontsChanged();
    for (int i = 0; i < 300; ++i)
        CHeldFont(CFont::CreateWithName(("Uninstalled " + std::to_string(i)).c_str(), 10.0))->GetFaceFile();
    const SFontWork before = FontWork();
    for (const std::string& path : paths)
    {
        ASSERT_TRUE(RegisterFontFile(path.c_str())) << path;
        CHeldFont(CFont::CreateWithName(("Label Family " + path).c_str(), 10.0))->GetFaceFile();
    }
    EXPECT_EQ(before.faceListings, FontWork().faceListings);
    EXPECT_EQ(paths.size(), FontWork().faceMatches - before.faceMatches) << "matched afresh after each file";
    EXPECT_STREQ("Added Late Mono!", CHeldFont(CFont::CreateWithName("added late MONO!", 10.0))->GetFamilyName());
    UnregisterFontFiles(paths);
    EXPECT_STRNE("Added Late Mono!", CHeldFont(CFont::CreateWithName("Added Late Mono!", 10.0))->GetFamilyName());
}

} // namespace
} // namespace Platform::Text
