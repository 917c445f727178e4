/*
 * Checks a data object kept as an XML document in three storage modes: an element per key, typed
 * elements that carry the key in a "name" attribute, and plain attributes. Many tests write items,
 * save the document as text, load that into a second object and compare. Others load handwritten
 * text to reach states that writing cannot produce, such as a name held twice. The later tests
 * cover failed loads, the cost of many siblings and the limits on file size, nesting and
 * attributes. Variables to be read often start from a value the stream lacks, so an untouched one
 * can be told from one that was read.
 */
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Common/Orvex/Core/Serialization/TestFiles.h"
#include "Common/Orvex/Core/Serialization/TestPreset.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::Serialization {
namespace {

using Testing::CTestPreset;
using Testing::MakeOtherPreset;
using Testing::TestFilePath;
using Tests::CTemporaryFolder;
using Tests::ReadFileBytes;

// Copies the saved text and releases the buffer, so callers have nothing to free. A failed save
// turns into "<failed>", which differs from the empty text that an object without a document
// gives.
std::string SaveString(const CXmlDataObject& data)
{
    char* text = nullptr;
    if (!data.SaveString(text))
        return "<failed>";
    const std::string result = text;
    delete[] text;
    return result;
}

/// The text of an item, "<missing>" when the read fails.
std::string ReadText(const IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.Read(name, text))
        return "<missing>";
    const std::string result = text;
    delete[] text;
    return result;
}

/// The int of an item, or nothing when the read fails.
std::optional<int> ReadInt(const IReadDataStream& stream, const char* name)
{
    int value = 0;
    if (!stream.Read(name, value))
        return std::nullopt;
    return value;
}

// Passes the length along, so NULs inside the text reach LoadStream. An empty text would pass 0,
// which means "read up to the NUL" there.
bool LoadText(CXmlDataObject& data, const std::string& text)
{
    return data.LoadStream(text.data(), static_cast<int>(text.size()));
}

/// Everything after the declaration of a compact document.
std::string Body(const CXmlDataObject& data)
{
    // Needs a document with a declaration, as objects built by the constructor have. Text loaded
    // without one is also saved without one, and tests on such text compare SaveString directly.
    const std::string text = SaveString(data);
    return text.substr(text.find("?>") + 2);
}

// Each parameter pairs a storage mode with the golden file holding the same preset in that mode,
// so one test body serves the three modes.
class XmlDataObjectModes : public testing::TestWithParam<std::pair<int, const char*>>
{
};

TEST_P(XmlDataObjectModes, WritesAndReadsThePresetShape)
{
    const auto [mode, goldenFile] = GetParam();
    const std::string golden = ReadFileBytes(TestFilePath(goldenFile));
    ASSERT_FALSE(golden.empty());

    CXmlDataObject written("Preset", mode);
    EXPECT_TRUE(CTestPreset().Serialize(written));
    EXPECT_EQ(golden, SaveString(written));

    // The root name given here differs from the "Preset" the other object was built with, so
    // loading must not depend on the name passed to the constructor.
    CXmlDataObject loaded("Other", mode);
    ASSERT_TRUE(LoadText(loaded, golden));
    // Starts with other values than the golden preset, so a field that DeSerialize skipped would
    // make the comparison fail.
    CTestPreset preset = MakeOtherPreset();
    EXPECT_TRUE(preset.DeSerialize(loaded));
    EXPECT_EQ(CTestPreset(), preset);
}

INSTANTIATE_TEST_SUITE_P(Golden, XmlDataObjectModes,
                         testing::Values(std::make_pair(CXmlBaseDataObject::ElementPerKey, "Golden/PresetMode0.xml"),
                                         std::make_pair(CXmlBaseDataObject::TypedElements, "Golden/PresetMode1.xml"),
                                         std::make_pair(CXmlBaseDataObject::Attributes, "Golden/PresetMode2.xml")));

TEST(XmlDataObject, SavesAndLoadsTheIndentedFileForm)
{
    const CTemporaryFolder folder;
    const std::string file = folder.Join("preset.xml");
    CXmlDataObject written("Preset", CXmlBaseDataObject::ElementPerKey);
    CTestPreset().Serialize(written);
    ASSERT_TRUE(written.SaveFile(file.c_str()));
    // The file form has its own golden file, compared byte for byte, because it is indented while
    // the text from SaveString is compact.
    EXPECT_EQ(ReadFileBytes(TestFilePath("Golden/PresetMode0.preset")), ReadFileBytes(file));

    CXmlDataObject loaded("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(loaded.LoadFile(file.c_str()));
    CTestPreset preset = MakeOtherPreset();
    EXPECT_TRUE(preset.DeSerialize(loaded));
    EXPECT_EQ(CTestPreset(), preset);
}

TEST(XmlDataObject, SavingToAFolderThatDoesNotExistFails)
{
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    EXPECT_FALSE(data.SaveFile("/nonexistent-folder/preset.xml"));
    EXPECT_FALSE(data.SaveFile(nullptr));
}

// --- Value texts ---------------------------------------------------------------

/// Writes each value, checks its text and reads it back.
template <class T>
void ExpectTextsAndExactRoundTrip(std::initializer_list<std::pair<T, const char*>> cases)
{
    CXmlDataObject data("Values", CXmlBaseDataObject::ElementPerKey);
    for (const auto& [value, text] : cases)
    {
        SCOPED_TRACE(text);
        // The same name is written for each case, so each write must also replace the value of the
        // case before.
        ASSERT_TRUE(data.Write("x", value));
        EXPECT_EQ(text, ReadText(data, "x"));
        T read{};
        // The result is checked besides the value, because for 0 and false the initial value would
        // pass the comparison even if nothing had been read.
        EXPECT_TRUE(data.Read("x", read));
        EXPECT_EQ(value, read);
    }
}

// The texts carry up to 11 significant digits for a float and 20 for a double, with trailing zeros
// dropped. An exact round trip needs 9 and 17. So 0.1f appears as 0.10000000149, close to what the
// float really holds, and reads back as the same float.
TEST(XmlDataObject, FormatsNumbersWithFixedSignificantDigitsAndReadsThemBackExactly)
{
    ExpectTextsAndExactRoundTrip<float>({{0.5f, "0.5"},
                                         {0.1f, "0.10000000149"},
                                         {1e-07f, "1.0000000117e-07"},
                                         {-2.75f, "-2.75"},
                                         {FLT_MAX, "3.4028234664e+38"},
                                         {FLT_MIN, "1.1754943508e-38"},
                                         {3.14159274f, "3.141592741"}});
    ExpectTextsAndExactRoundTrip<double>({{0.1, "0.10000000000000000555"},
                                          {-1e300, "-1.0000000000000000525e+300"},
                                          {1.0 / 3.0, "0.33333333333333331483"}});
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so the
    // minus sign would apply to a wider type.
    ExpectTextsAndExactRoundTrip<int>({{-2147483647 - 1, "-2147483648"}, {0, "0"}, {42, "42"}});
    ExpectTextsAndExactRoundTrip<bool>({{true, "1"}, {false, "0"}});
}

TEST(XmlDataObject, ReadsANumberFromTheStartOfTheTextAndLeavesTheValueWhenThereIsNone)
{
    // Each text is read as int, float and double. "2.5" gives the int 2, since parsing stops at
    // the point. "99999999999" is too large for an int but fine as a float. "1e999" gives the int
    // 1, as parsing stops at the "e", yet exceeds the range of a double too, so both floating
    // reads keep their 77.
    struct Case
    {
        const char* text;
        int intValue;
        float floatValue;
    };
    // 77 where the text holds no number of the kind: the read succeeds and
    // the value stays as it was.
    const Case cases[] = {
        {"12xyz", 12, 12.f},
        {"  -3", -3, -3.f},
        {"2.5", 2, 2.5f},
        {"abc", 77, 77.f},
        {"99999999999", 77, 99999999999.f},
        {"1e999", 1, 77.f},
    };
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        CXmlDataObject data("Values", mode);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode << " " << c.text);
            data.Write("x", c.text);
            int integer = 77;
            float real = 77.f;
            double precise = 77.0;
            EXPECT_TRUE(data.Read("x", integer));
            EXPECT_EQ(c.intValue, integer);
            EXPECT_TRUE(data.Read("x", real));
            EXPECT_EQ(c.floatValue, real);
            EXPECT_TRUE(data.Read("x", precise));
            // The table has a single expected value for float and double, so the double is
            // narrowed before it is compared.
            EXPECT_EQ(c.floatValue, static_cast<float>(precise));
        }
        // An item without text holds no value at all.
        data.Write("x", "");
        // Here Read itself returns false, whereas "abc" above reads with success and merely leaves
        // the value alone.
        int integer = 77;
        EXPECT_FALSE(data.Read("x", integer));
        EXPECT_EQ(77, integer);
    }
}

TEST(XmlDataObject, ABoolTakesOnlyZeroOrOne)
{
    struct Case
    {
        const char* text;
        bool takes;
        bool value;
    };
    const Case cases[] = {{"1", true, true},   {"0", true, false},     {" 1", true, true},
                          {"2", false, false}, {"true", false, false}, {"-1", false, false}};
    CXmlDataObject data("Values", CXmlBaseDataObject::ElementPerKey);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        data.Write("flag", c.text);
        // Both starting values are tried, because a flag that already had the expected value would
        // hide whether the text was taken. For "2" the flag must stay false when it began as
        // false, and true when it began as true.
        for (const bool initial : {false, true})
        {
            bool flag = initial;
            EXPECT_TRUE(data.Read("flag", flag));
            EXPECT_EQ(c.takes ? c.value : initial, flag);
        }
    }
}

TEST(XmlDataObject, NumbersThatAreNotFiniteTravelAsNanAndInf)
{
    CXmlDataObject data("Values", CXmlBaseDataObject::ElementPerKey);
    data.Write("nan", std::numeric_limits<float>::quiet_NaN());
    // The sign of a NaN is not kept: both NaN items are saved as "nan", while the negative
    // infinity keeps its minus.
    data.Write("negativeNan", -std::numeric_limits<double>::quiet_NaN());
    data.Write("inf", std::numeric_limits<float>::infinity());
    data.Write("minusInf", -std::numeric_limits<double>::infinity());
    EXPECT_EQ("<Values><nan>nan</nan><negativeNan>nan</negativeNan><inf>inf</inf><minusInf>-inf</minusInf></Values>",
              Body(data));

    CXmlDataObject loaded("Values", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(LoadText(loaded, SaveString(data)));
    float single = 0.0f;
    double precise = 0.0;
    EXPECT_TRUE(loaded.Read("nan", single));
    EXPECT_TRUE(std::isnan(single));
    EXPECT_TRUE(loaded.Read("negativeNan", precise));
    EXPECT_TRUE(std::isnan(precise));
    // Written as a float and read as a double, with "minusInf" the other way round: the text does
    // not bind an item to the type it was written from.
    EXPECT_TRUE(loaded.Read("inf", precise));
    EXPECT_EQ(std::numeric_limits<double>::infinity(), precise);
    EXPECT_TRUE(loaded.Read("minusInf", single));
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), single);
    // They are no integers.
    int integer = 5;
    EXPECT_TRUE(loaded.Read("nan", integer));
    EXPECT_EQ(5, integer);
}

TEST(XmlDataObject, TextsKeepTheirWhiteSpaceThroughTheSavedText)
{
    // Runs, leading and trailing blanks, white space alone and both kinds of line end are covered,
    // because XML parsing may condense, drop or change them. A "\r\n" saved as it is would
    // normally come back as "\n".
    const char* const texts[] = {"a  b", " lead", "trail ", "  ", "\t", " \n ", "l1\nl2\r\nl3", "x\t \ty"};
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        SCOPED_TRACE(mode);
        CXmlDataObject data("Root", mode);
        // The index becomes part of the name, "t0" to "t7", so the loop after loading can match
        // each text with its item.
        for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
            data.Write(("t" + std::to_string(i)).c_str(), texts[i]);
        CXmlDataObject loaded("Root", mode);
        ASSERT_TRUE(LoadText(loaded, SaveString(data)));
        for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
            EXPECT_EQ(texts[i], ReadText(loaded, ("t" + std::to_string(i)).c_str())) << i;
    }
}

TEST(XmlDataObject, TextsAreEscapedAndAnEmptyOrNullTextReadsAsEmpty)
{
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    data.Write("name", "a<b & \"c\" 'd'>");
    data.Write("empty", "");
    // A null text is stored just as an empty one, so the two cannot be told apart after loading.
    data.Write("null", static_cast<const char*>(nullptr));
    EXPECT_EQ(
        "<Preset><name>a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;</name><empty></empty><null></null></Preset>",
        Body(data));

    CXmlDataObject loaded("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(LoadText(loaded, SaveString(data)));
    EXPECT_EQ("a<b & \"c\" 'd'>", ReadText(loaded, "name"));
    EXPECT_EQ("", ReadText(loaded, "empty"));
    EXPECT_EQ("", ReadText(loaded, "null"));
    // An absent item fails even as text, while the empty one above reads as "". As numbers, both
    // fail and leave the 5 in place.
    EXPECT_EQ("<missing>", ReadText(loaded, "absent"));
    int number = 5;
    EXPECT_FALSE(loaded.Read("empty", number));
    EXPECT_FALSE(loaded.Read("absent", number));
    EXPECT_EQ(5, number);
}

TEST(XmlDataObject, BytesTravelAsBase64AndNoBytesAsAZeroLengthBlock)
{
    // The zero byte would end a copy made as text, and 0xFF needs all eight bits. Five bytes give
    // eight Base64 characters: 00 FF 4D becomes "AP9N" and 61 6E becomes "YW4=", with one
    // character of padding.
    const unsigned char bytes[] = {0x00, 0xFF, 'M', 'a', 'n'};
    CXmlDataObject data("Chunk", CXmlBaseDataObject::ElementPerKey);
    data.Write("data", bytes, 5);
    data.Write("none", nullptr, 0);
    EXPECT_EQ("<Chunk><data>AP9NYW4=</data><none></none></Chunk>", Body(data));

    void* read = nullptr;
    int length = 0;
    ASSERT_TRUE(data.Read("data", read, length));
    ASSERT_EQ(5, length);
    EXPECT_EQ(0, std::memcmp(bytes, read, 5));
    delete[] static_cast<unsigned char*>(read);

    CXmlDataObject loaded("Chunk", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(LoadText(loaded, SaveString(data)));
    // Set to values that a successful read must change: the length has to become 0 and the pointer
    // non-null. Even a block without bytes is an array to release with delete[].
    length = 9;
    read = nullptr;
    EXPECT_TRUE(loaded.Read("none", read, length));
    EXPECT_NE(nullptr, read);
    EXPECT_EQ(0, length);
    delete[] static_cast<unsigned char*>(read);

    // A negative length is refused, and so is a null pointer with a length above zero; null with
    // length 0 was accepted above.
    EXPECT_FALSE(data.Write("data", bytes, -1));
    EXPECT_FALSE(data.Write("data", nullptr, 3));
}

TEST(XmlDataObject, TextThatIsNotBase64IsNotABlock)
{
    CXmlDataObject data("Chunk", CXmlBaseDataObject::ElementPerKey);
    // The address of data serves as a marker. A failed read must leave pointer and length alone,
    // so there is nothing to release afterwards.
    void* read = &data;
    int length = 9;
    // The three texts break different rules: a length that is no multiple of four, a character
    // outside the Base64 alphabet, and padding before the end.
    for (const char* text : {"TWF", "TW!u", "T=Fu"})
    {
        SCOPED_TRACE(text);
        data.Write("data", text);
        EXPECT_FALSE(data.Read("data", read, length));
        EXPECT_EQ(static_cast<void*>(&data), read);
        EXPECT_EQ(9, length);
    }
    EXPECT_FALSE(data.Read("absent", read, length));
}

// --- Items ---------------------------------------------------------------------

TEST(XmlDataObject, WritingANameAgainLeavesOneItemAsTheLastChild)
{
    struct Case
    {
        int mode;
        const char* body;
    };
    const Case cases[] = {
        {CXmlBaseDataObject::ElementPerKey, "<Root><b>2</b><a>3</a></Root>"},
        {CXmlBaseDataObject::TypedElements,
         "<Root><INTEGER name=\"b\">2</INTEGER><STRING name=\"a\">3</STRING></Root>"},
        {CXmlBaseDataObject::Attributes, "<Root b=\"2\" a=\"3\" />"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CXmlDataObject data("Root", c.mode);
        data.Write("a", 1);
        data.Write("b", 2);
        // The item is taken out and appended anew, which puts it behind "b". Its kind follows the
        // latest write, so in typed mode the INTEGER becomes a STRING.
        data.Write("a", "3");
        EXPECT_EQ(c.body, Body(data));
    }
}

TEST(XmlDataObject, WritingOrRemovingANameTakesEveryItemOfItFromALoadedFile)
{
    // Duplicates can only come from loaded text, since writing replaces. The attribute mode has no
    // row, because XML does not allow the same attribute twice in one tag.
    struct Case
    {
        int mode;
        const char* loaded;
        const char* written;
    };
    const Case cases[] = {
        {CXmlBaseDataObject::ElementPerKey, "<Root><a>1</a><b>2</b><a>3</a></Root>",
         "<Root><b>2</b><a>4</a></Root>"},
        {CXmlBaseDataObject::TypedElements,
         "<Root><INTEGER name=\"a\">1</INTEGER><INTEGER name=\"b\">2</INTEGER><FLOAT name=\"a\">3</FLOAT></Root>",
         "<Root><INTEGER name=\"b\">2</INTEGER><INTEGER name=\"a\">4</INTEGER></Root>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CXmlDataObject data("Root", c.mode);
        ASSERT_TRUE(LoadText(data, c.loaded));
        // In the typed row an INTEGER and a FLOAT share the name, and both have to go: items are
        // matched by name and not by kind.
        EXPECT_TRUE(data.Write("a", 4));
        EXPECT_EQ(4, ReadInt(data, "a"));
        EXPECT_EQ(c.written, SaveString(data));
        EXPECT_TRUE(data.Remove("a"));
        EXPECT_FALSE(data.Exists("a"));
    }
}

TEST(XmlDataObject, RemovesAndClearsItemsOfEveryMode)
{
    CTestPreset preset;
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        SCOPED_TRACE(mode);
        CXmlDataObject data("Preset", mode);
        preset.Serialize(data);
        EXPECT_TRUE(data.Exists("gain"));
        EXPECT_TRUE(data.Exists("GUI"));
        EXPECT_TRUE(data.Remove("gain"));
        EXPECT_FALSE(data.Exists("gain"));
        // Removing a name that is no longer there still counts as success.
        EXPECT_TRUE(data.Remove("gain"));
        EXPECT_TRUE(data.Exists("version"));
        EXPECT_TRUE(data.Clear());
        EXPECT_FALSE(data.Exists("version"));
        EXPECT_FALSE(data.Exists("GUI"));
        // Clearing keeps the empty root, so the object remains usable, unlike after a failed load.
        EXPECT_EQ("<Preset />", Body(data));
    }
}

TEST(XmlDataObject, StoresEveryNameAndNamesThatAreNoXmlNamesEncoded)
{
    struct Case
    {
        const char* name;
        const char* stored;
    };
    // A name that is no XML name gets the prefix "xml.", and bytes other than ASCII letters,
    // digits, "." and "-" turn into "_" and two hex digits: "a b" becomes "xml.a_20b". The
    // underscore itself is encoded as "_5F", so it cannot be mistaken for such a code. "xml.0" is
    // a valid name but is prefixed too, or it would meet the stored form of "0".
    const Case cases[] = {
        {"_x.y-z:0", "_x.y-z:0"}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"xmlns", "xmlns"},       {"0", "xml.0"},
        {"1x", "xml.1x"},         {"", "xml."},
        {"a b", "xml.a_20b"},     {"-x:_<", "xml.-x_3A_5F_3C"},
        {"xml.0", "xml.xml.0"},   {"0\xC3\xA9", "xml.0_C3_A9"},
    };
    for (const int mode : {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::Attributes})
    {
        SCOPED_TRACE(mode);
        CXmlDataObject data("Root", mode);
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        {
            SCOPED_TRACE(cases[i].name);
            ASSERT_TRUE(data.Write(cases[i].name, i));
            const std::string stored = cases[i].stored;
            // The attribute form begins with a blank, so a stored name cannot match at the end of
            // a longer one.
            const std::string expected = mode == CXmlBaseDataObject::ElementPerKey
                                             ? "<" + stored + ">" + std::to_string(i) + "</" + stored + ">"
                                             : " " + stored + "=\"" + std::to_string(i) + "\"";
            EXPECT_NE(std::string::npos, Body(data).find(expected));
        }
        // A null name is refused, while the empty name among the cases is stored as "xml.".
        EXPECT_FALSE(data.Write(nullptr, 1));
        CXmlDataObject loaded("Root", mode);
        ASSERT_TRUE(LoadText(loaded, SaveString(data)));
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
            EXPECT_EQ(i, ReadInt(loaded, cases[i].name)) << cases[i].name;
        EXPECT_TRUE(loaded.Remove("0"));
        EXPECT_FALSE(loaded.Exists("0"));
        // Row 8 of the table is "xml.0". It must survive the removal of "0", whose stored form is
        // spelled exactly like this name.
        EXPECT_EQ(8, ReadInt(loaded, "xml.0"));
    }

    // Typed elements hold the name as an attribute value, where "0" needs no encoding.
    CXmlDataObject typed("Root", CXmlBaseDataObject::TypedElements);
    EXPECT_TRUE(typed.Write("0", 5));
    EXPECT_EQ("<Root><INTEGER name=\"0\">5</INTEGER></Root>", Body(typed));
}

TEST(XmlDataObject, ASubObjectOfAnyNameTravelsInEveryMode)
{
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        SCOPED_TRACE(mode);
        CXmlDataObject data("Root", mode);
        // "0" is no XML name, so the naming rules are tested here on an item that holds a whole
        // preset instead of a single value.
        ASSERT_TRUE(data.Write("0", CTestPreset()));
        CXmlDataObject loaded("Root", mode);
        ASSERT_TRUE(LoadText(loaded, SaveString(data)));
        CTestPreset preset = MakeOtherPreset();
        EXPECT_TRUE(loaded.Read("0", preset));
        EXPECT_EQ(CTestPreset(), preset);
    }
}

TEST(XmlDataObject, TypedModeFindsItemsByNameWhateverTheirKind)
{
    CXmlDataObject data("Root", CXmlBaseDataObject::TypedElements);
    // The element X has no "name" attribute and therefore counts as no item. Of the two items
    // called "n" the first is read, and its FLOAT kind does not stop it from being read as an int.
    ASSERT_TRUE(LoadText(data, "<Root><X>9</X><FLOAT name=\"n\">4</FLOAT><FLOAT name=\"n\">5</FLOAT></Root>"));
    EXPECT_EQ(4, ReadInt(data, "n"));
    EXPECT_FALSE(data.Exists("X"));
}

TEST(XmlDataObject, AttributeModeReadsValuesOnlyFromAttributes)
{
    CXmlDataObject data("Root", CXmlBaseDataObject::Attributes);
    ASSERT_TRUE(LoadText(data, "<Root v=\"3\"><w>4</w></Root>"));
    EXPECT_EQ(3, ReadInt(data, "v"));
    // The child element exists as an item, but its text "4" is no value in this mode: the int read
    // fails and the text read gives an empty string.
    EXPECT_TRUE(data.Exists("w"));
    EXPECT_EQ(std::nullopt, ReadInt(data, "w"));
    EXPECT_EQ("", ReadText(data, "w"));
}

// Counts how often it is read, and reports a failure from Serialize after it has already written
// an item. This lets the test see whether a read was passed on and what a failed write leaves
// behind.
class CRecordingObject : public virtual ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override
    {
        stream.Write("inner", 1);
        return false;
    }
    bool DeSerialize(const IReadDataStream&) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST(XmlDataObject, ASubObjectIsReadOnlyWhenPresentAndStaysWhenItsWriteFails)
{
    CXmlDataObject data("Root", CXmlBaseDataObject::ElementPerKey);
    CRecordingObject object;
    EXPECT_FALSE(data.Read("sub", object));
    EXPECT_EQ(0, object.calls);
    // The false from Serialize comes back through Write, yet the element and what was written into
    // it stay and can be read afterwards.
    EXPECT_FALSE(data.Write("sub", object));
    EXPECT_EQ("<Root><sub><inner>1</inner></sub></Root>", Body(data));
    EXPECT_TRUE(data.Read("sub", object));
    EXPECT_EQ(1, object.calls);
}

// --- Many items ----------------------------------------------------------------
// A state's lists put tens of thousands of items into one element, which must
// cost in proportion to their count and behave as a handful of items does.

/// An item as `mode` stores it, ints in the typed shape.
std::string Item(int mode, const std::string& name, int value)
{
    // Callers pass only the two element modes. The name goes in as it is, so in the
    // element-per-key mode it has to be a valid XML name.
    if (mode == CXmlBaseDataObject::TypedElements)
        return "<INTEGER name=\"" + name + "\">" + std::to_string(value) + "</INTEGER>";
    return "<" + name + ">" + std::to_string(value) + "</" + name + ">";
}

TEST(XmlDataObject, AmongManySiblingsAnItemIsFoundReplacedAndRemovedAsAmongFew)
{
    struct Case
    {
        int mode;
        int siblings;
    };
    // The same steps run with 1 and with 40 siblings, so a lookup that treats long lists
    // differently would show up.
    const Case cases[] = {
        {CXmlBaseDataObject::ElementPerKey, 1},
        {CXmlBaseDataObject::ElementPerKey, 40},
        {CXmlBaseDataObject::TypedElements, 1},
        {CXmlBaseDataObject::TypedElements, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " mode, " + std::to_string(c.siblings) + " siblings");
        // A file from elsewhere holds "a" twice; reading finds the first.
        std::string siblings;
        for (int i = 0; i < c.siblings; ++i)
            siblings += Item(c.mode, "s" + std::to_string(i), i);
        const std::string text = "<Root>" + Item(c.mode, "a", 1) + siblings + Item(c.mode, "a", 3) + "</Root>";
        CXmlDataObject data("Root", c.mode);
        ASSERT_TRUE(LoadText(data, text));
        EXPECT_EQ(1, ReadInt(data, "a"));
        // The last sibling holds its own index as value, 39 among 40, and lies behind all the
        // others.
        EXPECT_EQ(c.siblings - 1, ReadInt(data, ("s" + std::to_string(c.siblings - 1)).c_str()));
        EXPECT_FALSE(data.Exists("b"));

        // Writing takes both out and puts the new one last, again and again.
        for (const int value : {4, 5})
        {
            // The first pass replaces the two loaded items, the second one an item that was itself
            // written.
            ASSERT_TRUE(data.Write("a", value));
            EXPECT_EQ(value, ReadInt(data, "a"));
        }
        const std::string saved = SaveString(data);
        // The siblings must come out unchanged and in their old order, followed by a single "a".
        EXPECT_NE(std::string::npos, saved.find("<Root>" + siblings + Item(c.mode, "a", 5) + "</Root>")) << saved;
        CXmlDataObject loaded("Root", c.mode);
        ASSERT_TRUE(LoadText(loaded, saved));
        EXPECT_EQ(5, ReadInt(loaded, "a"));

        EXPECT_TRUE(data.Remove("a"));
        EXPECT_FALSE(data.Exists("a"));
        EXPECT_EQ(0, ReadInt(data, "s0"));

        // After a clear and after a load, nothing of the document before is found.
        EXPECT_TRUE(data.Clear());
        EXPECT_FALSE(data.Exists("s0"));
        ASSERT_TRUE(data.Write("s0", 7));
        EXPECT_EQ(7, ReadInt(data, "s0"));
        // The text brings "s0" back with the value 0; reading the 7 written just before would mean
        // that lookups still use the former document.
        ASSERT_TRUE(LoadText(data, text));
        EXPECT_EQ(0, ReadInt(data, "s0"));
    }
}

TEST(XmlDataObject, WritingAndReadingManyItemsVisitsEachSiblingAFewTimes)
{
    // Fifty thousand items, as a skin's persistent parameters fill a saved
    // state: looking each up among all before it would visit more than a
    // billion siblings.
    constexpr int Count = 50000;
    // Allows 150000 visits, three for each item. Searching all predecessors for each new item
    // would take about 50000 * 49999 / 2 visits, or 1.25 billion.
    constexpr std::size_t Bound = 3 * static_cast<std::size_t>(Count);
    CXmlDataObject written("Preset", CXmlBaseDataObject::ElementPerKey);
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(written.Write(("param" + std::to_string(i)).c_str(), i));
    // Replacing the very first item moves it to the end, and this has to fit within the same
    // bound.
    ASSERT_TRUE(written.Write("param0", -1));
    EXPECT_LE(written.GetVisitedChildCount(), Bound);

    CXmlDataObject read("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(LoadText(read, SaveString(written)));
    // Starts at 1 because "param0" now stands last in the document; it is read after the loop, so
    // all reads follow the document order.
    for (int i = 1; i < Count; ++i)
        ASSERT_EQ(i, ReadInt(read, ("param" + std::to_string(i)).c_str()));
    EXPECT_EQ(-1, ReadInt(read, "param0"));
    EXPECT_LE(read.GetVisitedChildCount(), Bound);
}

// --- Loading -------------------------------------------------------------------

TEST(XmlDataObject, LoadsExactlyTheBytesItIsGiven)
{
    const std::string text = ReadFileBytes(TestFilePath("Golden/PresetMode0.xml"));
    // A heap block without a NUL: reading one byte past it is caught.
    const std::unique_ptr<char[]> chunk(new char[text.size()]);
    std::memcpy(chunk.get(), text.data(), text.size());
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(data.LoadStream(chunk.get(), static_cast<int>(text.size())));
    EXPECT_EQ(text, SaveString(data));

    // One byte less leaves the document incomplete, although the missing byte does lie in memory
    // right behind the given length.
    EXPECT_FALSE(data.LoadStream(chunk.get(), static_cast<int>(text.size()) - 1));
    EXPECT_FALSE(data.LoadStream(chunk.get(), -5));
    EXPECT_FALSE(data.LoadStream(nullptr, 10));
    EXPECT_FALSE(data.LoadStream(nullptr, 0));

    // No length: the text up to its NUL.
    EXPECT_TRUE(data.LoadStream("<Preset/>", 0));
    // No declaration is added to a document that was loaded without one.
    EXPECT_EQ("<Preset />", SaveString(data));
    EXPECT_TRUE(data.LoadStream(text.c_str(), 0));
    EXPECT_EQ(text, SaveString(data));
    EXPECT_FALSE(data.LoadStream("", 0));

    // Trailing NULs after the text (a chunk padded to its size) end the text.
    std::string padded = text + std::string(8, '\0');
    EXPECT_TRUE(LoadText(data, padded));
    // A NUL inside the document cuts it short.
    std::string cut = text;
    // Relies on the golden text containing "Flat", since find gives no usable index otherwise.
    cut[text.find("Flat")] = '\0';
    EXPECT_FALSE(LoadText(data, cut));
}

TEST(XmlDataObject, AFailedLoadLeavesNoDocumentUntilALoadSucceeds)
{
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    CTestPreset().Serialize(data);
    // The end tag of the root is missing. The failure must also discard the preset that was
    // serialized into the object before.
    ASSERT_FALSE(LoadText(data, "<Preset><version>3</version>"));

    CTestPreset preset = MakeOtherPreset();
    EXPECT_FALSE(preset.DeSerialize(data));
    EXPECT_EQ(MakeOtherPreset(), preset);
    EXPECT_FALSE(data.Exists("version"));
    // Without a document there is no root to hold an item, so writing, removing and clearing fail.
    // Saving still succeeds and gives an empty text.
    EXPECT_FALSE(data.Write("version", 1));
    EXPECT_FALSE(data.Remove("version"));
    EXPECT_FALSE(data.Clear());
    EXPECT_EQ("", SaveString(data));

    ASSERT_TRUE(LoadText(data, "<Anything><version>3</version></Anything>"));
    EXPECT_EQ(3, ReadInt(data, "version"));
    // A file that cannot be opened discards the loaded document just as malformed text does.
    EXPECT_FALSE(data.LoadFile("/nonexistent-folder/preset.xml"));
    EXPECT_EQ(std::nullopt, ReadInt(data, "version"));
}

/// Writes `text` padded with white space to `size` bytes.
void WritePaddedFile(const char* path, const std::string& text, size_t size)
{
    // Requires size to be at least the length of text, because the unsigned subtraction would wrap
    // around otherwise. XML allows white space after the root, so the padding keeps the file well
    // formed.
    std::ofstream file(path, std::ios::binary);
    file << text << std::string(size - text.size(), ' ');
}

TEST(XmlDataObject, ReadsOnlyRegularFilesOfAtMostTheLimit)
{
    const std::string text = ReadFileBytes(TestFilePath("Golden/PresetMode0.xml"));
    const CTemporaryFolder temporary;
    const std::string folder = temporary.Join("folder");
    const std::string fifo = temporary.Join("fifo");
    const std::string zeros = temporary.Join("zeros");
    const std::string large = temporary.Join("large.preset");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // The path is a link, so it is the target that has to be recognized as no regular file.
    ASSERT_EQ(0, symlink("/dev/zero", zeros.c_str()));
    WritePaddedFile(large.c_str(), text, CXmlDataObject::MaximumFileBytes + 1);

    // A FIFO without a writer would block the read, and /dev/zero never ends.
    for (const std::string* file : {&folder, &fifo, &zeros, &large})
    {
        SCOPED_TRACE(*file);
        CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
        EXPECT_FALSE(data.LoadFile(file->c_str()));
        CTestPreset preset = MakeOtherPreset();
        EXPECT_FALSE(preset.DeSerialize(data));
        EXPECT_EQ(MakeOtherPreset(), preset);
    }

    // Overwrites the same file with one byte less, which is exactly the limit and must still load.
    WritePaddedFile(large.c_str(), text, CXmlDataObject::MaximumFileBytes);
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(data.LoadFile(large.c_str()));
    CTestPreset preset = MakeOtherPreset();
    EXPECT_TRUE(preset.DeSerialize(data));
    EXPECT_EQ(CTestPreset(), preset);
}

TEST(XmlDataObject, RefusesADeclarationThatWouldBeSavedUnreadable)
{
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    // Single quotes and a value without quotes are accepted. Saving puts double quotes around
    // them, and the result has to load again.
    ASSERT_TRUE(LoadText(data, "<?xml version='1.0' encoding=\"ISO-8859-1\" standalone=yes?><Preset/>"));
    CXmlDataObject saved("Preset", CXmlBaseDataObject::ElementPerKey);
    EXPECT_TRUE(LoadText(saved, SaveString(data)));

    // Declaration values are saved between double quotes as they are.
    for (const char* text :
         {"<?xml version='1\"0'?><Preset/>", "<?xml version=1\"0 ?><Preset/>",
          "<?xml version=\"1.0\" encoding='a&amp;b'?><Preset/>", "<?xml version=\"1.0\" standalone=a&b?><Preset/>",
          "<Preset><?xml version='a\"b'?></Preset>"})
    {
        // The first text shows the reason: version='1"0' would be saved as version="1"0", where
        // the value ends after the 1.
        EXPECT_FALSE(LoadText(data, text)) << text;
        EXPECT_FALSE(data.Exists("version"));
    }
}

TEST(XmlDataObject, ReadsTextThatIsNotUtf8ByteByByte)
{
    // As UTF-8, "\xF0" would take the three bytes after it, "</p" among them.
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(
        LoadText(data, "<Preset><progName>\xF0</progName><name>caf\xE9</name><version>3</version></Preset>"));
    EXPECT_EQ("\xF0", ReadText(data, "progName"));
    EXPECT_EQ("caf\xE9", ReadText(data, "name"));
    // The item behind the two odd bytes must be intact, which shows that neither of them swallowed
    // an end tag.
    EXPECT_EQ(3, ReadInt(data, "version"));

    // This text begins with the UTF-8 byte order mark, and the character reference in it becomes
    // the three UTF-8 bytes E2 98 BA.
    ASSERT_TRUE(LoadText(data, "\xEF\xBB\xBF<Preset><name>caf\xC3\xA9 &#x263A;</name></Preset>"));
    EXPECT_EQ("caf\xC3\xA9 \xE2\x98\xBA", ReadText(data, "name"));
}

// Puts all opening parts before all closing ones: depth 2 with "<a>" and "</a>" gives
// "<a><a></a></a>". An empty close leaves the elements open.
std::string Nested(int depth, const char* open, const char* close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(XmlDataObject, RefusesElementsNestedDeeperThanTheLimit)
{
    CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
    // The root counts as one level, so exactly MaximumDepth elements inside each other still load.
    EXPECT_TRUE(LoadText(data, Nested(CXmlDataObject::MaximumDepth, "<a>", "</a>")));
    EXPECT_FALSE(LoadText(data, Nested(CXmlDataObject::MaximumDepth + 1, "<a>", "</a>")));
    // Deep enough to overflow the parser's stack, also when the nesting hides
    // behind markup that looks like end tags: a character reference that
    // TinyXML reads up to a later ";" and a quoted ">".
    EXPECT_FALSE(LoadText(data, Nested(200000, "<a>", "</a>")));
    // These two texts lack real end tags and could not load anyway. What matters is that false
    // comes back before the parser descends 200000 levels, which a count of apparent end tags
    // would not prevent.
    EXPECT_FALSE(LoadText(data, Nested(200000, "<a>&#x</a>x41;", "")));
    EXPECT_FALSE(LoadText(data, Nested(200000, "<a b=\"/>\">", "")));
    EXPECT_FALSE(data.Exists("a"));
}

/// `count` attributes " a0=\"0\" a1=\"1\" ..." of a start tag.
std::string AttributeList(int count)
{
    // Each attribute starts with a blank, so the list can follow a tag name directly, and the
    // index keeps the names distinct.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text;
}

TEST(XmlDataObject, RefusesAnElementOfMoreAttributesThanTheLimit)
{
    const int limit = CXmlDataObject::MaximumAttributes;
    // The limit applies to each element, so the third row exceeds it on a child while the root has
    // no attributes. The "version" item shows whether a document is there after the load.
    struct Case
    {
        std::string text;
        bool loads;
    };
    // TinyXML compares each attribute with all before it: a hundred thousand
    // of them took it most of a minute.
    const Case cases[] = {
        {"<Preset" + AttributeList(limit) + "><version>2</version></Preset>", true},
        {"<Preset" + AttributeList(limit + 1) + "><version>2</version></Preset>", false},
        {"<Preset><GUI" + AttributeList(limit + 1) + "/><version>2</version></Preset>", false},
        {"<Preset" + AttributeList(100000) + "><version>2</version></Preset>", false},
    };
    for (const Case& c : cases)
    {
        // Cut to 40 characters, because the longest text holds a hundred thousand attributes.
        SCOPED_TRACE(c.text.substr(0, 40));
        CXmlDataObject data("Preset", CXmlBaseDataObject::ElementPerKey);
        EXPECT_EQ(c.loads, LoadText(data, c.text));
        EXPECT_EQ(c.loads, data.Exists("version"));
    }
}

TEST(XmlDataObject, AnElementOfTheAttributeModeTakesValuesUpToTheLimit)
{
    // So that every document written loads again.
    const int limit = CXmlDataObject::MaximumAttributes;
    CXmlDataObject data("Root", CXmlBaseDataObject::Attributes);
    for (int i = 0; i < limit; ++i)
        ASSERT_TRUE(data.Write(("v" + std::to_string(i)).c_str(), i));
    // With the limit reached a new name is refused. Replacing "v0" keeps the number of attributes,
    // and the sub-object is stored as an element, so both are still accepted.
    EXPECT_FALSE(data.Write("one more", 1));
    EXPECT_TRUE(data.Write("v0", 5));
    EXPECT_TRUE(data.Write("sub", CTestPreset()));
    CXmlDataObject loaded("Root", CXmlBaseDataObject::Attributes);
    ASSERT_TRUE(LoadText(loaded, SaveString(data)));
    EXPECT_EQ(5, ReadInt(loaded, "v0"));
    EXPECT_EQ(limit - 1, ReadInt(loaded, ("v" + std::to_string(limit - 1)).c_str()));
    EXPECT_FALSE(loaded.Exists("one more"));
}

} // namespace
} // namespace Orvex::Serialization
