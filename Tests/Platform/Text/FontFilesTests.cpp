/*
 * Checks which font files can be registered, which faces are then found, and how much matching
 * that costs. The fonts are made from installed ones in a temporary folder: plain copies, copies
 * with another family name, or one repacked as WOFF. Costs are read as differences of the FontWork
 * counters, so the order of steps matters: first the work that may count, then the snapshot, then
 * the work that must not. Registrations reach beyond a test, so the tests take back what they
 * registered.
 */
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
constexpr const char* InstalledObliqueFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf";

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

    // Taking back a refused file or null must not disturb the font's own count, which stands at
    // two here and needs the two calls below.
    UnregisterFontFile(text.c_str());
    UnregisterFontFile(nullptr);
    UnregisterFontFile(font.c_str());
    UnregisterFontFile(font.c_str());
    EXPECT_TRUE(RegisterFontFile(font.c_str())) << "registered afresh after being forgotten";
    UnregisterFontFile(font.c_str());
}

/// The installed face of `file` with its family named `family`, sixteen
/// characters long as the installed name is, so the name table keeps its
/// layout.
std::string FaceOfItsOwnFamily(const std::string& family, const char* file = InstalledFontFile)
{
    std::string bytes = Orvex::Tests::ReadFileBytes(file);
    // Puts a zero byte before each character, which for ASCII is big-endian UTF-16: "De" becomes
    // 00 44 00 65. Name tables hold names in this form as well as in single bytes.
    const auto wide = [](const std::string& text) {
        std::string big;
        for (char c : text)
            big += std::string(1, '\0') + c;
        return big;
    };
    // Both forms are replaced by text of equal length, so no offset in the file moves. The search
    // resumes at the spot just replaced, so passing the installed name itself as the family would
    // loop for ever.
    for (const auto& [from, to] : {std::make_pair(std::string("DejaVu Sans Mono"), family),
                                   std::make_pair(wide("DejaVu Sans Mono"), wide(family))})
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
            bytes.replace(at, from.size(), to);
    return bytes;
}

// Writes the lowest `size` bytes, highest first: 10 in 2 bytes starts at shift 8 and gives 00 0A.
// Size is 1 to 4, the width of the value.
void AppendBigEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The reverse of AppendBigEndian. The cast keeps bytes from 0x80 up from being sign-extended over
// the higher bits. The range is not checked, so `at` plus `size` must lie within the bytes.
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
    // The tables start right after the 44-byte header and one 20-byte entry for each table: with
    // 10 tables, at 244.
    const std::uint32_t headerSize = 44 + 20 * tableCount;
    std::string directory, tables;
    std::uint32_t sfntSize = 12 + 16 * tableCount;
    for (std::uint32_t i = 0; i < tableCount; ++i)
    {
        const std::size_t entry = 12 + 16 * i;
        const std::uint32_t offset = ReadBigEndian(trueType, entry + 8, 4);
        const std::uint32_t length = ReadBigEndian(trueType, entry + 12, 4);
        directory.append(trueType, entry, 4);
        // Offsets count from the start of the file, so this must come before the table itself is
        // appended below.
        AppendBigEndian(directory, headerSize + static_cast<std::uint32_t>(tables.size()), 4);
        // The stored and the original length are equal, which marks the table as not compressed.
        AppendBigEndian(directory, length, 4);
        AppendBigEndian(directory, length, 4);
        AppendBigEndian(directory, ReadBigEndian(trueType, entry + 4, 4), 4);
        tables.append(trueType, offset, length);
        // Pads to a multiple of four: a length of 10 gets 2 zeros. The outer remainder turns 4
        // into 0 for a length of 12, which needs none.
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
    // The fields so far take 22 bytes, so these 22 complete the 44 that headerSize counted.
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
    // Had another family been found, a face that shaping can read might be measured below, and the
    // count would prove nothing.
    ASSERT_STREQ("Unshaped Mono 16", font->GetFamilyName());

    const std::uint64_t before = FontWork().fallbackMatches;
    std::vector<CLineShaper::SGlyphRun> runs;
    double advance = 0.0;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(CLineShaper::Shape(("Gain " + std::to_string(i)).c_str(), *font, runs, advance));
    // The 200 lines use 15 different characters: the four letters of "Gain", the blank and ten
    // digits. One look-up a line would already make 200.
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
    // Uses up the room for unknown names before the snapshot. Asking for the face file makes sure
    // that a face is really looked for.
    for (int i = 0; i < 300; ++i)
        CHeldFont(CFont::CreateWithName(("Uninstalled " + std::to_string(i)).c_str(), 10.0))->GetFaceFile();
    const SFontWork before = FontWork();
    for (const std::string& path : paths)
    {
        ASSERT_TRUE(RegisterFontFile(path.c_str())) << path;
        // The path makes the family a new unknown name in each round, so no match kept under that
        // name can answer; the default family's must.
        CHeldFont(CFont::CreateWithName(("Label Family " + path).c_str(), 10.0))->GetFaceFile();
    }
    EXPECT_EQ(before.faceListings, FontWork().faceListings);
    EXPECT_EQ(before.faceMatches, FontWork().faceMatches) << "the default family's face, kept";
    // Spelled in another case than in the file: the family is found regardless, and its name comes
    // back as the file has it.
    EXPECT_STREQ("Added Late Mono!", CHeldFont(CFont::CreateWithName("added late MONO!", 10.0))->GetFamilyName());
    UnregisterFontFiles(paths);
    EXPECT_STRNE("Added Late Mono!", CHeldFont(CFont::CreateWithName("Added Late Mono!", 10.0))->GetFamilyName());
}

// A skin loading a file before each label: the faces found before are
// weighed against the faces added, not every face again, and give way to an
// added face that a full match would choose.
TEST(TextFontFiles, FilesRegisteredBetweenFontsAreWeighedAgainstTheFacesFound)
{
    Orvex::Tests::CTemporaryFolder folder;
    const std::string regular = folder.Join("Late.ttf");
    const std::string oblique = folder.Join("Late Oblique.ttf");
    Orvex::Tests::WriteFileBytes(regular, FaceOfItsOwnFamily("Added Late Mono!"));
    Orvex::Tests::WriteFileBytes(oblique, FaceOfItsOwnFamily("Added Late Mono!", InstalledObliqueFontFile));
    std::vector<std::string> copies;
    for (int i = 0; i < 12; ++i)
    {
        copies.push_back(folder.Join("Copy " + std::to_string(i) + ".ttf"));
        Orvex::Tests::WriteFileBytes(copies.back(), Orvex::Tests::ReadFileBytes(InstalledFontFile));
    }
    const struct
    {
        // The checks below pick results by position: 2 is the added family upright, 3 the same in
        // italic.
        const char* family;
        unsigned traits;
    } requests[] = {{"DejaVu Sans", 0},
                    {"DejaVu Sans Mono", 0},
                    {"Added Late Mono!", 0},
                    {"Added Late Mono!", ItalicTrait},
                    {"Uninstalled Family", BoldTrait}};
    const auto faceFiles = [&requests] {
        std::vector<std::string> files;
        for (const auto& request : requests)
        {
            const CHeldFont font(CFont::CreateWithName(request.family, 10.0));
            files.push_back(CHeldFont(CFont::CreateCopyWithTraits(*font, request.traits))->GetFaceFile());
        }
        return files;
    };

    CFont::FontsChanged();
    ASSERT_TRUE(RegisterFontFile(regular.c_str()));
    const std::vector<std::string> found = faceFiles();
    EXPECT_EQ(regular, found[3]) << "no italic face yet: the regular one, slanted";
    // Taken after the first pass, whose full matches are allowed; from here on the count must
    // stand still.
    const std::uint64_t matches = FontWork().faceMatches;
    for (const std::string& copy : copies)
    {
        // A copy holds the same face as the installed file, so it can tie with a face found before
        // but not beat it, and the files found must stay the same.
        ASSERT_TRUE(RegisterFontFile(copy.c_str())) << copy;
        EXPECT_EQ(found, faceFiles()) << "after " << copy;
    }
    EXPECT_EQ(matches, FontWork().faceMatches) << "matched again against every face";

    ASSERT_TRUE(RegisterFontFile(oblique.c_str()));
    const std::vector<std::string> kept = faceFiles();
    EXPECT_EQ(matches, FontWork().faceMatches);
    EXPECT_EQ(oblique, kept[3]) << "the face just added is the better match";
    EXPECT_EQ(regular, kept[2]);
    // Drops the matches kept so far, so the next pass matches in full and shows that the short way
    // chose the same files.
    CFont::FontsChanged();
    EXPECT_EQ(faceFiles(), kept) << "as every face matched afresh";

    copies.insert(copies.end(), {regular, oblique});
    UnregisterFontFiles(copies);
}

} // namespace
} // namespace Platform::Text
