// What bounds the items of model collections: the item budget against huge
// counts, and the nesting of collections, includes and templates together
// against bodies that rebuild themselves.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Platform/Alerts/Alert.h"
#include "Support/HeapPeak.h"
#include "Support/Occurrences.h"
#include "Support/StackUse.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CStrings;

/// A model file (and the files it includes) in a folder of its own, read by
/// a fresh parser, model and factory.
class CCollectionBench
{
public:
    bool Parse(const std::string& text, bool preParse = true)
    {
        Tests::WriteFileBytes(folder.Join("model.xml"), text);
        return factory.ParseModel(folder.Join("model.xml").c_str(), preParse);
    }

    template <class T>
    T* Find(const std::string& id)
    {
        return FindTypedObject<T>(&model.GetObjectsDictionary(), id.c_str(), false);
    }

    int Count(const char* id)
    {
        const auto* collection = Find<DataModel::IConstCollection>(id);
        return collection != nullptr ? collection->GetCount() : -1;
    }

    CStrings Errors() const { return Testing::LogTexts(log, 'E'); }

    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

const char* const TooMany = "Too many collection items: no more are built.";

/// A preset's text whose skin state holds only the collection count `name`
/// with the value `value`, as a hand edit leaves it.
std::string StateWithOneCount(const std::string& name, const std::string& value)
{
    return "<Preset><state><version>2</version><paramStates><paramCount>0</paramCount></paramStates>"
           "<curveStates><curveCount>0</curveCount></curveStates>"
           "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
           "<stringStates><stringCount>0</stringCount></stringStates>"
           "<collectionCountStates><collectionCount>1</collectionCount><collection0><name>" +
           name + "</name><value>" + value + "</value></collection0></collectionCountStates></state></Preset>";
}

TEST(SkinCollectionBounds, ACountPastTheBudgetIsRefusedAtOnceAndTheCountThatExistsIsSaved)
{
    CCollectionBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="rows" count="2" persistent="true">
        <PARAM id="$item_id$.p" max="1" persistent="true"/></COLLECTION>
        <PARAM_LINK from="rows.count" to="shown"/><PARAM id="shown" max="10000000000"/></MODEL>)"));
    auto* count = bench.Find<DataModel::ParamObject>("rows.count");
    ASSERT_NE(count, nullptr);

    for (const float typed : {2147483647.0f, 1025.0f, 5000.0f})
    {
        const auto started = std::chrono::steady_clock::now();
        count->SetValue(typed);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500)) << typed;
        EXPECT_EQ(bench.Count("rows"), 2) << typed;
        EXPECT_EQ(count->GetValue(), 2.0f) << "the control shows the count that exists";
        EXPECT_EQ(bench.Find<DataModel::ParamObject>("rows[2].p"), nullptr);
    }
    EXPECT_EQ(bench.Errors(), CStrings{TooMany}) << "one message for the one cause";

    CSkinModel::CState state;
    bench.model.GetState(state);
    Serialization::CMemDataObject saved;
    ASSERT_TRUE(state.Serialize(saved));
    CSkinModel::CState readBack;
    ASSERT_TRUE(readBack.DeSerialize(saved));
    count->SetValue(5.0f);
    ASSERT_EQ(bench.Count("rows"), 5);
    bench.model.SetState(readBack);
    EXPECT_EQ(bench.Count("rows"), 2) << "the saved count is the one that existed";
}

// A restore that asks for more items than any collection may hold gives the
// most it may: the items saved stay, and the state notes the collection.
TEST(SkinCollectionBounds, ARestoredCountPastTheBudgetTakesTheLargest)
{
    CCollectionBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL><COLLECTION id="rows" count="3" persistent="true">
        <PARAM id="$item_id$.p" max="1" persistent="true"/></COLLECTION></MODEL>)"));
    // As a preset carries it.
    Serialization::CXmlDataObject huge("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(huge.LoadStream(StateWithOneCount("rows.count", "2147483647").c_str(), 0));
    CSkinModel::CState state;
    ASSERT_TRUE(huge.Read("state", state));
    EXPECT_EQ(state.GetCountsCut(), std::vector<Core::CCharString>{Core::CCharString("rows")});
    bench.model.SetState(state);
    EXPECT_EQ(bench.Count("rows"), CSkinModelCollectionItemFactory::MaxItems);
    EXPECT_NE(bench.Find<DataModel::ParamObject>("rows[1023].p"), nullptr);
    EXPECT_EQ(bench.Errors(), CStrings{});
}

// A restored count beyond what a collection may take now (its "max_count",
// or the items its outermost collection's budget leaves it) takes that
// largest instead of being refused, and the log names the collection and
// the restore once.
TEST(SkinCollectionBounds, ARestoredCountBeyondACollectionsLargestTakesItAndIsTold)
{
    struct SCase
    {
        const char* name;
        const char* model;
        const char* collection;
        int asked;
        int largest;
    };
    const SCase cases[] = {
        {"its maximum",
         R"(<MODEL><COLLECTION id="rows" count="2" max_count="5" persistent="true">
             <PARAM id="$item_id$.p" max="1" persistent="true"/></COLLECTION></MODEL>)",
         "rows", 9, 5},
        {"the budget its outer collection leaves",
         R"(<MODEL><COLLECTION id="outer" count="2"><COLLECTION id="$item_id$.inner" count="1" persistent="true">
             <PARAM id="$item_id$.p" max="1"/></COLLECTION></COLLECTION></MODEL>)",
         "outer[0].inner", 1024, CSkinModelCollectionItemFactory::MaxItems - 3},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        CCollectionBench bench;
        ASSERT_TRUE(bench.Parse(each.model));
        Serialization::CXmlDataObject edited("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(edited.LoadStream(
            StateWithOneCount(std::string(each.collection) + ".count", std::to_string(each.asked)).c_str(), 0));
        ASSERT_TRUE(bench.model.DeSerialize(edited));
        EXPECT_EQ(bench.Count(each.collection), each.largest);
        EXPECT_EQ(bench.Errors(), CStrings{});
        const CStrings warnings = Testing::LogTexts(bench.log, 'W');
        EXPECT_EQ(warnings.size(), 1u);
        if (warnings.size() != 1u)
            continue;
        EXPECT_NE(warnings[0].find("\"" + std::string(each.collection) + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("restore"), std::string::npos) << warnings[0];
    }
}

/// The alerts shown since the last call, their message and informative texts
/// joined by "|".
std::vector<std::string> TakeAlertTexts()
{
    std::vector<std::string> alerts;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        alerts.push_back(alert.messageText + "|" + alert.informativeText);
    return alerts;
}

// A restored count beyond what the skin's collection may have takes its
// largest, and the restore's alert names the collection once, with the count
// it took, whether the skin was open when the state came or opened after it
// (the count restores only into the skin's collection); the skin's report
// does not name it again, and a count it may have is not told.
TEST(SkinCollectionBounds, ACountTakenDownIsToldOnceWithTheCountItTook)
{
    struct SCase
    {
        const char* name;
        const char* count;
        bool openFirst;
        /// The line that names the collection; empty: none does.
        std::string told;
        int restored;
    };
    const SCase cases[] = {
        {"beyond its maximum, into the open skin", "9", true, "- \"rows\" takes 5", 5},
        {"beyond its maximum, before the skin opens", "9", false, "- \"rows\" takes 5", 5},
        {"beyond any collection, into the open skin", "2147483647", true, "- \"rows\" takes 5", 5},
        {"beyond any collection, before the skin opens", "2147483647", false, "- \"rows\" takes 5", 5},
        {"within its maximum", "4", true, "", 4},
    };
    const std::string skin = R"(<SKIN><MODEL><COLLECTION id="rows" count="2" max_count="5" persistent="true">
        <PARAM id="$item_id$.p" max="1" persistent="true"/></COLLECTION></MODEL>
        <COLUMN><ROW width="10" height="1"/></COLUMN></SKIN>)";
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        Testing::CSkinWindowBench bench;
        bench.window->SetShowParsingReport(true);
        bench.window->SetShowWarnings(true);
        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        const std::string preset = StateWithOneCount("rows.count", each.count);
        const std::string opening = "<Preset>";
        ASSERT_TRUE(state.LoadStream((opening + "<version>2</version>" + preset.substr(opening.size())).c_str(), 0));
        TakeAlertTexts();
        if (each.openFirst)
        {
            ASSERT_TRUE(bench.Open(skin));
        }
        EXPECT_TRUE(bench.window->DeSerialize(state));
        if (!each.openFirst)
        {
            ASSERT_TRUE(bench.Open(skin));
        }
        std::string shown;
        for (const std::string& alert : TakeAlertTexts())
            shown += alert + "\n";
        EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, "\"rows\""), each.told.empty() ? 0 : 1) << shown;
        EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, each.told.empty() ? "Restore" : each.told),
                  each.told.empty() ? 0 : 1)
            << shown;
        const auto* rows = bench.Find<DataModel::IConstCollection>("rows");
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->GetCount(), each.restored);
    }
}

/// The alerts shown since the last call, one a line.
std::string TakeShownText()
{
    std::string shown;
    for (const std::string& alert : TakeAlertTexts())
        shown += alert + "\n";
    return shown;
}

/// Whether `shown` tells `told` once and names `quoted` once, or, for an
/// empty `told`, tells no restore and names nothing.
void ExpectToldOnce(const std::string& shown, const std::string& quoted, const std::string& told)
{
    EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, quoted), told.empty() ? 0 : 1) << shown;
    EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, told.empty() ? "Restore" : told), told.empty() ? 0 : 1) << shown;
}

// A state read while no skin is open is written out without reading the
// skin it belongs to: a count beyond what any collection may hold is written
// as the most any may hold, and the writing tells that once; reading tells
// nothing of it. The skin fits the counts to its own collections, and tells
// what they took, when it opens.
TEST(SkinCollectionBounds, AStateReadWithNoSkinOpenIsWrittenWithoutTheSkin)
{
    struct SCase
    {
        const char* name;
        const char* model;
        std::string collection;
        const char* asked;
        int written;
        /// The lines of the writing's and of the open's alerts that name
        /// the collection; empty: none does.
        std::string toldAtWriting;
        std::string toldAtOpen;
        int restored;
    };
    const std::string rows = R"(<MODEL><COLLECTION id="rows" count="2" max_count="5" persistent="true">
        <PARAM id="$item_id$.p" max="1" persistent="true"/></COLLECTION></MODEL>)";
    constexpr int Most = CSkinModelCollectionItemFactory::MaxItems;
    const std::string mostTaken = "- \"rows\" takes " + std::to_string(Most);
    // 1024 items in all, two taken by "outer" and one by the other inner
    // collection's item: 1021 are left.
    const SCase cases[] = {
        {"beyond its maximum", rows.c_str(), "rows", "9", 9, "", "- \"rows\" takes 5", 5},
        {"beyond any collection", rows.c_str(), "rows", "2147483647", Most, mostTaken, "- \"rows\" takes 5", 5},
        {"within its maximum", rows.c_str(), "rows", "4", 4, "", "", 4},
        {"beyond the budget its outer collection leaves",
         R"(<MODEL><COLLECTION id="outer" count="2"><COLLECTION id="$item_id$.inner" count="1" persistent="true">
             <PARAM id="$item_id$.p" max="1"/></COLLECTION></COLLECTION></MODEL>)",
         "outer[0].inner", "1024", 1024, "", "- \"outer[0].inner\" takes 1021", 1021},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        Testing::CSkinWindowBench bench;
        bench.window->SetShowParsingReport(true);
        const std::string skin =
            "<SKIN>" + std::string(each.model) + R"(<COLUMN><ROW width="10" height="1"/></COLUMN></SKIN>)";
        const std::string path = bench.Write(skin);
        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        const std::string preset = StateWithOneCount(each.collection + ".count", each.asked);
        const std::string opening = "<Preset>";
        ASSERT_TRUE(state.LoadStream((opening + "<version>2</version>" + preset.substr(opening.size())).c_str(), 0));
        TakeAlertTexts();
        EXPECT_TRUE(bench.window->DeSerialize(state));
        EXPECT_EQ(TakeShownText(), "");

        const std::string quoted = "\"" + each.collection + "\"";
        Serialization::CXmlDataObject written("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(bench.window->Serialize(written));
        ExpectToldOnce(TakeShownText(), quoted, each.toldAtWriting);
        ASSERT_TRUE(bench.window->Serialize(written));
        EXPECT_EQ(TakeShownText(), "");
        char* text = nullptr;
        ASSERT_TRUE(written.SaveString(text));
        const std::string saved(text);
        delete[] text;
        const std::string item =
            "<name>" + each.collection + ".count</name><value>" + std::to_string(each.written) + "</value>";
        EXPECT_EQ(Orvex::Tests::CountOccurrences(saved, item), 1) << saved;

        bench.window->Create(bench.host.Content(), path.c_str(), true);
        ASSERT_TRUE(bench.window->IsLoaded());
        ExpectToldOnce(TakeShownText(), quoted, each.toldAtOpen);
        const auto* collection = bench.Find<DataModel::IConstCollection>(each.collection.c_str());
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->GetCount(), each.restored);
    }
}

// A skin's count past the budget, from the file or typed later, is said once
// in one short report, and the count that exists stays.
TEST(SkinCollectionBounds, AWidgetCollectionPastTheBudgetIsReportedOnceInOneLine)
{
    Testing::CSkinWindowBench bench;
    bench.window->SetShowParsingReport(true);
    TakeAlertTexts();
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN>
        <COLLECTION id="huge" count="2147483647"><ROW width="10" height="1"/><UNKNOWN_THING/></COLLECTION>
        <COLLECTION id="rows" count="2"><ROW width="10" height="1"/><UNKNOWN_THING/></COLLECTION>
        </COLUMN><EXPOSED_OBJECTS object_ids="rows.count"/></SKIN>)"));
    std::string shown;
    for (const std::string& alert : TakeAlertTexts())
        shown += alert + "\n";
    EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, TooMany), 1) << shown;
    EXPECT_LE(Orvex::Tests::CountOccurrences(shown, "UNKNOWN_THING"), 1) << shown;
    EXPECT_LT(shown.size(), 2000u) << shown;
    EXPECT_EQ(bench.Find<DataModel::IConstCollection>("huge")->GetCount(), 0);

    bench.Find<DataModel::ParamObject>("rows.count")->SetValue(2147483647.0f);
    EXPECT_EQ(bench.Value("rows.count"), 2.0f);
    shown.clear();
    for (const std::string& alert : TakeAlertTexts())
        shown += alert + "\n";
    EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, TooMany), 1) << shown;
}

/// The error of the nesting bound met at `where` ("file, line n").
std::string NestingBoundError(const std::string& where)
{
    return where +
           ": elements are nested more than 512 levels deep; the deeper ones are skipped. An element counts 1 "
           "level, a template or a REPEAT played back 4, an included file 8 and a collection item 16, each "
           "item of a nested collection adding its own.";
}

/// `open` `count` times, then `inner`, then `close` as often.
std::string Nested(int count, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < count; ++i)
        text += close;
    return text;
}

/// Templates T0 .. T`count`, each playing the next between `open` and
/// `close`, the last `leaf`; then T0.
std::string TemplateChain(int count, const std::string& leaf, const std::string& open = "",
                          const std::string& close = "")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<TEMPLATE id=\"T" + std::to_string(i) + "\">" + open + "<T" + std::to_string(i + 1) + "/>" + close +
                "</TEMPLATE>";
    return text + "<TEMPLATE id=\"T" + std::to_string(count) + "\">" + leaf + "</TEMPLATE><T0/>";
}

// Inputs that nest past the bound in each way a parse goes down the stack,
// read on a thread with the stack a host gives: what lies within the bound is
// built, the rest is skipped, and one error says where the bound was met, what
// it is and what counts towards it. A collection whose items include the file
// that declares it rebuilds itself without end: each item parses the file
// again inside the parse of the item before it.
TEST(SkinCollectionBounds, ModelsNestedPastTheBoundFitTheStackOfAHostThread)
{
    struct SCase
    {
        const char* what;
        std::string model;
        std::string included;
        const char* where;
        bool preParse = false;
    };
    const std::string fuzzed =
        Tests::ReadFileBytes(Tests::TestFilePath("Fuzz/Regression/model/include-in-its-own-collection.xml"));
    const SCase cases[] = {
        {"an include in the item",
         R"(<MODEL><COLLECTION id="c" count="1"><INCLUDE file="a.xml"/></COLLECTION></MODEL>)",
         "<FILE>\n<COLLECTION id=\"$item_id$.c\" count=\"1\"><INCLUDE file=\"a.xml\"/></COLLECTION></FILE>",
         "a.xml, line 2"},
        {"a template around the collection", R"(<MODEL><INCLUDE file="a.xml"/></MODEL>)",
         "<FILE><TEMPLATE id=\"T\"><COLLECTION id=\"$n$.c\" count=\"1\"><INCLUDE file=\"a.xml\"/></COLLECTION>"
         "</TEMPLATE>\n<T n=\"$item_id$\"/></FILE>",
         "a.xml, line 2"},
        {"a fuzzed model including itself in its collections", fuzzed, fuzzed, "a.xml, line 10"},
        {"a chain of 1005 templates, each played inside the one before",
         "<MODEL>\n" + TemplateChain(1005, R"(<PARAM id="p"/>)") + "</MODEL>", "", nullptr},
        {"10000 nested collections",
         "<MODEL>\n" + Nested(10000, R"(<COLLECTION id="$item_id$.c" count="1">)", "", "</COLLECTION>") + "</MODEL>",
         "", "model.xml, line 2"},
        {"10000 elements nested in a template",
         "<MODEL><TEMPLATE id=\"T\">\n" + Nested(10000, "<PARAM>", "", "</PARAM>") + "</TEMPLATE><T/></MODEL>", "",
         "model.xml, line 2"},
        // The pre-parse plays each body inside the one around it.
        {"400 nested collections the pre-parse plays",
         "<MODEL>\n" + Nested(400, R"(<COLLECTION id="$item_id$.c" count="1">)", "", "</COLLECTION>") + "</MODEL>",
         "", "model.xml, line 2", true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CStrings errors;
        const std::size_t used = Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&c, &errors] {
            CCollectionBench bench;
            Tests::WriteFileBytes(bench.folder.Join("a.xml"), c.included);
            // The pre-parse meets the file including itself; the items' parses
            // each read it afresh.
            bench.Parse(c.model, c.preParse);
            errors = bench.Errors();
        });
        RecordProperty(std::string("stack used by ") + c.what, static_cast<int>(used));
        CStrings nesting;
        std::copy_if(errors.begin(), errors.end(), std::back_inserter(nesting),
                     [](const std::string& error) { return error.find(" levels deep") != std::string::npos; });
        EXPECT_EQ(nesting, c.where != nullptr ? CStrings{NestingBoundError(c.where)} : CStrings{});
    }
}

// The same in the editor: skins nested past the bound open on a thread with
// the stack a host gives, shown and closed there, with one alert saying where
// the bound was met.
TEST(SkinCollectionBounds, SkinsNestedPastTheBoundFitTheStackOfAHostThread)
{
    struct SCase
    {
        const char* what;
        std::string skin;
        /// Null: the skin is within the bound.
        const char* where;
    };
    const SCase cases[] = {
        {"a chain of 1005 templates, each played inside the one before",
         "<SKIN>\n" + TemplateChain(1005, "<ROW/>") + "</SKIN>", nullptr},
        {"a chain of 1005 templates, each in a cell of the one before",
         "<SKIN>\n" + TemplateChain(1005, "<ROW/>", "<ROW>", "</ROW>") + "</SKIN>", "skin.xml, line 2"},
        {"10000 nested cells", "<SKIN>\n" + Nested(10000, "<ROW>", R"(<TEXT value="deep"/>)", "</ROW>") + "</SKIN>",
         "skin.xml, line 2"},
        {"500 nested cells, within the bound",
         "<SKIN>\n" + Nested(500, "<ROW>", R"(<TEXT value="deep"/>)", "</ROW>") + "</SKIN>", nullptr},
        {"nested collections",
         "<SKIN>\n" + Nested(100, R"(<COLLECTION id="" count="1"><ROW>)", "", "</ROW></COLLECTION>") + "</SKIN>",
         "skin.xml, line 2"},
        {"400 nested collections the pre-parse plays",
         "<SKIN>\n" + Nested(400, R"(<COLLECTION count="1">)", "", "</COLLECTION>") + "</SKIN>", "skin.xml, line 2"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string shown;
        const std::size_t used = Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&c, &shown] {
            TakeAlertTexts();
            Testing::CSkinWindowBench bench;
            bench.window->SetShowParsingReport(true);
            bench.Open(c.skin);
            bench.host.Window().Display();
            for (const std::string& alert : TakeAlertTexts())
                shown += alert + "\n";
        });
        RecordProperty(std::string("stack used by ") + c.what, static_cast<int>(used));
        EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, " levels deep"), c.where != nullptr ? 1 : 0) << shown;
        if (c.where != nullptr)
        {
            EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, NestingBoundError(c.where)), 1) << shown;
        }
    }
}

// A template that plays itself runs 256 times, and the 257th is refused with
// a warning, which fails the skin; a recursion that a REPEAT ends runs as deep
// as that. Neither is cut short by the nesting bound on a host thread's stack,
// as templates and repetitions played inside a template's playback take none
// of it.
TEST(SkinCollectionBounds, ATemplateThatPlaysItselfRuns256TimesOnTheStackOfAHostThread)
{
    const std::string recursion =
        R"(<TEMPLATE id="T"><PARAM id="p$n$"/><VARIABLE id="n" formula="$n$+1"/><T/></TEMPLATE>)"
        R"(<VARIABLE id="n" value="0"/><T/>)";
    const auto repeated = [](int depth) {
        return R"(<TEMPLATE id="T"><VARIABLE id="c" formula="$c$-1" override="true"/><ROW><PARAM id="p$c$"/>)"
               R"x(</ROW><REPEAT count="min($c$,1)"><T/></REPEAT></TEMPLATE><VARIABLE id="c" value=")x" +
               std::to_string(depth) + R"("/><T/>)";
    };
    struct SCase
    {
        const char* what;
        std::string skin;
        bool loads;
    };
    const SCase cases[] = {
        {"the template alone", "<SKIN>" + recursion + "</SKIN>", false},
        {"the template inside cells", "<SKIN><ROW><COLUMN>" + recursion + "</COLUMN></ROW></SKIN>", false},
        {"256 levels ended by a REPEAT", "<SKIN><ROW><COLUMN>" + repeated(256) + "</COLUMN></ROW></SKIN>", true},
        {"257 levels ended by a REPEAT", "<SKIN><ROW><COLUMN>" + repeated(257) + "</COLUMN></ROW></SKIN>", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool loaded = !c.loads;
        std::string shown;
        const std::size_t used = Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&c, &loaded, &shown] {
            TakeAlertTexts();
            Testing::CSkinWindowBench bench;
            bench.window->SetShowParsingReport(true);
            bench.window->SetShowWarnings(true);
            loaded = bench.Open(c.skin);
            bench.host.Window().Display();
            for (const std::string& alert : TakeAlertTexts())
                shown += alert + "\n";
        });
        RecordProperty(std::string("stack used by ") + c.what, static_cast<int>(used));
        EXPECT_EQ(loaded, c.loads);
        if (c.loads)
        {
            EXPECT_EQ(shown, "") << shown;
            continue;
        }
        EXPECT_EQ(shown.find("Skin Parsing Error|There were errors while parsing the skin:\n"
                             "- error: Fatal error: skin parsing failed\n"),
                  0u)
            << shown;
        EXPECT_EQ(Orvex::Tests::CountOccurrences(shown, "- error: "), 1) << shown;
        EXPECT_EQ(
            Orvex::Tests::CountOccurrences(
                shown, "- warning: Recursion detected: 'T has been recursively instantiated more than 256 times."),
            1)
            << shown;
    }
}

/// `depth` collections of one item each, nested in each other: the first is
/// "c", the others "<item>.c"; each item holds `content` before the next
/// collection, its "$item$" references naming the item and "#level#" its
/// level, `open` and `close` standing around each body. Each level names its
/// items apart, as an inner body's references to the outer item are expanded
/// first.
std::string NestedItems(int depth, const std::string& open, const std::string& content, const std::string& close)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
    {
        const std::string item = "i" + std::to_string(level);
        std::string own = content;
        for (std::size_t at = own.find("$item$"); at != std::string::npos; at = own.find("$item$", at))
            own.replace(at, 6, "$" + item + "$");
        for (std::size_t at = own.find("#level#"); at != std::string::npos; at = own.find("#level#", at))
            own.replace(at, 7, std::to_string(level));
        const std::string id = level == 0 ? "c" : "$i" + std::to_string(level - 1) + "$.c";
        text += "<COLLECTION id=\"" + id + "\" item_name=\"" + item + "\" count=\"1\">" + open + own;
    }
    for (int level = 0; level < depth; ++level)
        text += close + "</COLLECTION>";
    return text;
}

/// The identifier of the item `depth` levels down a `NestedItems` chain.
std::string DeepestItem(int depth)
{
    std::string item = "c[0]";
    for (int level = 1; level < depth; ++level)
        item += ".c[0]";
    return item;
}

// The items of collections nested in each other cost what their input says:
// each body is recorded once, however deep the items that play it, also when
// the bodies define elements or templates their own items use, or a template
// plays the collections. From 8 to 16 levels the heap a parse holds at its
// peak grows by about twice what it grows from 4 to 8; recording each body
// again for every item above it would make it grow by four times as much.
// The deepest item is still built, as its body is written.
TEST(SkinCollectionBounds, NestedCollectionsCostMemoryInProportionToTheirInput)
{
    if (!Tests::CHeapPeak::IsCounting())
        GTEST_SKIP() << "the heap is counted in the sanitized build only";
    struct SCase
    {
        const char* what;
        /// The peak heap of building `depth` levels, which checks the deepest.
        std::function<std::uint64_t(int depth)> peakOf;
    };
    const std::string params =
        R"(<PARAM id="$item$.p0" persistent="true"/><PARAM id="$item$.p1" persistent="true"/>)"
        R"(<PARAM id="$item$.p2" persistent="true"/><PARAM id="$item$.p3" persistent="true"/>)";
    // The model `NestedItems` builds from `content` around `open` and `close`.
    const auto modelPeak = [](const std::string& open, const std::string& content, const std::string& close) {
        return [open, content, close](int depth) {
            CCollectionBench bench;
            const std::string model = "<MODEL>" + open + NestedItems(depth, "", content, "") + close + "</MODEL>";
            Tests::CHeapPeak peak;
            EXPECT_TRUE(bench.Parse(model));
            EXPECT_NE(bench.Find<DataModel::ParamObject>(DeepestItem(depth) + ".p3"), nullptr) << depth;
            EXPECT_EQ(bench.Errors(), CStrings{}) << depth;
            return peak.GetPeakBytes();
        };
    };
    const std::string defined = R"(<DEFINE><P#level# base_type="PARAM" persistent="true"/></DEFINE>)"
                                R"(<P#level# id="$item$.p0"/><P#level# id="$item$.p1"/><P#level# id="$item$.p2"/>)"
                                R"(<P#level# id="$item$.p3"/>)";
    const std::string templated = R"(<TEMPLATE id="T#level#"><PARAM id="$i$.p$n$" persistent="true"/></TEMPLATE>)"
                                  R"(<T#level# i="$item$" n="0"/><T#level# i="$item$" n="1"/>)"
                                  R"(<T#level# i="$item$" n="2"/><T#level# i="$item$" n="3"/>)";
    const SCase cases[] = {
        {"a model", modelPeak("", params, "")},
        {"a model whose bodies define their elements", modelPeak("", defined, "")},
        {"a model whose bodies define templates", modelPeak("", templated, "")},
        {"a model whose collections a template plays",
         modelPeak(R"(<TEMPLATE id="ALL">)", params, R"(</TEMPLATE><ALL/>)")},
        {"a skin",
         [&params](int depth) {
             Testing::CSkinWindowBench bench;
             const std::string skin =
                 "<SKIN>" + NestedItems(depth, "<ROW>", params + "<ROW/><ROW/>", "</ROW>") + "</SKIN>";
             Tests::CHeapPeak peak;
             EXPECT_TRUE(bench.Open(skin));
             EXPECT_NE(bench.Find<DataModel::ParamObject>((DeepestItem(depth) + ".p3").c_str()), nullptr) << depth;
             return peak.GetPeakBytes();
         }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // What is made once for all parses is made first.
        c.peakOf(1);
        const std::uint64_t peaks[] = {c.peakOf(4), c.peakOf(8), c.peakOf(16)};
        RecordProperty(std::string("peak heap of ") + c.what + " at 4, 8 and 16 levels",
                       std::to_string(peaks[0]) + " " + std::to_string(peaks[1]) + " " + std::to_string(peaks[2]));
        ASSERT_LT(peaks[0], peaks[1]);
        ASSERT_LT(peaks[1], peaks[2]);
        EXPECT_LE(peaks[2] - peaks[1], (peaks[1] - peaks[0]) * 5 / 2);
    }
}

// A body inside an item's body is expanded as it reads where it is written:
// the outer item's references first, then the variables its parse set (a
// variable may name the inner item), then the inner item's own, each level
// of a deeper chain in turn; the outer item wins a name both use.
TEST(SkinCollectionBounds, NestedBodiesExpandTheOuterItemsReferencesFirst)
{
    struct SCase
    {
        const char* what;
        std::string body;
        CStrings ids;
    };
    const std::string half(40000, 'x');
    const SCase cases[] = {
        {"items named apart",
         R"(<COLLECTION id="a" count="2"><COLLECTION id="$item_id$.b" item_name="j" count="2">)"
         R"(<PARAM id="$j$/$item_id$.p"/></COLLECTION></COLLECTION>)",
         {"a[0].b[0]/a[0].p", "a[0].b[1]/a[0].p", "a[1].b[0]/a[1].p", "a[1].b[1]/a[1].p"}},
        {"one item name for both",
         R"(<COLLECTION id="a" count="2"><COLLECTION id="$item_id$.b" count="1">)"
         R"(<PARAM id="$item_id$.p"/></COLLECTION></COLLECTION>)",
         {"a[0].p", "a[1].p"}},
        {"variables of the outer item",
         R"(<COLLECTION id="a" count="2"><VARIABLE id="v" value="$item_id$-v"/><VARIABLE id="w" value="$k$"/>)"
         R"(<COLLECTION id="$v$.b" item_name="k" count="1"><PARAM id="$v$/$w$.p"/></COLLECTION></COLLECTION>)",
         {"a[0]-v/a[0]-v.b[0].p", "a[1]-v/a[1]-v.b[0].p"}},
        {"three levels",
         R"(<COLLECTION id="a" count="2" item_name="x"><COLLECTION id="$x$.b" count="2" item_name="y">)"
         R"(<COLLECTION id="$y$.c" count="1" item_name="z"><PARAM id="$z$/$y$/$x$.p"/></COLLECTION>)"
         R"(</COLLECTION></COLLECTION>)",
         {"a[0].b[0].c[0]/a[0].b[0]/a[0].p", "a[0].b[1].c[0]/a[0].b[1]/a[0].p", "a[1].b[0].c[0]/a[1].b[0]/a[1].p",
          "a[1].b[1].c[0]/a[1].b[1]/a[1].p"}},
        {"a definition the outer item makes too",
         R"(<COLLECTION id="a" count="1"><DEFINE><P base_type="PARAM"/></DEFINE>)"
         R"(<COLLECTION id="$item_id$.b" item_name="j" count="1"><DEFINE><P base_type="PARAM"/></DEFINE>)"
         R"(<P id="$j$.p"/></COLLECTION></COLLECTION>)",
         {"a[0].b[0].p"}},
        {"a template in the outer item",
         R"(<COLLECTION id="a" count="1"><TEMPLATE id="T"><PARAM id="$n$.p"/></TEMPLATE>)"
         R"(<COLLECTION id="$item_id$.b" item_name="j" count="1"><T n="$j$"/></COLLECTION></COLLECTION>)",
         {"a[0].b[0].p"}},
        // The outer item's parse refused what it made too long; the
        // children of a refused element are read into the element around it.
        {"values the outer item makes too long",
         R"(<COLLECTION id="a" count="1"><VARIABLE id="half" value=")" + half +
             R"("/><COLLECTION id="$item_id$.b" item_name="j" count="1"><PARAM id="$j$.long.p" name="$half$$half$"/>)"
             R"(<X name="$half$$half$"><PARAM id="$j$.kid.p"/></X></COLLECTION></COLLECTION>)",
         {"a[0].b[0].kid.p"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCollectionBench bench;
        ASSERT_TRUE(bench.Parse("<MODEL>" + c.body + "</MODEL>", false));
        CStrings ids;
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
            bench.model.GetAllObjects().NewIdsIterator());
        for (names->Begin(); !names->IsEnd(); names->Next())
        {
            // The parameters of the innermost bodies.
            const std::string id = names->GetValue();
            if (id.size() > 2 && id.compare(id.size() - 2, 2, ".p") == 0)
                ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(bench.Errors(), CStrings{});
    }
}

} // namespace
} // namespace Orvex::SkinEngine
