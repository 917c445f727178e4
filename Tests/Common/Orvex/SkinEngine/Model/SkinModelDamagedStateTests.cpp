// A saved skin-model state whose numbers were damaged on their way (a preset
// edited by hand, a truncated copy) restores what it still says: an item
// whose text is no whole number is passed over, as if the state did not
// name its object, and the items after it restore.
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// A state document with one parameter "p" and the count of "items", each
/// holding the text given.
std::string StateXml(const std::string& paramValue, const std::string& countValue)
{
    return "<Preset><state><version>2</version>"
           "<paramStates><paramCount>2</paramCount>"
           "<param0><name>p</name><value>" +
           paramValue +
           "</value></param0>"
           "<param1><name>q</name><value>0.75</value></param1></paramStates>"
           "<curveStates><curveCount>0</curveCount></curveStates>"
           "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
           "<stringStates><stringCount>0</stringCount></stringStates>"
           "<collectionCountStates><collectionCount>1</collectionCount>"
           "<collection0><name>items.count</name><value>" +
           countValue + "</value></collection0></collectionCountStates></state></Preset>";
}

bool Restore(CSkinModel& model, const std::string& xml)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    return document.LoadStream(xml.c_str(), 0) && model.DeSerialize(document);
}

TEST(SkinModelDamagedState, AValueWhoseTextIsNoNumberIsPassedOver)
{
    struct SCase
    {
        const char* paramValue;
        const char* countValue;
        float param;
        int count;
    };
    // The parameter not named goes back to its default, 0; a collection
    // the state does not count keeps its items.
    const SCase cases[] = {
        {"abc", "abc", 0.0f, 3},          {"", "", 0.0f, 3}, {"0.125", "abc", 0.125f, 3}, {"abc", "2", 0.0f, 2},
        {"0.375xyz", "4 items", 0.0f, 3},
    };
    for (const SCase& c : cases)
    {
        DataModel::Objects::CCaptureParam param;
        DataModel::Objects::CCaptureParam other;
        Testing::CFakeCollection items;
        param.GetInfo().SetMax(1.0f);
        other.GetInfo().SetMax(1.0f);
        CSkinModel model(nullptr, nullptr, nullptr);
        model.AddParam("p", &param, Testing::Used, false);
        model.AddParam("q", &other, Testing::Used, false);
        model.AddCollection("items", &items, false);
        for (const char* id : {"p", "q", "items"})
            model.MakePersistent(id, true);
        param.SetValue(0.5f);
        items.SetCount(3);

        EXPECT_TRUE(Restore(model, StateXml(c.paramValue, c.countValue)));
        SCOPED_TRACE(std::string("value \"") + c.paramValue + "\", count \"" + c.countValue + "\"");
        EXPECT_EQ(param.GetValue(), c.param);
        EXPECT_EQ(items.GetCount(), c.count);
        EXPECT_EQ(other.GetValue(), 0.75f) << "the items after a damaged one are restored";
    }
}

/// A state document whose parameter list has the count `count` and, under
/// each key of `keys`, an item of the object "p" + `objects[k]` holding
/// `objects[k]` + 1.
std::string KeyedListXml(const std::string& count, const std::vector<std::string>& keys,
                         const std::vector<long>& objects)
{
    std::string params;
    for (std::size_t k = 0; k < keys.size(); ++k)
    {
        params += "<" + keys[k] + "><name>p" + std::to_string(objects[k]) + "</name><value>" +
                  std::to_string(objects[k] + 1) + "</value></" + keys[k] + ">";
    }
    return "<Preset><state><version>2</version><paramStates><paramCount>" + count + "</paramCount>" + params +
           "</paramStates><curveStates><curveCount>0</curveCount></curveStates>"
           "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
           "<stringStates><stringCount>0</stringCount></stringStates>"
           "<collectionCountStates><collectionCount>0</collectionCount></collectionCountStates></state></Preset>";
}

/// As `KeyedListXml`, each item under its canonical key: "param" + index.
std::string ParamListXml(const std::string& count, const std::vector<long>& indexes)
{
    std::vector<std::string> keys;
    for (long index : indexes)
        keys.push_back("param" + std::to_string(index));
    return KeyedListXml(count, keys, indexes);
}

/// `xml` with the item under `key` emptied: an item of no name and no value.
std::string WithEmptyItem(std::string xml, const std::string& key)
{
    const std::size_t start = xml.find("<" + key + ">");
    const std::size_t end = xml.find("</" + key + ">", start) + key.size() + 3;
    return xml.replace(start, end - start, "<" + key + "/>");
}

// A list restores every item it holds, wherever its gaps are and whatever
// its count says, at the cost of what it holds. Each run of indices below
// the highest held that give nothing and no name (missing, or an item of
// neither) is named once, by the list and the run; a count that differs
// from the items held is named by its text as written and the items held. Only
// "param" and a plain decimal index make an item's key. A count below 0 or
// no whole number reads no list, and the list is named as unreadable.
TEST(SkinModelDamagedState, AListRestoresWhatItHoldsAndNamesItsGapsAndItsCount)
{
    struct SCase
    {
        const char* name;
        std::string xml;
        bool read;
        /// What the state names, without a place.
        std::vector<const char*> passedOver;
        std::vector<float> values;
    };
    const SCase cases[] = {
        {"one missing in the middle",
         ParamListXml("7", {0, 1, 3, 4, 5, 6}),
         true,
         {"paramStates count 7 (holds 6 items)", "paramStates item 2"},
         {1, 2, 0, 4, 5, 6, 7}},
        {"a count past the items held",
         ParamListXml("1000000000", {0, 1, 2}),
         true,
         {"paramStates count 1000000000 (holds 3 items)"},
         {1, 2, 3, 0, 0, 0, 0}},
        {"only item 2 of a count of 3",
         ParamListXml("3", {2}),
         true,
         {"paramStates count 3 (holds 1 item)", "paramStates items 0 to 1"},
         {0, 0, 3, 0, 0, 0, 0}},
        {"a gap wider than the list, items after it",
         ParamListXml("7", {0, 6}),
         true,
         {"paramStates count 7 (holds 2 items)", "paramStates items 1 to 5"},
         {1, 0, 0, 0, 0, 0, 7}},
        {"items past the count",
         ParamListXml("2", {0, 1, 2, 3}),
         true,
         {"paramStates count 2 (holds 4 items)"},
         {1, 2, 3, 4, 0, 0, 0}},
        {"a count of 0 and of -0",
         ParamListXml("-0", {0, 1}),
         true,
         {"paramStates count -0 (holds 2 items)"},
         {1, 2, 0, 0, 0, 0, 0}},
        {"the largest count, an item at its end",
         ParamListXml("2147483647", {0, 2147483646}),
         true,
         {"paramStates count 2147483647 (holds 2 items)", "paramStates items 1 to 2147483645"},
         {1, 0, 0, 0, 0, 0, 0}},
        {"counts past the largest, as written",
         ParamListXml("2147483648", {0, 1}),
         true,
         {"paramStates count 2147483648 (holds 2 items)"},
         {1, 2, 0, 0, 0, 0, 0}},
        {"a count of 2^63 between spaces",
         ParamListXml(" 9223372036854775808\n", {0, 1, 2}),
         true,
         {"paramStates count 9223372036854775808 (holds 3 items)"},
         {1, 2, 3, 0, 0, 0, 0}},
        {"a count of 1e30",
         ParamListXml("1e30", {0}),
         true,
         {"paramStates count 1e30 (holds 1 item)"},
         {1, 0, 0, 0, 0, 0, 0}},
        {"items of no name and gaps beside them, in one run",
         WithEmptyItem(ParamListXml("6", {0, 3, 5}), "param3"),
         true,
         {"paramStates count 6 (holds 3 items)", "paramStates items 1 to 4"},
         {1, 0, 0, 0, 0, 6, 0}},
        {"keys that are no plain index",
         KeyedListXml("1", {"param0", "param01", "xml.param_2B2", "param-0", "param3x", "param4.0", "paramCount5"},
                      {0, 1, 2, 3, 4, 5, 6}),
         true,
         {},
         {1, 0, 0, 0, 0, 0, 0}},
        {"a key held twice", KeyedListXml("1", {"param0", "param0"}, {0, 1}), true, {}, {1, 0, 0, 0, 0, 0, 0}},
        {"a whole count written as a fraction", ParamListXml("3.0", {0, 1, 2}), true, {}, {1, 2, 3, 0, 0, 0, 0}},
        {"a count of -1", ParamListXml("-1", {0, 1, 2}), false, {}, {}},
        {"a count of 2.5", ParamListXml("2.5", {0, 1, 2}), false, {}, {}},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(document.LoadStream(each.xml.c_str(), 0));
        // Told where it is, the state names its lists by their place.
        for (const std::string place : {"", "GUI/state"})
        {
            SCOPED_TRACE("place \"" + place + "\"");
            const std::string prefix = place.empty() ? "" : place + "/";
            CSkinModel::CState state;
            state.SetPlace(place.c_str());
            EXPECT_EQ(document.Read("state", state), each.read);
            std::vector<std::string> passedOver;
            for (const Core::CCharString& name : state.GetPassedOver())
                passedOver.emplace_back(name.GetString());
            std::vector<std::string> expected;
            for (const char* name : each.passedOver)
                expected.push_back(prefix + name);
            EXPECT_EQ(passedOver, expected);
            std::vector<std::string> unreadable;
            for (const Core::CCharString& name : state.GetUnreadable())
                unreadable.emplace_back(name.GetString());
            EXPECT_EQ(unreadable, each.read ? std::vector<std::string>() : std::vector{prefix + "paramStates"});
            if (!each.read)
                continue;
            std::vector<DataModel::Objects::CCaptureParam> params(7);
            CSkinModel model(nullptr, nullptr, nullptr);
            for (std::size_t index = 0; index < params.size(); ++index)
            {
                const std::string id = "p" + std::to_string(index);
                params[index].GetInfo().SetMax(10.0f);
                model.AddParam(id.c_str(), &params[index], Testing::Used, false);
                model.MakePersistent(id.c_str(), true);
            }
            model.SetState(state);
            std::vector<float> values;
            for (const auto& param : params)
                values.push_back(param.GetValue());
            EXPECT_EQ(values, each.values);
        }
    }
}

/// One list of a state written by hand, and what reading it must give.
struct SDamagedList
{
    std::string xml;
    /// Whether its count is a whole number of 0 or more.
    bool countReadable = true;
    /// The items it holds that give a value, by place: "name=value".
    std::vector<std::string> restored;
    /// What the state names as passed over in this list.
    std::vector<std::string> passedOver;
};

/// The items, in order, of `list` (whose items are `item`<i>) in the state
/// document `text`: "name=value", the value of a curve or surface that of
/// its constant function.
std::vector<std::string> ListedItems(const std::string& text, const std::string& list, const std::string& item)
{
    const std::size_t start = text.find("<" + list + ">");
    const std::size_t end = text.find("</" + list + ">", start);
    if (start == std::string::npos || end == std::string::npos)
        return {"(no list)"};
    const std::string section = text.substr(start, end - start);
    const std::regex named("<" + item +
                           "[0-9]+><name>([^<]*)</name><value>"
                           "(?:<isNull>0</isNull><type>[^<]*</type><content><value>)?([^<]*)</value>");
    std::vector<std::string> items;
    for (std::sregex_iterator found(section.begin(), section.end(), named), last; found != last; ++found)
        items.push_back(std::string((*found)[1]) + "=" + std::string((*found)[2]));
    return items;
}

/// A list `list` of `item`s whose places are damaged at random: some of
/// its head, a run in its middle or some of its end left out, a place far
/// past the rest, an item at the head, middle or end whose value gives
/// none, and a count that says the items held (also as a fraction or
/// between spaces), fewer, more, 0, the largest count or more, or, unless
/// `countReadable`, cannot be read.
SDamagedList MakeDamagedList(std::mt19937& random, const std::string& list, const std::string& item,
                             bool countReadable)
{
    auto chance = [&random](int in) { return std::uniform_int_distribution<int>(0, in - 1)(random) == 0; };
    auto upTo = [&random](long long most) { return std::uniform_int_distribution<long long>(0, most)(random); };
    const long long size = upTo(20);
    std::vector<long long> places;
    const long long head = chance(3) ? 1 + upTo(2) : 0;
    const long long middle = chance(3) ? upTo(size) : -1;
    const long long middleLength = 1 + upTo(3);
    const long long end = chance(3) ? size - 1 - upTo(2) : size;
    for (long long place = head; place < end; ++place)
    {
        if (place < middle || place >= middle + middleLength)
            places.push_back(place);
    }
    if (chance(4))
    {
        const long long far[] = {size + 1 + upTo(100), 2147483646LL, 999999999999LL};
        places.push_back(far[upTo(2)]);
    }
    long long badAt = -1;
    if (!places.empty() && item != "string" && chance(3))
    {
        const long long at[] = {0, upTo(static_cast<long long>(places.size()) - 1),
                                static_cast<long long>(places.size()) - 1};
        badAt = places[at[upTo(2)]];
    }

    SDamagedList made;
    const long long held = static_cast<long long>(places.size());
    const std::string heldText = std::to_string(held);
    std::string countText = heldText;
    bool countSaysHeld = true;
    if (!countReadable)
    {
        made.countReadable = false;
        const std::string unreadable[] = {"-" + std::to_string(1 + upTo(5)), std::to_string(upTo(5)) + ".5", "five",
                                          ""};
        countText = unreadable[upTo(3)];
    }
    else
    {
        const std::string far[] = {"2147483647", "2147483648", "9223372036854775808", "1e30"};
        switch (upTo(9))
        {
        case 0:
            countText = std::to_string(std::max(0LL, held - 1 - upTo(3)));
            break;
        case 1:
            countText = std::to_string(held + 1 + upTo(3));
            break;
        case 2:
            countText = chance(2) ? "-0" : "0";
            break;
        case 3:
            countText = far[upTo(3)];
            break;
        case 4:
            countText = heldText + ".0";
            break;
        case 5:
            countText = " " + heldText + " ";
            break;
        default:
            break;
        }
        countSaysHeld = std::stod(countText) == static_cast<double>(held);
    }

    made.xml = "<" + list + "><" + item + "Count>" + countText + "</" + item + "Count>";
    if (made.countReadable && !countSaysHeld)
    {
        const std::size_t first = countText.find_first_not_of(' ');
        const std::string trimmed = countText.substr(first, countText.find_last_not_of(' ') + 1 - first);
        made.passedOver.push_back(list + " count " + trimmed + " (holds " + heldText +
                                  (held == 1 ? " item)" : " items)"));
    }
    long long next = 0;
    for (const long long place : places)
    {
        if (place > next)
        {
            made.passedOver.push_back(
                list + (place - 1 == next ? " item " + std::to_string(next)
                                          : " items " + std::to_string(next) + " to " + std::to_string(place - 1)));
        }
        next = place + 1;
        const std::string name =
            item == "collection" ? "c" + std::to_string(place) + ".count" : item + std::to_string(place);
        std::string value = std::to_string(place % 50);
        if (item == "curve")
            value = std::string("<isNull>0</isNull><type>") + Math::CConstantFunction::TypeId +
                    "</type><content><value>" + value + "</value></content>";
        else if (item == "surface")
            value = std::string("<isNull>0</isNull><type>") + Math::CConstantBinaryFunction::TypeId +
                    "</type><content><value>" + value + "</value></content>";
        else if (item == "string")
            value = "text " + value;
        if (place == badAt)
        {
            value = item == "curve" || item == "surface" ? "<isNull>0</isNull><type>none</type>" : "nan";
            made.passedOver.push_back(name);
        }
        else
            made.restored.push_back(name + "=" + (item == "string" ? "text " : "") + std::to_string(place % 50));
        made.xml += "<" + item + std::to_string(place) + "><name>" + name + "</name><value>" + value + "</value></" +
                    item + std::to_string(place) + ">";
    }
    made.xml += "</" + list + ">";
    if (!made.countReadable)
        made.passedOver.clear();
    return made;
}

// Every list of the state by one rule, over random shapes and damage: the
// reference is the list as written. Each item it holds that gives a value
// comes back with its value, in the order of its place, wherever the gaps
// are and whatever the count says (past any list's too); each run of places
// missing below the highest held is named once, an item whose value gives
// none by its name, a count that differs from the items held by its text as
// written and the items held; a count below 0 or no
// whole number makes its list, and so the state, unreadable, while the
// other lists still name what they passed over.
TEST(SkinModelDamagedState, EveryListRestoresWhatItHoldsWhereverItIsDamaged)
{
    const std::pair<const char*, const char*> lists[] = {{"paramStates", "param"},
                                                         {"curveStates", "curve"},
                                                         {"surfaceStates", "surface"},
                                                         {"stringStates", "string"},
                                                         {"collectionCountStates", "collection"}};
    for (unsigned seed = 0; seed < 400; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // One state in four has a list that cannot be read.
        const int unreadableList = std::uniform_int_distribution<int>(0, 19)(random);
        std::string xml = "<Preset><state><version>2</version>";
        std::vector<SDamagedList> made;
        bool readable = true;
        std::vector<std::string> passedOver;
        std::vector<std::string> unreadable;
        for (const auto& [list, item] : lists)
        {
            made.push_back(
                MakeDamagedList(random, list, item, made.size() != static_cast<std::size_t>(unreadableList)));
            xml += made.back().xml;
            readable = readable && made.back().countReadable;
            passedOver.insert(passedOver.end(), made.back().passedOver.begin(), made.back().passedOver.end());
            if (!made.back().countReadable)
                unreadable.emplace_back(list);
        }
        xml += "</state></Preset>";
        SCOPED_TRACE(xml);

        Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(document.LoadStream(xml.c_str(), 0));
        CSkinModel::CState state;
        EXPECT_EQ(document.Read("state", state), readable);
        std::vector<std::string> named;
        for (const Core::CCharString& name : state.GetPassedOver())
            named.emplace_back(name.GetString());
        std::sort(named.begin(), named.end());
        std::sort(passedOver.begin(), passedOver.end());
        EXPECT_EQ(named, passedOver);
        std::vector<std::string> namedUnreadable;
        for (const Core::CCharString& name : state.GetUnreadable())
            namedUnreadable.emplace_back(name.GetString());
        EXPECT_EQ(namedUnreadable, unreadable);
        if (!readable)
            continue;

        Serialization::CXmlDataObject written("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(written.Write("state", state));
        char* text = nullptr;
        ASSERT_TRUE(written.SaveString(text));
        const std::string writtenText = text;
        delete[] text;
        for (std::size_t k = 0; k < made.size(); ++k)
            EXPECT_EQ(ListedItems(writtenText, lists[k].first, lists[k].second), made[k].restored) << lists[k].first;
    }
}

} // namespace
} // namespace Orvex::SkinEngine
