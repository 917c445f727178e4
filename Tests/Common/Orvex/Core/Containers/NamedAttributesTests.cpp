/*
 * Tests a set of name and value texts, and the free functions that read numbers, colours and paths
 * from it or expand references in it. The set is compared with a std::map, either written out by
 * hand or kept in step with the same changes. Special attention goes to growth, removal and values
 * that already lie inside the set. The reader tests fix which malformed values fall back to the
 * caller's default and which are still accepted in part.
 */
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"

#include "Support/Core/AttributePairs.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

namespace Orvex::Containers {
namespace {

using CTextIterator = IConstValueIterator<const char*>;
using Testing::Pairs;

// Pairs go in through SetValue in order, so a repeated name would keep its last value.
CNamedAttributes MakeAttributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CNamedAttributes attributes;
    for (const auto& [name, value] : pairs)
        attributes.SetValue(name, value);
    return attributes;
}

TEST(NamedAttributes, KeepsOneValuePerNameAndNeverANullValue)
{
    CNamedAttributes attributes;
    attributes.SetValue("x", "1");
    attributes.SetValue("x", "2");
    // A null value is stored as an empty text, so a null result from GetValue means that the name
    // is absent. A null name is ignored.
    attributes.SetValue("empty", nullptr);
    attributes.SetValue(nullptr, "ignored");
    EXPECT_STREQ("2", attributes.GetValue("x"));
    EXPECT_STREQ("", attributes.GetValue("empty"));
    // Names are case-sensitive.
    EXPECT_EQ(nullptr, attributes.GetValue("X"));
    EXPECT_EQ(nullptr, attributes.GetValue(nullptr));
    EXPECT_EQ((std::map<std::string, std::string>{{"x", "2"}, {"empty", ""}}), Pairs(attributes));

    attributes.RemoveValue("x");
    attributes.RemoveValue("absent");
    attributes.RemoveValue(nullptr);
    EXPECT_EQ(nullptr, attributes.GetValue("x"));
    attributes.Clear();
    EXPECT_TRUE(Pairs(attributes).empty());
}

TEST(NamedAttributes, ANewIteratorStandsAtTheEnd)
{
    CNamedAttributes attributes = MakeAttributes({{"a", "1"}});
    // The caller owns the iterator and must call Begin before the first read, since a new one
    // already stands at the end.
    const std::unique_ptr<CTextIterator> names(attributes.CreateNamesIterator());
    EXPECT_TRUE(names->IsEnd());
    names->Begin();
    EXPECT_STREQ("a", names->GetValue());
    names->End();
    EXPECT_TRUE(names->IsEnd());

    CNamedAttributes empty;
    const std::unique_ptr<CTextIterator> values(empty.CreateValuesIterator());
    values->Begin();
    EXPECT_TRUE(values->IsEnd());
}

TEST(NamedAttributes, CopyingSetsTheSourcePairsAndKeepsOthers)
{
    const CNamedAttributes source = MakeAttributes({{"a", "1"}, {"b", "2"}});
    CNamedAttributes target = MakeAttributes({{"b", "old"}, {"c", "3"}});
    // Copying merges: "b" is overwritten, "a" is added and "c" stays because the source does not
    // have it.
    target.CopyFrom(source);
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", "3"}}), Pairs(target));
    // Copying a set onto itself must leave its pairs alone.
    target.CopyFrom(target);
    EXPECT_EQ(3u, Pairs(target).size());

    const CNamedAttributes copy(source);
    // The cast selects construction through the interface rather than the copy constructor.
    const CNamedAttributes fromInterface(static_cast<const IConstNamedAttributes&>(source));
    EXPECT_EQ(Pairs(source), Pairs(copy));
    EXPECT_EQ(Pairs(source), Pairs(fromInterface));
}

TEST(NamedAttributes, FindsEveryNameOfALargeSetThroughGrowthAndRemovals)
{
    // Enough names to outgrow a scan and the index several times, and values
    // long enough to outgrow the set's own room.
    CNamedAttributes attributes;
    std::map<std::string, std::string> expected;
    // Each change goes to the set and to the map together, so the map says what the set must hold.
    const auto set = [&](const std::string& name, const std::string& value) {
        attributes.SetValue(name.c_str(), value.c_str());
        expected[name] = value;
    };
    for (int i = 0; i < 200; ++i)
        set("name" + std::to_string(i), std::string(static_cast<std::size_t>(i % 40), 'v') + std::to_string(i));
    // Every third value is replaced by a short or a 300-character one, so stored values both
    // shrink and grow.
    for (int i = 0; i < 200; i += 3)
        set("name" + std::to_string(i), i % 2 == 0 ? "short" : std::string(300, 'w'));
    // Removing the even numbers leaves 100 names; setting "name0" again then checks that a removed
    // name can return.
    for (int i = 0; i < 200; i += 2)
    {
        attributes.RemoveValue(("name" + std::to_string(i)).c_str());
        expected.erase("name" + std::to_string(i));
    }
    set("name0", "back");
    // Removed names are looked up too, as a lookup must neither find them nor stop early where
    // they used to be.
    for (int i = 0; i < 200; ++i)
    {
        const std::string name = "name" + std::to_string(i);
        const auto found = expected.find(name);
        SCOPED_TRACE(name);
        if (found == expected.end())
            EXPECT_EQ(nullptr, attributes.GetValue(name.c_str()));
        else
            EXPECT_STREQ(found->second.c_str(), attributes.GetValue(name.c_str()));
    }
    EXPECT_EQ(expected, Pairs(attributes));
    EXPECT_EQ(expected, Pairs(CNamedAttributes(attributes)));

    // Shrinking below the scanned size drops the index; lookups still work.
    for (int i = 1; i < 190; i += 2)
        attributes.RemoveValue(("name" + std::to_string(i)).c_str());
    // The loop stops at 189, so five odd names and "name0" remain. Among them, "name195" still has
    // the 300 characters from the second round, as 195 is an odd multiple of three.
    EXPECT_EQ((std::map<std::string, std::string>{{"name0", "back"},
                                                  {"name191", expected["name191"]},
                                                  {"name193", expected["name193"]},
                                                  {"name195", expected["name195"]},
                                                  {"name197", expected["name197"]},
                                                  {"name199", expected["name199"]}}),
              Pairs(attributes));
    EXPECT_STREQ("back", attributes.GetValue("name0"));
}

TEST(NamedAttributes, TakesValuesThatLieInTheSetItself)
{
    CNamedAttributes attributes = MakeAttributes({{"a", "prefix-value"}, {"b", "x"}});
    // This pointer is kept through the changes below to check that the stored text does not move.
    const char* kept = attributes.GetValue("b");
    // Its own tail, another pair's value, and a value longer than its block.
    attributes.SetValue("a", attributes.GetValue("a") + 7);
    // "prefix-" has seven characters, so "a" now holds "value", and "c" copies it from inside the
    // set.
    attributes.SetValue("c", attributes.GetValue("a"));
    attributes.SetValue("b", attributes.GetValue("b"));
    const std::string longValue(1000, 'l');
    attributes.SetValue("d", longValue.c_str());
    // The source is the value being replaced, shifted by one, so it must stay readable until the
    // 999 characters are copied.
    attributes.SetValue("d", attributes.GetValue("d") + 1);
    // Fifty new names make the set grow while each value is read from the set itself.
    for (int i = 0; i < 50; ++i)
        attributes.SetValue(("other" + std::to_string(i)).c_str(), attributes.GetValue("a"));
    EXPECT_STREQ("value", attributes.GetValue("a"));
    EXPECT_STREQ("value", attributes.GetValue("c"));
    EXPECT_STREQ("value", attributes.GetValue("other49"));
    EXPECT_EQ(longValue.substr(1), attributes.GetValue("d"));
    // Setting other names leaves a value read before in place.
    EXPECT_EQ(kept, attributes.GetValue("b"));
    EXPECT_STREQ("x", kept);
}

TEST(NamedAttributesReaders, ReadNumbersFromTheStartOfTheValue)
{
    const CNamedAttributes attributes =
        MakeAttributes({{"px", "12px"}, {"word", "px"}, {"spaced", "  -7"}, {"real", "0.25dB"}, {"empty", ""}});
    // Reading stops at the first character that is not part of the number; the default is used
    // only if no number was read.
    EXPECT_EQ(12, GetIntAttribute(attributes, "px", 5));
    EXPECT_EQ(5, GetIntAttribute(attributes, "word", 5));
    EXPECT_EQ(-7, GetIntAttribute(attributes, "spaced", 5));
    EXPECT_EQ(5, GetIntAttribute(attributes, "empty", 5));
    EXPECT_EQ(5, GetIntAttribute(attributes, "absent", 5));
    // 0.25 is exact in binary, so an exact comparison works.
    EXPECT_EQ(0.25f, GetFloatAttribute(attributes, "real", 1.f));
    EXPECT_EQ(12.f, GetFloatAttribute(attributes, "px", 1.f));
    EXPECT_EQ(1.f, GetFloatAttribute(attributes, "word", 1.f));
    EXPECT_EQ(1.f, GetFloatAttribute(attributes, "absent", 1.f));

    const CNamedAttributes odd =
        MakeAttributes({{"nan", "nan"}, {"inf", "-infinity"}, {"huge", "1e300"}, {"tiny", "-1e300"}, {"dot", ".5"}});
    // NaN and infinity give the default, whereas finite numbers too large for a float are limited
    // to its largest value, with the sign kept.
    EXPECT_EQ(1.f, GetFloatAttribute(odd, "nan", 1.f));
    EXPECT_EQ(1.f, GetFloatAttribute(odd, "inf", 1.f));
    EXPECT_EQ(std::numeric_limits<float>::max(), GetFloatAttribute(odd, "huge", 1.f));
    EXPECT_EQ(-std::numeric_limits<float>::max(), GetFloatAttribute(odd, "tiny", 1.f));
    EXPECT_EQ(0.5f, GetFloatAttribute(odd, "dot", 1.f));
}

TEST(NamedAttributesReaders, ReadColoursOfUpToSixHexadecimalDigits)
{
    struct Case
    {
        const char* value;
        Core::CRGBColor color;
    };
    // None of the valid colours below equals this one, so getting it back shows that the value was
    // rejected.
    const Core::CRGBColor fallback{1, 2, 3};
    // The digits form one number filled from the right: "#FFF" is 0x000FFF, so red is 0, green 15
    // and blue 255. Eight digits, a sign or a stray character reject the whole value.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0}}, {"#ff8000", {255, 128, 0}}, {"#FFF", {0, 15, 255}}, {"#7", {0, 0, 7}},
        {"#80FF0000", fallback},    {"#12zz", fallback},        {"#", fallback},        {"FF8000", fallback},
        {"x#FF8000", fallback},     {"#-1", fallback},          {"", fallback},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const CNamedAttributes attributes = MakeAttributes({{"color", c.value}});
        EXPECT_EQ(c.color, GetColorAttribute(attributes, "color", fallback));
    }
    EXPECT_EQ(fallback, GetColorAttribute(CNamedAttributes(), "color", fallback));
}

TEST(NamedAttributesReaders, ResolvePathsInsideTheBaseFolder)
{
    const CNamedAttributes attributes = MakeAttributes({{"image", "img/knob.png"}, {"absolute", "/abs/x.png"}});
    // The path comes back as a new[] text that the caller owns, hence the array form of
    // unique_ptr.
    const std::unique_ptr<char[]> image(GetPathAttribute(attributes, "image", "/skins/dark/"));
    const std::unique_ptr<char[]> absolute(GetPathAttribute(attributes, "absolute", "/skins/dark/"));
    EXPECT_STREQ("/skins/dark/img/knob.png", image.get());
    // A leading slash does not escape the base folder: the value is joined below it with a single
    // slash.
    EXPECT_STREQ("/skins/dark/abs/x.png", absolute.get());
    // An absent attribute gives null instead of the bare folder, so there is nothing to free.
    EXPECT_EQ(nullptr, GetPathAttribute(attributes, "absent", "/skins/dark/"));
}

TEST(NamedAttributesReaders, CompareAValueExactly)
{
    const CNamedAttributes attributes = MakeAttributes({{"mode", "on"}});
    EXPECT_TRUE(IsAttributeEqual(attributes, "mode", "on"));
    EXPECT_FALSE(IsAttributeEqual(attributes, "mode", "On"));
    EXPECT_FALSE(IsAttributeEqual(attributes, "absent", "on"));
}

TEST(NamedAttributesReaders, ExpandReferencesToDefinedVariables)
{
    struct Case
    {
        const char* text;
        const char* expanded;
    };
    // A reference uses up both of its signs, so in "$a$b$" the second one cannot also open "$b$".
    // If the name is not defined, the text stays and its closing sign may open the next reference,
    // as in "cost $5 and $a$".
    const Case cases[] = {
        {"x$a$y", "x1y"}, {"$a$$b$", "12"},
        {"$a$b$", "1b$"}, {"cost $5 and $a$", "cost $5 and 1"},
        {"$c$", "$c$"},   {"no reference", "no reference"},
        {"$$", "empty"},  {"$a", "$a"},
    };
    // The empty name is defined as well, which is why "$$" expands.
    const CNamedAttributes variables = MakeAttributes({{"a", "1"}, {"b", "2"}, {"", "empty"}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Core::CCharString text(c.text);
        // The result tells whether the text was changed.
        EXPECT_EQ(std::string(c.text) != c.expanded, ExpandReferences(variables, text, '$'));
        EXPECT_STREQ(c.expanded, text.GetString());
    }
    Core::CCharString text("$a$");
    // A zero character as the sign turns expansion off.
    EXPECT_FALSE(ExpandReferences(variables, text, '\0'));
}

TEST(NamedAttributesReaders, ExpandReferencesInEveryAttribute)
{
    const CNamedAttributes variables = MakeAttributes({{"skin", "dark"}});
    CNamedAttributes attributes = MakeAttributes({{"image", "$skin$/knob.png"}, {"size", "12"}});
    EXPECT_TRUE(ExpandAttributeReferences(variables, attributes, '$'));
    EXPECT_EQ((std::map<std::string, std::string>{{"image", "dark/knob.png"}, {"size", "12"}}), Pairs(attributes));
    // The first pass left no references, so a second one changes nothing and reports false.
    EXPECT_FALSE(ExpandAttributeReferences(variables, attributes, '$'));
    EXPECT_EQ((std::map<std::string, std::string>{{"image", "dark/knob.png"}, {"size", "12"}}), Pairs(attributes));
}

} // namespace
} // namespace Orvex::Containers
