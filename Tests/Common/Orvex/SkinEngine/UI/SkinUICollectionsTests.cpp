// COLLECTION and FOREACH among a skin's widgets: items built into a headless
// skin window, followed through the model objects of their fragments and the
// height the skin's column of 10-pixel rows lays out to.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Collection.h"
#include "Orvex/GUI/Core/WidgetIterator.h"
#include "Orvex/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/RunLoops/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CSkinWindowBench;

std::vector<std::string> TakeAlertTexts()
{
    std::vector<std::string> alerts;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        alerts.push_back(alert.messageText + "|" + alert.informativeText);
    return alerts;
}

int Height(CSkinWindowBench& bench)
{
    return static_cast<int>(bench.window->GetSize().height);
}

int Count(CSkinWindowBench& bench, const char* id)
{
    auto* collection = bench.Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
}

/// The native widgets inside `widget`, at any depth.
int NativeWidgets(GUI::IWidget& widget)
{
    int count = 0;
    GUI::CWidgetIterator children(widget);
    for (children.First(); !children.IsEnd(); children.Next())
        count += 1 + NativeWidgets(children.Get());
    return count;
}

void Write(CSkinWindowBench& bench, const char* id, float value)
{
    auto* param = bench.Find<DataModel::ParamObject>(id);
    ASSERT_NE(param, nullptr) << id;
    param->SetValue(value);
}

TEST(SkinUICollections, ACountBuildsItemsNamedByIndexOneAfterTheOther)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN>
        <COLLECTION id="rows" count="3"><ROW width="10" height="10"/><PARAM id="$item_id$.x" max="1" default="0.5"/>
        </COLLECTION><ROW width="20" height="5"/></COLUMN>
        <PARAM id="t" max="1"/><PARAM_LINK from="rows[0].x" to="t"/><PARAM_LINK from="rows[1].x" to="t"/>
        <PARAM_LINK from="rows[2].x" to="t"/></SKIN>)"));
    EXPECT_EQ(Count(bench, "rows"), 3);
    for (const char* id : {"rows[0].x", "rows[1].x", "rows[2].x"})
        EXPECT_EQ(bench.Value(id), 0.5f) << id;
    EXPECT_EQ(Height(bench), 35);
}

TEST(SkinUICollections, ItemsShowOneUnderTheOtherInTheirColumn)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(
        bench.Open(R"(<SKIN background_color="#FFFFFF" text_color="#000000"><COLUMN h_margin="4" v_margin="4">
        <COLLECTION id="rows" count="3"><TEXT value="$item_id$"/></COLLECTION></COLUMN></SKIN>)"));
    Testing::ExpectLooksAsBefore(bench.host, "collection_rows");
}

TEST(SkinUICollections, WritingTheCountGrowsAndShrinksTheWidgetsWithinItsRange)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN>
        <COLLECTION id="rows" count="2" min_count="-5" max_count="4"><ROW width="10" height="10"/></COLLECTION>
        </COLUMN><EXPOSED_OBJECTS object_ids="rows.count"/></SKIN>)"));
    EXPECT_EQ(Height(bench), 20);
    struct SCase
    {
        float written;
        int count;
    };
    for (const SCase& countCase : {SCase{1, 1}, SCase{4, 4}, SCase{9, 4}, SCase{-2, 0}, SCase{3, 3}})
    {
        Write(bench, "rows.count", countCase.written);
        EXPECT_EQ(Count(bench, "rows"), countCase.count) << countCase.written;
        EXPECT_EQ(Height(bench), 10 * countCase.count) << countCase.written;
    }
}

TEST(SkinUICollections, ItemsOpenTheirNativeWidgetsWithTheSkinOrOnTheirOwn)
{
    CSkinWindowBench bench;
    // The link writes 1 into the count after the three items were made and
    // before the skin's widgets are: items 1 and 2 never open theirs.
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN><COLLECTION id="rows" count="3">
        <TEXT_EDIT_BOX width="10" height="10"/></COLLECTION></COLUMN>
        <PARAM id="n" max="5" default="1"/><PARAM_LINK from="n" to="rows.count"/></SKIN>)"));
    EXPECT_EQ(Count(bench, "rows"), 1);
    EXPECT_EQ(Height(bench), 10);
    // The skin's own adapter and the box of item 0.
    EXPECT_EQ(NativeWidgets(*bench.window), 2);
    Write(bench, "n", 3);
    EXPECT_EQ(NativeWidgets(*bench.window), 4);
    EXPECT_EQ(Height(bench), 30);
    Write(bench, "n", 2);
    EXPECT_EQ(Height(bench), 20);
}

TEST(SkinUICollections, ForEachFollowsItsSmallestSourceAndNamesTheirItems)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN>
        <COLLECTION id="bands" count="4"/><COLLECTION id="b" count="2"/>
        <COLUMN><FOREACH id="rows" collection_id="bands;b"><ROW width="10" height="10"/>
        <PARAM id="$bands_item_id$.y" max="1" default="0.25"/></FOREACH></COLUMN>
        <EXPOSED_OBJECTS object_ids="bands.count;b.count;bands[1].y;bands[2].y"/></SKIN>)"));
    EXPECT_EQ(Count(bench, "rows"), 2);
    EXPECT_EQ(Height(bench), 20);
    EXPECT_EQ(bench.Value("bands[1].y"), 0.25f);
    Write(bench, "b.count", 5);
    EXPECT_EQ(Count(bench, "rows"), 4);
    EXPECT_EQ(Height(bench), 40);
    EXPECT_EQ(bench.Value("bands[2].y"), 0.25f);
    Write(bench, "bands.count", 1);
    EXPECT_EQ(Count(bench, "rows"), 1);
    EXPECT_EQ(Height(bench), 10);
}

TEST(SkinUICollections, AMissingIdentifierFailsTheSkin)
{
    struct SCase
    {
        const char* element;
        const char* message;
    };
    for (const SCase& idCase :
         {SCase{R"(<COLLECTION count="2">)", "Cannot create collection, id field is empty."},
          SCase{R"(<FOREACH id="f">)", "Cannot create \"foreach\" collection, collection_id field is empty."}})
    {
        CSkinWindowBench bench;
        bench.window->SetShowParsingReport(true);
        TakeAlertTexts();
        const std::string close = idCase.element[1] == 'C' ? "</COLLECTION>" : "</FOREACH>";
        EXPECT_FALSE(bench.Open(std::string("<SKIN><COLUMN>") + idCase.element + R"(<ROW width="10" height="10"/>)" +
                                close + "</COLUMN></SKIN>"));
        const std::vector<std::string> alerts = TakeAlertTexts();
        ASSERT_EQ(alerts.size(), 1u) << idCase.element;
        EXPECT_NE(alerts[0].find(idCase.message), std::string::npos) << alerts[0];
    }
}

TEST(SkinUICollections, TheErrorsOfACollectionsItemsShowInOneReport)
{
    CSkinWindowBench bench;
    TakeAlertTexts();
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN>
        <COLLECTION id="rows" count="3" max_count="5"><ROW width="10" height="10"/><TABLE_ROW/></COLLECTION>
        </COLUMN><EXPOSED_OBJECTS object_ids="rows.count"/></SKIN>)"));
    const auto errors = [](const std::string& alert) {
        int count = 0;
        for (std::size_t at = alert.find("TABLE_ROW"); at != std::string::npos; at = alert.find("TABLE_ROW", at + 1))
            ++count;
        return count;
    };
    // Every item meets the same fault: it is said once.
    std::vector<std::string> alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(errors(alerts[0]), 1) << alerts[0];
    EXPECT_EQ(alerts[0].rfind("Skin Parsing Error|", 0), 0u) << alerts[0];
    Write(bench, "rows.count", 5);
    alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(errors(alerts[0]), 1) << alerts[0];
    EXPECT_EQ(Height(bench), 50);
}

TEST(SkinUICollections, NestedCountsFromAFileStopAtTheItemBudget)
{
    CSkinWindowBench bench;
    TakeAlertTexts();
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLUMN><COLLECTION id="c" count="40" item_name="outer">
        <COLLECTION id="$outer$.d" count="40"><ROW width="1" height="1"/></COLLECTION></COLLECTION></COLUMN></SKIN>)"));
    // 24 outer items of 41 items each; from the outer item 24 on, the 40
    // places left cannot hold 40 inner items besides it, which are refused
    // whole.
    EXPECT_EQ(Height(bench), 24 * 40);
    const std::vector<std::string> alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Too many collection items: no more are built."), std::string::npos) << alerts[0];
}

// A count switched off and on again, as a button or a host's automation does
// it, as often as the items the collections may hold at once and more: each
// item taken away is gone at the next turn of the run loop, with its place,
// without waiting for the window's paced updates (the clock stands still
// here), so the items never run out.
TEST(SkinUICollections, ItemsTakenAwayAreGoneOnceTheEventHasRunItsCourse)
{
    struct CStillClock
    {
        CStillClock() { Platform::RunLoops::UseTestClock(1000.0); }
        ~CStillClock() { Platform::RunLoops::UseSystemClock(); }
    } stillClock;
    CSkinWindowBench bench;
    TakeAlertTexts();
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLLECTION id="rows" count="1" max_count="1">
        <PARAM id="$item_id$.p" max="10" default="3"/></COLLECTION><PARAM_TEXT param_id="rows[0].p"/><PARAM_TEXT param_id="rows.count"/></SKIN>)"));
    for (int cycle = 0; cycle <= CSkinModelCollectionItemFactory::MaxItems; ++cycle)
    {
        Write(bench, "rows.count", 0.0f);
        GUI::Testing::CTestWindow::RunUntilIdle();
        Write(bench, "rows.count", 1.0f);
        GUI::Testing::CTestWindow::RunUntilIdle();
    }
    EXPECT_EQ(Count(bench, "rows"), 1);
    EXPECT_EQ(bench.Value("rows[0].p"), 3.0f);
    EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{});
}

} // namespace
} // namespace Orvex::SkinEngine
