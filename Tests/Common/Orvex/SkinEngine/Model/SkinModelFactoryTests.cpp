// Small model files read through the model factory, checked against the
// model's objects, their values and the message log.
#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Platform/Workspace/DocumentOpener.h"
#include "Support/Occurrences.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstParamObject;
using DataModel::ParamObject;
using Testing::CStrings;

/// A model file in a folder of its own, read by a fresh parser, model and
/// factory.
class CModelBench
{
public:
    // The text replaces any model.xml written before, but parser, model and factory stay, so a
    // second call adds its section to the objects of the first. With preParse a first pass records
    // which objects are used, and the second builds only those.
    bool Parse(const std::string& text, bool preParse = false)
    {
        Tests::WriteFileBytes(folder.Join("model.xml"), text);
        return factory.ParseModel(folder.Join("model.xml").c_str(), preParse);
    }

    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(model.GetAllObjects().NewIdsIterator());
        for (names->Begin(); !names->IsEnd(); names->Next())
            ids.emplace_back(names->GetValue());
        // Sorted so that tests can compare against a fixed list, whatever order the dictionary
        // iterates in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Gives null when the id is unknown and also when its object does not offer T: a count that
    // follows other collections is found as a ConstParamObject but not as a ParamObject.
    template <class T>
    T* Find(const char* id)
    {
        return FindTypedObject<T>(&model.GetObjectsDictionary(), id, false);
    }

    float Value(const char* id)
    {
        const ConstParamObject* param = Find<ConstParamObject>(id);
        // A missing parameter gives a number that no test expects, so the comparison fails with a
        // readable value instead of a crash.
        return param != nullptr ? param->GetValue() : -12345.0f;
    }

    // The id has to name an existing, writable parameter, because the pointer found is used
    // directly.
    void Set(const char* id, float value) { Find<ParamObject>(id)->SetValue(value); }

    std::vector<std::string> Lines(char level) const { return Testing::LogTexts(log, level); }

    // The order of these members matters. Parser, model and factory take the address of the log,
    // and the factory those of parser and model, so each is declared after what it points to and
    // destroyed before it.
    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

TEST(SkinModelFactory, OneParamBuildsItsObjectsAndTheAliveParam)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><PARAM id="a" min="0" max="10" default="5"/></MODEL>)"));

    // Without a pre-parse all objects are built, used or not. A parameter with a range brings four
    // companions, while alive, which the model adds by itself, has no min or max here.
    EXPECT_EQ(bench.Ids(),
              (CStrings{"a", "a.default", "a.info", "a.max", "a.min", "alive", "alive.default", "alive.info"}));
    EXPECT_EQ(bench.Value("a"), 5.0f);
    EXPECT_EQ(bench.Value("alive"), 1.0f);
    EXPECT_TRUE(bench.model.IsEnabled());
    EXPECT_EQ(bench.Lines('I'),
              (CStrings{"Parsing the model...", "Pre-Linking objects (managing dynamic collections)...",
                        "Setting up collections count...", "Linking objects...", "Storing objects information...",
                        "Cleaning..."}));
    EXPECT_TRUE(bench.Lines('E').empty());
}

TEST(SkinModelFactory, PreParseBuildsOnlyWhatIsUsed)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL>
        <PARAM id="a" persistent="true"/><PARAM id="b" exposed="true"/><PARAM id="c"/><PARAM id="d"/>
        <PARAM_LINK from="c" to="a"/></MODEL>)",
                            true));

    // The link makes c used and the attributes make a and b used. Nothing refers to d, so it is
    // left out, and so are alive and the companions such as "a.info", which no element names.
    EXPECT_EQ(bench.Ids(), (CStrings{"a", "b", "c"}));
    EXPECT_NE(bench.model.GetPersistentObjects().Get("a"), nullptr);
    EXPECT_NE(bench.model.GetExposedObjects().Get("b"), nullptr);
    EXPECT_EQ(bench.Lines('I'),
              (CStrings{"Pre-Parsing the model...", "Skipping 'MODEL': unknown tag", "Parsing the model...",
                        "Pre-Linking objects (managing dynamic collections)...", "Setting up collections count...",
                        "Linking objects...", "Storing objects information...", "Cleaning..."}));
}

TEST(SkinModelFactory, AFailedPreParseBuildsNothing)
{
    CModelBench bench;
    EXPECT_FALSE(bench.Parse(R"(<MODEL><PARAM id="a" persistent="true"/>
        <FORMULA_CURVE id="f" formula="(("/></MODEL>)",
                             true));
    // The pre-parse meets the bad formula and ends the work before the building pass, so even the
    // persistent parameter is missing.
    EXPECT_TRUE(bench.Ids().empty());
    EXPECT_EQ(bench.Lines('E'),
              (CStrings{"FORMULA_CURVE 'f' (" + bench.folder.Join("model.xml") +
                            ", line 2): Cannot create curve, invalid formula \"((\". Formula does not parse: at "
                            "character 3: the formula ends too early.",
                        "Fatal error: model parsing failed"}));
}

TEST(SkinModelFactory, PersistenceAndLinkFailuresAreReported)
{
    CModelBench bench;
    EXPECT_FALSE(bench.Parse(R"(<MODEL>
        <PARAM id="a" persistent="true"/><PARAM id="b" max="1"/><PARAM id="p" max="1"/>
        <PERSISTENT_OBJECTS object_ids="a;;b"/>
        <FORMULA_PARAM id="f" formula="1"/>
        <PARAM_LINK from="p" to="f"/><PARAM_LINK from="p" to="b"/></MODEL>)"));

    // The list "a;;b" has three entries. The first is already persistent through its attribute,
    // the second is empty and is warned about under an empty name, and neither keeps b from
    // becoming persistent.
    EXPECT_EQ(bench.Lines('W'),
              (CStrings{"a: cannot make object persistent (already persistent or unknown object).",
                        ": cannot make object persistent (already persistent or unknown object)."}));
    // A formula computes its parameter, which therefore cannot be the target of a link: f exists,
    // but not as the writable type the link asks for.
    EXPECT_EQ(bench.Lines('E'), (CStrings{"f: Unknown parameter identifier (wrong object type).",
                                          "Fatal error: model parsing failed"}));
    EXPECT_NE(bench.model.GetPersistentObjects().Get("b"), nullptr);
    // The failed link did not stop the next one, nor the model's start.
    bench.Set("p", 0.5f);
    EXPECT_EQ(bench.Value("b"), 0.5f);
    EXPECT_EQ(bench.Value("alive"), 1.0f);
}

// A formula that does not build rejects the model with one error naming the
// element, where it stands, the formula and why, in the pass that meets it
// first: the pre-parse, when there is one.
TEST(SkinModelFactory, AnInvalidFormulaSaysWhichAndWhy)
{
    for (const bool preParse : {false, true})
    {
        SCOPED_TRACE(preParse ? "pre-parsed" : "parsed");
        CModelBench bench;
        EXPECT_FALSE(bench.Parse("<MODEL>\n<FORMULA_PARAM id=\"g\" formula=\"(p + 2\"/>\n"
                                 "<FORMULA_CURVE id=\"c\" formula=\"x * * 2\"/>\n"
                                 "<FORMULA_SURFACE id=\"s\" formula=\"x % y\"/></MODEL>",
                                 preParse));
        const std::string where = " (" + bench.folder.Join("model.xml") + ", line ";
        EXPECT_EQ(bench.Lines('E'), (CStrings{"FORMULA_PARAM 'g'" + where +
                                                  "2): Cannot create param, invalid formula \"(p + 2\". "
                                                  "Formula does not parse: at character 7: ')' expected, found "
                                                  "the end of the formula.",
                                              "FORMULA_CURVE 'c'" + where +
                                                  "3): Cannot create curve, invalid formula \"x * * 2\". "
                                                  "Formula does not parse: at character 5: unexpected '*'.",
                                              "FORMULA_SURFACE 's'" + where +
                                                  "4): Cannot create surface, invalid formula \"x % y\". "
                                                  "Formula does not build: '%' is not computed in formulas.",
                                              "Fatal error: model parsing failed"}));
    }
}

TEST(SkinModelFactory, ParamTypesAndRanges)
{
    // The info keeps the default as it was written, while the value starts inside the range: a
    // default of 20 with a maximum of 10 stays 20 in the info and gives the value 10. An
    // enumeration takes its maximum from its list, min + entries - 1, here 1 + 3 - 1 = 3. A
    // written max of 4 disagrees with that, so it is warned about and gives way to the list.
    struct SCase
    {
        const char* attributes;
        int type;
        float min, max, defaultValue, value;
        bool warned;
    } cases[] = {
        {R"(type="boolean")", 0, 0, 1, 0, 0, false},
        {R"(type="boolean" max="5")", 0, 0, 5, 0, 0, false},
        {R"(type="integer" min="-2" max="2" default="1")", 1, -2, 2, 1, 1, false},
        {R"(type="enumeration" min="1" enum_values="x;y;z")", 1, 1, 3, 0, 1, false},
        {R"(type="enumeration" min="1" max="4" enum_values="x;y;z")", 1, 1, 3, 0, 1, true},
        {R"(min="0" max="10" default="20")", 2, 0, 10, 20, 10, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CModelBench bench;
        ASSERT_TRUE(bench.Parse(std::string(R"(<MODEL><PARAM id="p" )") + c.attributes + "/></MODEL>"));
        const auto& info = bench.Find<ConstParamObject>("p")->GetConstInfo();
        EXPECT_EQ(info.GetType(), c.type);
        EXPECT_EQ(info.GetMin(), c.min);
        EXPECT_EQ(info.GetMax(), c.max);
        EXPECT_EQ(info.GetDefault(), c.defaultValue);
        EXPECT_EQ(bench.Value("p"), c.value);
        EXPECT_EQ(bench.Lines('W'), c.warned ? CStrings{"the number of values in the enumeration list is different "
                                                        "from specified min/max range"}
                                             : CStrings{});
    }
}

TEST(SkinModelFactory, EnumValuesArePublishedAsAWritableString)
{
    CModelBench bench;
    ASSERT_TRUE(
        bench.Parse(R"(<MODEL><PARAM id="p" type="enumeration" min="1" enum_values="low;mid;high"/></MODEL>)"));
    auto* texts = bench.Find<DataModel::StringObject>("p.enum_values");
    ASSERT_NE(texts, nullptr);
    EXPECT_STREQ(texts->GetValue(), "low;mid;high");

    char* text = nullptr;
    const auto& info = bench.Find<ConstParamObject>("p")->GetConstInfo();
    // The value counts from the minimum, so with min 1 the value 2 picks the entry at index 1,
    // "mid". Each call hands over a new array that the caller has to release with delete[].
    info.GetValueToText()->GetText(2.0f, &text);
    EXPECT_STREQ(text, "mid");
    delete[] text;
    // The info reads its texts through the published string, so writing to the string changes what
    // the same value shows, without a new parse.
    texts->SetValue("a;b;c");
    info.GetValueToText()->GetText(2.0f, &text);
    EXPECT_STREQ(text, "b");
    delete[] text;
}

TEST(SkinModelFactory, LinkReadersNameTheMissingAttribute)
{
    CModelBench bench;
    // The first link lacks both attributes and is reported only for "to", which shows that "to" is
    // checked first. A refused element does not stop the reading: the five after it are still
    // reported, and the parse as a whole fails at the end.
    EXPECT_FALSE(bench.Parse(R"(<MODEL><PARAM id="a"/>
        <PARAM_LINK/><PARAM_LINK from="a"/><CURVE_LINK to="a"/>
        <PARAM_MULTI_LINK from="a"/><PARAM_CONNECTION id1="a"/><PARAM_CONNECTION id2="a"/></MODEL>)"));
    EXPECT_EQ(bench.Lines('E'), (CStrings{"PARAM_LINK: invalid link, missing to attribute.",
                                          "PARAM_LINK: invalid link, missing to attribute.",
                                          "CURVE_LINK: invalid link, missing from attribute.",
                                          "PARAM_MULTI_LINK: invalid link, missing to attribute.",
                                          "PARAM_CONNECTION: invalid connection, missing id2 attribute.",
                                          "PARAM_CONNECTION: invalid connection, missing id1 attribute.",
                                          "Fatal error: model parsing failed"}));
}

TEST(SkinModelFactory, ValueFormatsAcceptOnlyFlagsWidthAndPrecision)
{
    // A format is taken or refused as a whole. ".2f%s" starts well but holds a conversion letter
    // and a percent sign, so the result is the default's 3.1 and not 3.14. An empty format is
    // refused in the same way, with a warning.
    struct SCase
    {
        const char* format;
        const char* text;
        bool warned;
    } cases[] = {
        {"1.2", "3.14", false}, {"+.3", "+3.142", false}, {"abc", "3.1", true},
        {".2f%s", "3.1", true}, {"", "3.1", true},        {"5.1%n", "3.1", true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        CModelBench bench;
        // The maximum of 10 leaves room for the default, so that 3.14159 reaches the string
        // unclamped.
        ASSERT_TRUE(bench.Parse(std::string(R"(<MODEL><PARAM id="p" max="10" default="3.14159"/><STRING id="s"/>
            <PARAM_TO_STRING_LINK from="p" to="s" content="{value}" value_format=")") +
                                c.format + R"("/></MODEL>)"));
        EXPECT_STREQ(bench.Find<DataModel::ConstStringObject>("s")->GetValue(), c.text);
        EXPECT_EQ(bench.Lines('W'), c.warned ? CStrings{std::string("PARAM_TO_STRING_LINK, '") + c.format +
                                                        "' : Invalid value format. Using default."}
                                             : CStrings{});
    }
}

TEST(SkinModelFactory, CollectionCountsStayInTheirRange)
{
    // The count is brought into the range from min_count to max_count. Where the two contradict
    // each other, the maximum wins: a count of 3 with a minimum of 4 and a maximum of 2 gives 2. A
    // negative or missing count gives no items.
    struct SCase
    {
        const char* attributes;
        int count;
    } cases[] = {
        {R"(count="5" max_count="3")", 3},
        {R"(count="1" min_count="2")", 2},
        {R"(count="3" min_count="4" max_count="2")", 2},
        {R"(count="-4")", 0},
        {"", 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CModelBench bench;
        ASSERT_TRUE(bench.Parse(std::string(R"(<MODEL><COLLECTION id="c" )") + c.attributes +
                                R"(><PARAM id="$item_id$.x"/></COLLECTION></MODEL>)"));
        EXPECT_EQ(bench.Find<DataModel::IConstCollection>("c")->GetCount(), c.count);
        EXPECT_EQ(bench.Value("c.count"), static_cast<float>(c.count));
        // Five indices go past the largest count in the table, so each case checks the items that
        // must exist as well as the first ones that must not.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(bench.Find<ParamObject>(("c[" + std::to_string(i) + "].x").c_str()) != nullptr, i < c.count);
    }
}

// PERSISTENT_OBJECTS names a collection with its count and its items'
// objects, as a skin that keeps its rows does. The saved state holds the
// count once, among the collections; a state saved before, which holds it
// among the parameters as well, still restores it.
TEST(SkinModelFactory, APersistentCollectionsCountIsSavedOnce)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="c" count="2" max_count="4">
        <PARAM id="$item_id$.x" max="1"/></COLLECTION>
        <PERSISTENT_OBJECTS object_ids="c;c.count;c[0].x;c[1].x"/></MODEL>)"));
    // Every call writes the model's present state into a new document, so two saves can be
    // compared without traces of the first. The array that SaveString hands over goes to the
    // unique_ptr, which frees it after the copy is made.
    const auto save = [&bench] {
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(bench.model.Serialize(document));
        char* text = nullptr;
        EXPECT_TRUE(document.SaveString(text));
        const std::unique_ptr<char[]> owned(text);
        return std::string(text != nullptr ? text : "");
    };
    bench.Set("c[1].x", 0.5f);
    const std::string saved = save();
    EXPECT_EQ(Tests::CountOccurrences(saved, "<name>c.count</name>"), 1) << saved;
    // The object list names both c and c.count, yet the count has to appear as one entry among the
    // collections and not a second time among the parameters.
    EXPECT_NE(saved.find("<collectionCount>1</collectionCount>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<name>c[1].x</name>"), std::string::npos) << saved;

    // The numbers differ from those the model holds now, 3 items against 2 and 0.75 against 0.5,
    // so the checks below can pass only if the values come from this state. The count of 3 also
    // lies within the max_count of 4, so no clamping hides it.
    const std::string twice =
        "<Preset><state><version>2</version><paramStates><paramCount>2</paramCount>"
        "<param0><name>c.count</name><value>3</value></param0>"
        "<param1><name>c[1].x</name><value>0.75</value></param1></paramStates>"
        "<curveStates><curveCount>0</curveCount></curveStates>"
        "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
        "<stringStates><stringCount>0</stringCount></stringStates>"
        "<collectionCountStates><collectionCount>1</collectionCount>"
        "<collection0><name>c.count</name><value>3</value></collection0></collectionCountStates></state></Preset>";
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(document.LoadStream(twice.c_str(), 0));
    ASSERT_TRUE(bench.model.DeSerialize(document));
    EXPECT_EQ(bench.Find<DataModel::IConstCollection>("c")->GetCount(), 3);
    EXPECT_EQ(bench.Value("c.count"), 3.0f);
    EXPECT_EQ(bench.Value("c[1].x"), 0.75f);
    // Restoring c.count from among the parameters must not make it one of the parameters that the
    // next save writes.
    EXPECT_EQ(Tests::CountOccurrences(save(), "<name>c.count</name>"), 1);
}

TEST(SkinModelFactory, NestedCollectionsShareOneItemBudget)
{
    CModelBench bench;
    // The outer collection names its items "outer", so the inner one can be called $outer$.d, for
    // example c[9].d, while $item_id$ in its body means the inner item, c[9].d[99].
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="c" count="100" item_name="outer">
        <COLLECTION id="$outer$.d" count="100"><PARAM id="$item_id$.x"/></COLLECTION></COLLECTION></MODEL>)"));
    // 10 outer items of 101 items each; from the outer item 10 on, the 13
    // places left cannot hold 100 inner items, which are refused whole.
    EXPECT_NE(bench.Find<ParamObject>("c[9].d[99].x"), nullptr);
    EXPECT_EQ(bench.Find<ParamObject>("c[10].d[0].x"), nullptr);
    // Refusing the inner items does not take back their collection: c[10].d is there with a count
    // of 0. The single error below stands for all the refusals.
    ASSERT_NE(bench.Find<DataModel::IConstCollection>("c[10].d"), nullptr);
    EXPECT_EQ(bench.Find<DataModel::IConstCollection>("c[10].d")->GetCount(), 0);
    EXPECT_EQ(bench.Lines('E'), CStrings{"Too many collection items: no more are built."});
}

// What a collection's body defines, undefines, records as a template or sets
// as a variable holds in its items, which the pre-parse plays it for, and
// never in the model around the collection: the elements after the
// collection are used and built as the model makes them.
TEST(SkinModelFactory, WhatACollectionBodyMakesStaysInItsItems)
{
    // The model's own P makes persistent parameters. A P placed after the collection, such as pz,
    // becomes persistent only if what the body did to the definition has not leaked out.
    const std::string outer = R"(<DEFINE><P base_type="PARAM" persistent="true"/></DEFINE>)";
    struct SCase
    {
        const char* what;
        std::string model;
        // The identifiers that have to be among the persistent objects after the parse; the loop
        // below looks up just these.
        CStrings persistent;
    };
    // In the fourth case pz comes before the model defines P, and so is not expected, while pw
    // comes after it and is. In the last case the collection has no items, but the pre-parse still
    // plays its body, and the value "in" set there must not turn p.out into p.in.
    const SCase cases[] = {
        {"an undefinition in an empty collection",
         outer + R"(<COLLECTION id="a" count="0"><UNDEFINE><P/></UNDEFINE>)"
                 R"(<PARAM id="$item_id$.q" persistent="true"/></COLLECTION><P id="pz"/>)",
         {"pz"}},
        {"an undefinition in a collection of two items",
         outer + R"(<COLLECTION id="a" count="2"><UNDEFINE><P/></UNDEFINE>)"
                 R"(<PARAM id="$item_id$.q" persistent="true"/></COLLECTION><P id="pz"/>)",
         {"a[0].q", "a[1].q", "pz"}},
        {"a definition replacing the model's in the items",
         outer + R"(<COLLECTION id="a" count="1"><DEFINE><P base_type="PARAM" persistent="false"/></DEFINE>)"
                 R"(<P id="$item_id$.q"/></COLLECTION><P id="pz"/>)",
         {"pz"}},
        {"a definition the model makes after the collection",
         R"(<COLLECTION id="a" count="1"><DEFINE><P base_type="PARAM" persistent="true"/></DEFINE>)"
         R"(<P id="$item_id$.q"/></COLLECTION><P id="pz"/>)" +
             outer + R"(<P id="pw"/>)",
         {"a[0].q", "pw"}},
        {"collections played by a template",
         outer + R"(<TEMPLATE id="T"><COLLECTION id="$n$" count="1"><UNDEFINE><P/></UNDEFINE></COLLECTION>)"
                 R"(</TEMPLATE><T n="a"/><T n="b"/><P id="pz"/>)",
         {"pz"}},
        {"a nested collection",
         outer + R"(<COLLECTION id="a" count="1"><COLLECTION id="$item_id$.b" count="0"><UNDEFINE><P/>)"
                 R"(</UNDEFINE></COLLECTION><P id="$item_id$.p"/></COLLECTION><P id="pz"/>)",
         {"a[0].p", "pz"}},
        {"a template recorded by the body of collections played twice",
         R"(<TEMPLATE id="U"><COLLECTION id="$n$" count="1"><TEMPLATE id="T"><PARAM id="$item_id$.t")"
         R"( persistent="true"/></TEMPLATE><T/></COLLECTION></TEMPLATE><U n="a"/><U n="b"/>)",
         {"a[0].t", "b[0].t"}},
        {"a variable set in the body",
         R"(<VARIABLE id="v" value="out"/><COLLECTION id="a" count="0"><VARIABLE id="v" value="in" override="true"/>)"
         R"(</COLLECTION><PARAM id="p.$v$" persistent="true"/>)",
         {"p.out"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CModelBench bench;
        // The parameter plain needs no definition and stands last in each model, so finding it
        // shows that the reading went on to the end.
        ASSERT_TRUE(bench.Parse("<MODEL>" + c.model + R"(<PARAM id="plain" persistent="true"/></MODEL>)", true));
        CStrings persistent = c.persistent;
        persistent.push_back("plain");
        for (const std::string& id : persistent)
            EXPECT_NE(bench.model.GetPersistentObjects().Get(id.c_str()), nullptr) << id;
        EXPECT_EQ(bench.Lines('E'), CStrings{});
        EXPECT_EQ(bench.Lines('W'), CStrings{});
    }
}

TEST(SkinModelFactory, ACountWrittenLaterIsClampedAndBuildsItems)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="c" count="1" min_count="1" max_count="8">
        <PARAM id="$item_id$.x" max="1" default="0.25"/></COLLECTION>
        <PARAM id="t" max="1"/><PARAM_LINK from="c[0].x" to="t"/></MODEL>)"));
    // Items 1 and 2 are built by this write, long after the parse, and start with the default
    // their element gives.
    bench.Set("c.count", 3.0f);
    EXPECT_EQ(bench.Value("c[2].x"), 0.25f);
    // The count's parameter reads back what was really applied: 20 becomes the maximum of 8, and
    // -3 further down becomes the minimum of 1, which takes the items from 1 on out again.
    bench.Set("c.count", 20.0f);
    EXPECT_EQ(bench.Value("c.count"), 8.0f);
    bench.Set("c.count", -3.0f);
    EXPECT_EQ(bench.Value("c.count"), 1.0f);
    EXPECT_EQ(bench.Find<ParamObject>("c[1].x"), nullptr);
    // Item 0 has lived through all the changes of count, and so has the link that was declared
    // outside the collection and starts at its parameter.
    bench.Set("c[0].x", 0.75f);
    EXPECT_EQ(bench.Value("t"), 0.75f);
}

TEST(SkinModelFactory, AnItemMayRemoveItselfThroughItsOwnLink)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="c" count="2" max_count="4">
        <PARAM id="$item_id$.n" max="4" default="2"/><PARAM_LINK from="$item_id$.n" to="c.count"/>
        </COLLECTION></MODEL>)"));
    // The write travels over the item's own link to the count, which drops to 1 and removes item
    // 1. Parameter and link are thus taken out while their own change is still being passed on,
    // which the model has to survive.
    bench.Set("c[1].n", 1.0f);
    EXPECT_EQ(bench.Value("c.count"), 1.0f);
    EXPECT_EQ(bench.Find<ParamObject>("c[1].n"), nullptr);
    // Item 1 comes back and, connecting, writes its own default 2.
    bench.Set("c[0].n", 3.0f);
    EXPECT_EQ(bench.Value("c.count"), 2.0f);
    EXPECT_NE(bench.Find<ParamObject>("c[1].n"), nullptr);
}

TEST(SkinModelFactory, ItemsBuiltAfterTheParseReadTheirIncludes)
{
    CModelBench bench;
    Tests::WriteFileBytes(bench.folder.Join("part.xml"),
                          R"(<MODEL><PARAM id="included" max="1" default="0.5"/></MODEL>)");
    // The collection has no count and so starts without items, which is why the included parameter
    // is absent at first. The include names its file relative to the model's folder.
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="c"><INCLUDE file="part.xml"/></COLLECTION></MODEL>)"));
    EXPECT_EQ(bench.Find<ParamObject>("included"), nullptr);
    // ParseModel has returned by now, so the include has to be read from the right folder without
    // a parse under way.
    bench.Set("c.count", 1.0f);
    EXPECT_EQ(bench.Value("included"), 0.5f);
}

TEST(SkinModelFactory, ForEachFollowsItsSmallestSource)
{
    CModelBench bench;
    // The FOREACH names a and b before they are declared, so its sources can only be found once
    // the whole model has been read.
    ASSERT_TRUE(bench.Parse(R"(<MODEL>
        <FOREACH id="f" collection_id="a;b"><PARAM id="$item_id$.y"/></FOREACH>
        <COLLECTION id="a" count="3"/><COLLECTION id="b" count="5"/></MODEL>)"));
    // The smaller of 3 and 5 gives items f[0] to f[2]. The count can be read but is not found as a
    // writable parameter, since it follows its sources.
    EXPECT_EQ(bench.Value("f.count"), 3.0f);
    EXPECT_NE(bench.Find<ParamObject>("f[2].y"), nullptr);
    EXPECT_EQ(bench.Find<ParamObject>("f[3].y"), nullptr);
    EXPECT_EQ(bench.Find<ParamObject>("f.count"), nullptr);
    // A later change of a source is followed too: the smaller of 1 and 5 leaves only f[0].
    bench.Set("a.count", 1.0f);
    EXPECT_EQ(bench.Value("f.count"), 1.0f);
    EXPECT_EQ(bench.Find<ParamObject>("f[1].y"), nullptr);
}

TEST(SkinModelFactory, MuxFunctionsFoldTheSources)
{
    // The "less than" function, written as an XML entity, gives 1 only for sources that rise from
    // first to last: 1;2;3 does, 1;3;2 does not. A leading minus negates the result, so the
    // maximum 3 becomes -3, and an empty function gives the average, (1 + 3) / 2 = 2.
    struct SCase
    {
        const char* mux;
        const char* values;
        float result;
    } cases[] = {
        {"&lt;", "1;2;3", 1}, {"&lt;", "1;3;2", 0}, {"-max", "1;3", -3}, {"max", "1;3", 3}, {"", "1;3", 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mux);
        std::string model = "<MODEL><PARAM id=\"t\" min=\"-10\" max=\"10\"/>";
        std::string from;
        int index = 0;
        // Each value has to be a single digit. The step is 2 where a semicolon follows and 1 after
        // the last digit, which brings v to the terminator, so "1;3" builds s0 and s1 and the list
        // "s0;s1".
        for (const char* v = c.values; *v != '\0'; v += (v[1] == ';' ? 2 : 1), ++index)
        {
            const std::string id = "s" + std::to_string(index);
            model += "<PARAM id=\"" + id + "\" max=\"10\" default=\"" + std::string(1, *v) + "\"/>";
            from += (from.empty() ? "" : ";") + id;
        }
        model += "<PARAM_MULTI_LINK from=\"" + from + "\" to=\"t\" mux_function=\"" + c.mux + "\"/></MODEL>";
        CModelBench bench;
        ASSERT_TRUE(bench.Parse(model));
        EXPECT_EQ(bench.Value("t"), c.result);
    }
}

TEST(SkinModelFactory, FormulasLinksAndConnectionsCarryValues)
{
    CModelBench bench;
    // The formula stands before the parameters it reads, so its names can be bound only after they
    // have all been declared.
    ASSERT_TRUE(bench.Parse(R"(<MODEL>
        <FORMULA_PARAM id="f" formula="a * 2 + b"/>
        <PARAM id="a" max="10" default="1"/><PARAM id="b" max="10"/><PARAM id="c" max="10"/>
        <PARAM id="d" max="20"/><PARAM_LINK from="f" to="d"/>
        <PARAM_CONNECTION id1="b" id2="c"/></MODEL>)"));
    // At the start f is 1 * 2 + 0 = 2, and the link has already carried it to d without a write
    // from outside.
    EXPECT_EQ(bench.Value("f"), 2.0f);
    EXPECT_EQ(bench.Value("d"), 2.0f);

    bench.Set("a", 3.0f);
    EXPECT_EQ(bench.Value("f"), 6.0f);
    EXPECT_EQ(bench.Value("d"), 6.0f);
    // The value takes the whole chain: the connection copies 4 from c to b, the formula gives 3 *
    // 2 + 4 = 10, and the link passes that on to d.
    bench.Set("c", 4.0f);
    EXPECT_EQ(bench.Value("b"), 4.0f);
    EXPECT_EQ(bench.Value("d"), 10.0f);
    // A connection carries values both ways, so this time b leads and c follows.
    bench.Set("b", 1.0f);
    EXPECT_EQ(bench.Value("c"), 1.0f);
}

TEST(SkinModelFactory, ARemovedSourceLeavesItsFormulasAndLinks)
{
    CModelBench bench;
    // The test owns this parameter and the model only refers to it. It is registered before the
    // parse so that the elements can find it under its id.
    auto source = std::make_unique<DataModel::Objects::CCaptureParam>();
    source->GetInfo().SetMax(10.0f);
    ASSERT_TRUE(bench.model.AddParam("p", source.get(), ISkinModelExposure::UsedObject, false));
    // One user of each kind takes p as its source: formula, link, multi-link, connection, curve
    // value, curve over time and animator. Each must let go of it when it is removed.
    ASSERT_TRUE(bench.Parse(R"(<MODEL><FORMULA_PARAM id="f" formula="p + 1"/>
        <PARAM id="t" max="10"/><PARAM_LINK from="p" to="t"/><PARAM_MULTI_LINK from="p" to="t"/>
        <PARAM_CONNECTION id1="p" id2="t"/><CURVE id="cv"/><CURVE_VALUE_PARAM id="v" curve_id="cv" x_param_id="p"/>
        <CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p"/><PARAM_ANIMATOR id="an" param_id="p"/></MODEL>)"));
    source->SetValue(2.0f);
    EXPECT_EQ(bench.Value("f"), 3.0f);
    EXPECT_EQ(bench.Value("t"), 2.0f);

    // Removal has to come before the reset. It detaches the users from p while the object still
    // exists, and after the reset a pointer kept by one of them would dangle.
    bench.model.RemoveObject("p");
    source.reset();
    // The formula keeps its last result, 2 + 1 = 3, when its source goes.
    EXPECT_EQ(bench.Value("f"), 3.0f);
    EXPECT_EQ(bench.Value("v"), 0.0f);
    // If the connection still held p, this write would be passed on to an object that no longer
    // exists.
    bench.Set("t", 5.0f);
    EXPECT_EQ(bench.Value("t"), 5.0f);
}

// A later MODEL section sets the refresh time of objects that refresh
// themselves (here two from outside the model): each it names, or, with a
// time for the whole model, every one it does not name.
TEST(SkinModelFactory, AModelSectionSetsTheRefreshTimesOfEarlierObjects)
{
    CModelBench bench;
    bool destroyed = false;
    Testing::CFakeParam first(destroyed);
    Testing::CFakeParam second(destroyed);
    for (auto [id, param] : {std::pair("an", &first), std::pair("h", &second)})
        ASSERT_TRUE(bench.model.AddParam(id, static_cast<ConstParamTimerProxy*>(param),
                                         ISkinModelExposure::UsedObject, false));
    // The initial time is read from the object and not assumed, so the check below says only that
    // the first section left it alone.
    const int unset = second.refreshTime;
    ASSERT_TRUE(bench.Parse(R"(<MODEL an_refresh_time="33" nothing_refresh_time="44"/>)"));
    EXPECT_EQ(first.refreshTime, 33);
    EXPECT_EQ(second.refreshTime, unset);
    // The time of 55 for the whole model replaces the 33 that an was given by name in the earlier
    // section: a time set by name holds only against the model time of its own section.
    ASSERT_TRUE(bench.Parse(R"(<MODEL refresh_time_ms="55" h_refresh_time="66"/>)"));
    EXPECT_EQ(first.refreshTime, 55);
    EXPECT_EQ(second.refreshTime, 66);
}

/// A skin model and the model of one of its collection items, each with its
/// factory, driven a step at a time over objects that refresh themselves.
class CRefreshTimeBench
{
public:
    /// On the skin's model, or the item's after "item ": "+x" registers the
    /// object x, "-x" takes it out, "reset" empties the model, and "MODEL"
    /// followed by name=value pairs is a section with those attributes.
    void Run(const std::string& step)
    {
        // Searching from the end with position 0 as the limit can match only at the very start,
        // which makes this a test for the prefix.
        const bool inItem = step.rfind("item ", 0) == 0;
        const std::string what = inItem ? step.substr(5) : step;
        CSkinModel& target = inItem ? item : model;
        const std::string id = what.substr(1);
        if (what[0] == '+')
            EXPECT_TRUE(
                target.AddParam(id.c_str(), static_cast<ParamTimerProxy*>(&Object(id)), Testing::Used, false));
        else if (what[0] == '-')
            target.RemoveObject(id.c_str());
        else if (what == "reset")
            target.Reset();
        else
        {
            std::istringstream words(what.substr(std::strlen("MODEL")));
            Containers::CNamedAttributes attributes;
            // Each word is split at its first equals sign: "b_refresh_time=100" sets the attribute
            // b_refresh_time to "100". The step "MODEL" alone opens a section without attributes.
            for (std::string pair; words >> pair;)
                attributes.SetValue(pair.substr(0, pair.find('=')).c_str(), pair.substr(pair.find('=') + 1).c_str());
            CSkinModelFactory& factory = inItem ? itemFactory : skinFactory;
            // Nothing is registered between opening and closing, so a section can reach only what
            // earlier steps left in the model.
            EXPECT_TRUE(factory.OpenModel(attributes));
            EXPECT_TRUE(factory.CloseModel());
        }
    }

    // An object is made when first asked for and then kept, so "-b" followed by "+b" registers the
    // same object again, with the time it had before.
    Testing::CFakeParam& Object(const std::string& id)
    {
        std::unique_ptr<Testing::CFakeParam>& object = objects[id];
        if (object == nullptr)
            object = std::make_unique<Testing::CFakeParam>(destroyed);
        return *object;
    }

    // The flag and the map come before the models, so the objects outlive the models that refer to
    // them without owning them, and the flag outlives the objects it is handed to.
    bool destroyed = false;
    std::map<std::string, std::unique_ptr<Testing::CFakeParam>> objects;
    CoreUtilities::CMemMessageLog log;
    CSkinParser skinParser{&log};
    CSkinParser itemParser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModel item{nullptr, nullptr, &log};
    CSkinModelFactory skinFactory{&log, &skinParser, &model, nullptr};
    // The last argument ties the item's factory to the skin's model, to which the item's objects
    // are handed when its section closes. The skin's own factory has no such model.
    CSkinModelFactory itemFactory{&log, &itemParser, &item, &model};
};

// Which objects a section's times reach, and which time wins: the section's
// own time for an object over its model time, a later section over an
// earlier one, only the objects of its own model that are there when it
// opens. An item's objects join the skin's model when the item's section
// ends. 0 is a time never set.
TEST(SkinModelFactory, RefreshTimesReachTheObjectsThereWhenASectionOpens)
{
    // Some traces: with "-b" before the second section, b keeps 10 through the time of 20 and
    // takes 30 once it is back. After a reset, a keeps its 10. An empty "item MODEL" is enough to
    // bring b into the skin's model, where the time of 30 then reaches it, and there "-b" takes it
    // out again, so that the later 40 misses it.
    struct SCase
    {
        std::vector<std::string> steps;
        std::vector<std::pair<std::string, int>> times;
    } cases[] = {
        {{"+a", "+b", "MODEL refresh_time_ms=20"}, {{"a", 20}, {"b", 20}}},
        {{"+a", "+b", "MODEL refresh_time_ms=20 b_refresh_time=100"}, {{"a", 20}, {"b", 100}}},
        {{"+a", "+b", "MODEL refresh_time_ms=20 a_refresh_time=5", "MODEL refresh_time_ms=30",
          "MODEL b_refresh_time=7"},
         {{"a", 30}, {"b", 7}}},
        {{"+a", "MODEL refresh_time_ms=20", "+b", "MODEL a_refresh_time=40"}, {{"a", 40}, {"b", 0}}},
        {{"+a", "MODEL refresh_time_ms=20", "+b", "MODEL refresh_time_ms=60 b_refresh_time=70"},
         {{"a", 60}, {"b", 70}}},
        {{"+a", "+b", "-b", "MODEL refresh_time_ms=20"}, {{"a", 20}, {"b", 0}}},
        {{"+b", "MODEL refresh_time_ms=10", "-b", "MODEL refresh_time_ms=20", "+b", "MODEL refresh_time_ms=30"},
         {{"b", 30}}},
        {{"+a", "MODEL refresh_time_ms=10", "reset", "+b", "MODEL refresh_time_ms=20"}, {{"a", 10}, {"b", 20}}},
        {{"+a", "item +b", "item MODEL refresh_time_ms=20"}, {{"a", 0}, {"b", 20}}},
        {{"+a", "item +b", "item MODEL", "MODEL refresh_time_ms=30"}, {{"a", 30}, {"b", 30}}},
        {{"item +b", "item MODEL", "MODEL refresh_time_ms=30", "-b", "MODEL refresh_time_ms=40"}, {{"b", 30}}},
    };
    for (const SCase& c : cases)
    {
        // A new bench for each case starts all times at 0 and leaves no objects from the case
        // before.
        CRefreshTimeBench bench;
        for (const std::string& step : c.steps)
        {
            SCOPED_TRACE(step);
            bench.Run(step);
        }
        for (const auto& [id, time] : c.times)
        {
            SCOPED_TRACE(::testing::PrintToString(c.steps) + ", object " + id);
            EXPECT_EQ(bench.Object(id).refreshTime, time);
        }
    }
}

/// A dictionary entry that counts how often it is asked whether it refreshes
/// itself, and answers with `refresh` when given one.
class CCountingEntry : public Runtime::CDynamicObject
{
public:
    // The interface is added as borrowed, so the entry does not delete the refresh object, which
    // belongs to the test. An entry made with null adds none, but its questions are counted all
    // the same.
    CCountingEntry(int& asks, Core::IRefreshTime* refresh) : m_Asks(asks)
    {
        if (refresh != nullptr)
            AddInterface(
                new Core::TOwnership<Core::IRefreshTime>(refresh, Core::TOwnership<Core::IRefreshTime>::Borrowed),
                DataModel::TInterfaceId<Core::IRefreshTime>::Value);
    }

    // Lookups of the refresh interface pass through here, which lets the test count the questions
    // from outside. The answer itself still comes from the base class.
    void* GetInterface(const char* interfaceId) override
    {
        if (std::strcmp(interfaceId, DataModel::TInterfaceId<Core::IRefreshTime>::Value) == 0)
            ++m_Asks;
        return CDynamicObject::GetInterface(interfaceId);
    }

private:
    // One counter is shared by all the entries of a run and has to outlive them.
    int& m_Asks;
};

struct SRefreshTime : Core::IRefreshTime
{
    void SetRefreshTime(int newMs) override { ms = newMs; }
    int GetRefreshTime() const override { return ms; }
    int ms = 0;
};

// Many sections, each with a time for the whole model and an object of its
// own: a section asks the few objects that refresh themselves (three,
// registered before the sections), not every object declared before it, so
// four times the sections ask at most four times as often.
TEST(SkinModelFactory, SectionsWithAModelRefreshTimeAskInProportionToTheirNumber)
{
    // Runs the given number of sections on a new model and returns how often its entries were
    // asked. The counter and the refresh objects are declared before the model, since the entries
    // in its dictionary refer to both.
    const auto asksOver = [](int sections) {
        int asks = 0;
        SRefreshTime refreshing[3];
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser{&log};
        CSkinModel model{nullptr, nullptr, &log};
        CSkinModelFactory factory{&log, &parser, &model, nullptr};
        CDynamicObjectsDictionary& objects = model.GetObjectsDictionary();
        for (SRefreshTime& refresh : refreshing)
            objects.Add(("t" + std::to_string(&refresh - refreshing)).c_str(), new CCountingEntry(asks, &refresh),
                        true);
        Containers::CNamedAttributes section;
        section.SetValue("refresh_time_ms", "50");
        for (int k = 0; k < sections; ++k)
        {
            EXPECT_TRUE(factory.OpenModel(section));
            // Each section leaves one more object behind for the later ones. If every section
            // asked all of these, 100 sections would ask 100 * 99 / 2 = 4950 times and 400
            // sections 79800 times, about sixteen times as often.
            objects.Add(("o" + std::to_string(k)).c_str(), new CCountingEntry(asks, nullptr), true);
            EXPECT_TRUE(factory.CloseModel());
        }
        // Asking few objects must not be won by skipping the work: the three that refresh
        // themselves still have to get the time.
        for (const SRefreshTime& refresh : refreshing)
            EXPECT_EQ(refresh.ms, 50);
        return asks;
    };
    const int asks = asksOver(100);
    // The bound compares two runs, so it does not depend on how many questions one section needs,
    // only on the number growing no faster than the sections.
    EXPECT_LE(asksOver(400), 4 * asks);
}

TEST(SkinModelFactory, PropertyParamsShowAndSetTheirObjects)
{
    CModelBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><PARAM id="a" max="10"/><PARAM id="b" max="10"/><PARAM id="c" max="10"/>
        <PARAM_LINK id="l" from="a" to="b" enabled="false" mode="diff"/>
        <PARAM_ANIMATED_LINK id="al" from="a" to="c" refresh_time_ms="20"/>
        <CURVE_FROM_PARAM_OVER_TIME id="h" param_id="a" paused="true"/></MODEL>)"));
    // Each property starts with what its attribute says: enabled="false" reads 0, mode="diff"
    // reads 1 and paused="true" reads 1. The reverse property has no attribute here and reads 0.
    EXPECT_EQ(bench.Value("l.enabled"), 0.0f);
    EXPECT_EQ(bench.Value("l.reverse"), 0.0f);
    EXPECT_EQ(bench.Value("l.mode"), 1.0f);
    EXPECT_EQ(bench.Value("h.paused"), 1.0f);
    EXPECT_EQ(bench.Value("al.refresh_time_ms"), 20.0f);
    // The refresh time is held in whole milliseconds, so the parameter reads back 12 and not the
    // 12.7 written.
    bench.Set("al.refresh_time_ms", 12.7f);
    EXPECT_EQ(bench.Value("al.refresh_time_ms"), 12.0f);

    // The link is off, so the change stops at a. Turning it on and setting mode 0 then brings b to
    // the 2 that a already holds, with no new write to a.
    bench.Set("a", 2.0f);
    EXPECT_EQ(bench.Value("b"), 0.0f);
    bench.Set("l.enabled", 1.0f);
    bench.Set("l.mode", 0.0f);
    EXPECT_EQ(bench.Value("b"), 2.0f);

    // The property parameter can still be found after the model is cleared, but it no longer has a
    // link to ask, so the 1 written above is gone.
    bench.model.Clear();
    EXPECT_EQ(bench.Value("l.enabled"), 0.0f) << "a disconnected property reads its default";
}

TEST(SkinModelFactory, AliveWakesWhenTheModelEnds)
{
    CModelBench bench;
    // This test opens the model itself and does not go through ParseModel, so it records the
    // wildcard to have alive count as used and be built.
    bench.model.GetExposure().AddUsedId("*");
    ASSERT_TRUE(bench.factory.OpenModel(Containers::CNamedAttributes()));
    // Between opening and closing, alive exists with the value 0. The step to 1 at the end is what
    // tells the objects listening to it that the model is complete.
    EXPECT_EQ(bench.Value("alive"), 0.0f);
    ASSERT_TRUE(bench.factory.CloseModel());
    EXPECT_EQ(bench.Value("alive"), 1.0f);
}

TEST(SkinModelFactory, ActionsOpenTheirTextAsOneArgument)
{
    // Opened documents are recorded and not really opened from here on. Taking the record once
    // right away drops what earlier tests may have left, so that the two entries counted below
    // come from this test.
    Platform::Workspace::RecordOpensInstead(true);
    Platform::Workspace::TakeRecordedOpens();
    CModelBench bench;
    // An argument in single quotes is the text itself, one without quotes the id of a string
    // object whose value is used. The raw string needs its own delimiter because the model holds a
    // bracket followed by a quote, which would end a plain one.
    EXPECT_FALSE(bench.Parse(R"xml(<MODEL><STRING id="s" default="http://x/$(reboot)"/>
        <FUNCTION_INVOKE_ACTION id="literal" function="OpenUrl" arg_url="'a b; rm -rf c'"/>
        <FUNCTION_INVOKE_ACTION id="byId" function="OpenUrl" arg_url="s"/>
        <FUNCTION_INVOKE_ACTION id="other" function="openurl" arg_url="s"/></MODEL>)xml"));
    // The function name "openurl" differs in case and fails the parse, yet the two valid actions
    // have been built and can run.
    bench.Find<DataModel::Objects::IConstAction>("literal")->Execute();
    bench.Find<DataModel::Objects::IConstAction>("byId")->Execute();
    EXPECT_EQ(bench.Find<DataModel::Objects::IConstAction>("other"), nullptr);
    const auto opens = Platform::Workspace::TakeRecordedOpens();
    ASSERT_EQ(opens.size(), 2u);
    // The whole text has to arrive as the last argument, with its blanks, semicolon and dollar
    // sign as they stand: nothing splits it into words or expands it.
    EXPECT_EQ(opens[0].back(), "a b; rm -rf c");
    EXPECT_EQ(opens[1].back(), "http://x/$(reboot)");
    EXPECT_EQ(bench.Lines('E'), (CStrings{"openurl: unkown function", "Fatal error: model parsing failed"}));
}

} // namespace
} // namespace Orvex::SkinEngine
