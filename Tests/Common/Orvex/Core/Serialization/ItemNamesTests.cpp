// A reader of a list names the items the list holds rather than probing every
// index its count names: each stream tells the names of its own items, each
// a name that reads the item back.
#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/IncrementalMemDataObject.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Serialization {
namespace {

/// An object of one value, so that an item may be a sub-object.
class CInner final : public virtual ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("inner", 1); }
    bool DeSerialize(const IReadDataStream&) override { return true; }
};

std::vector<std::string> NamesOf(const IReadDataStream& stream)
{
    std::vector<std::string> names;
    stream.ForEachItemName([&names](const char* name) { names.emplace_back(name); });
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

/// Whether the stream reads an item of the name, of any kind written here.
bool Reads(const IReadDataStream& stream, const char* name)
{
    int number = 0;
    char* text = nullptr;
    const bool found = stream.Read(name, number) || stream.Read(name, text) || HasItem<CInner>(stream, name);
    delete[] text;
    return found;
}

// Names of every shape (an XML name, one stored encoded, the empty one, one
// that looks encoded) and items of every kind: each stream names each item
// it holds once, by a name that reads it, and none of its sub-objects' items.
TEST(ItemNames, EachStreamNamesEachOfItsOwnItemsOnceByANameThatReadsIt)
{
    const std::vector<std::string> names = {"paramCount", "param0", "a b", "0", "", "xml.x", "ünï", "inner0"};
    const auto fill = [&names](IWriteDataStream& stream) {
        for (std::size_t k = 0; k < names.size(); ++k)
        {
            const char* name = names[k].c_str();
            if (k % 3 == 0)
                EXPECT_TRUE(stream.Write(name, static_cast<int>(k))) << name;
            else if (k % 3 == 1)
                EXPECT_TRUE(stream.Write(name, "text")) << name;
            else
                EXPECT_TRUE(stream.Write(name, CInner())) << name;
        }
    };
    struct SCase
    {
        const char* name;
        std::unique_ptr<IReadWriteDataStream> stream;
    };
    SCase cases[] = {
        {"XML, an element a key", std::make_unique<CXmlDataObject>("Root", CXmlBaseDataObject::ElementPerKey)},
        {"XML, typed elements", std::make_unique<CXmlDataObject>("Root", CXmlBaseDataObject::TypedElements)},
        {"XML, attributes", std::make_unique<CXmlDataObject>("Root", CXmlBaseDataObject::Attributes)},
        {"memory", std::make_unique<CMemDataObject>()},
        {"undo snapshot", std::make_unique<CIncrementalMemDataObject>(nullptr)},
    };
    for (SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        fill(*each.stream);
        EXPECT_EQ(Sorted(NamesOf(*each.stream)), Sorted(names));
        EXPECT_EQ(Sorted(NamesOf(CFiniteNumbersReadStream(*each.stream))), Sorted(names)) << "through the view";
        for (const std::string& name : NamesOf(*each.stream))
            EXPECT_TRUE(Reads(*each.stream, name.c_str())) << name;
    }
}

// A document from elsewhere: its elements are named in document order, one
// held twice once each time, and an element no item name is stored as (a
// name that decodes to one stored otherwise, or does not decode) is no item.
TEST(ItemNames, ADocumentsItemsAreNamedInItsOrderAndOnlyUnderNamesThatReadThem)
{
    CXmlDataObject document("Root", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(document.LoadStream("<Root><param2>1</param2><xml.0>2</xml.0><xml.abc>3</xml.abc>"
                                    "<xml.a_ZZ>4</xml.a_ZZ><xml.a_2>5</xml.a_2><param2>6</param2>"
                                    "<list><param0>7</param0></list></Root>",
                                    0));
    EXPECT_EQ(NamesOf(document), (std::vector<std::string>{"param2", "0", "param2", "list"}));

    CXmlDataObject attributes("Root", CXmlBaseDataObject::Attributes);
    ASSERT_TRUE(attributes.LoadStream("<Root b=\"1\" xml.a_20b=\"2\"><c/></Root>", 0));
    EXPECT_EQ(NamesOf(attributes), (std::vector<std::string>{"b", "a b", "c"}));

    CXmlDataObject typed("Root", CXmlBaseDataObject::TypedElements);
    ASSERT_TRUE(typed.LoadStream("<Root><INTEGER name=\"n\">1</INTEGER><FLOAT>2</FLOAT></Root>", 0));
    EXPECT_EQ(NamesOf(typed), std::vector<std::string>{"n"});

    CXmlBaseDataObject none(nullptr, CXmlBaseDataObject::ElementPerKey);
    EXPECT_TRUE(NamesOf(none).empty());
}

} // namespace
} // namespace Orvex::Serialization
