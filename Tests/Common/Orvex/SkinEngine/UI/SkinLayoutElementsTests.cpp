// The layout-cell elements and the handler's stacks, driven element by
// element on a handler whose state puts everything into a root cell of the
// test's own.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/UI/GUISkinData.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CAttributePairs;
using Testing::CHandlerBench;
using Testing::COpen;
using Testing::Open;

void Close(CHandlerBench& bench)
{
    bench.handler.CloseElement();
}

Layout::CGroupLayoutCell& Group(CHandlerBench& bench)
{
    return dynamic_cast<Layout::CGroupLayoutCell&>(*bench.handler.GetCurrentCell());
}

TEST(SkinLayoutElements, OrientationComesFromTheElementOrLayoutType)
{
    struct SCase
    {
        COpen open;
        const char* layoutType;
        Layout::ELayoutType orientation;
    };
    for (const SCase& cellCase : {SCase{&CSkinUIElementsHandler::OpenRow, nullptr, Layout::HorizontalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenColumn, nullptr, Layout::VerticalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenLayerStack, nullptr, Layout::StackLayout},
                                  SCase{&CSkinUIElementsHandler::OpenCell, nullptr, Layout::VerticalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenCell, "column", Layout::VerticalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenCell, "Row", Layout::VerticalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenCell, "row", Layout::HorizontalLayout},
                                  SCase{&CSkinUIElementsHandler::OpenCell, "layer_stack", Layout::StackLayout}})
    {
        CHandlerBench bench;
        if (cellCase.layoutType != nullptr)
            ASSERT_TRUE(Open(bench, cellCase.open, {{"layout_type", cellCase.layoutType}}));
        else
            ASSERT_TRUE(Open(bench, cellCase.open));
        EXPECT_EQ(Group(bench).GetOrientation(), cellCase.orientation)
            << (cellCase.layoutType != nullptr ? cellCase.layoutType : "-");
        EXPECT_NE(&Group(bench), &bench.root);
        Close(bench);
        EXPECT_EQ(bench.handler.GetCurrentCell(), &bench.root);
    }
}

TEST(SkinLayoutElements, SizesMarginsAndSpacingOfAGroup)
{
    struct SCase
    {
        CAttributePairs attributes;
        bool autoWidth;
        bool autoHeight;
        Core::C2DSize size;
    };
    for (const SCase& cellCase :
         {SCase{{{"width", "200"}}, false, true, {200, 0}}, SCase{{{"height", "30"}}, true, false, {0, 30}},
          SCase{{{"width", "50%"}}, true, true, {0, 0}},
          SCase{{{"width", "-5"}, {"height", "-1"}}, false, true, {0, 0}},
          SCase{{{"width", "99999"}, {"height", "x"}}, false, true, {16384, 0}},
          SCase{{{"width", "10"}, {"height", "10"}, {"margin", "4"}, {"v_margin", "0"}}, false, false, {10, 10}}})
    {
        CHandlerBench bench;
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow, cellCase.attributes));
        Layout::CGroupLayoutCell& row = Group(bench);
        EXPECT_EQ(row.GetAutoWidth(), cellCase.autoWidth);
        EXPECT_EQ(row.GetAutoHeight(), cellCase.autoHeight);
        row.ComputeSize();
        EXPECT_EQ(row.GetSize(), cellCase.size);
    }
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenColumn, {{"margin", "4"}, {"v_margin", "0"}}));
    EXPECT_EQ(Group(bench).GetHMargin(), 4);
    EXPECT_EQ(Group(bench).GetVMargin(), 0);
    Close(bench);
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenColumn, {{"spacing", "6"}}));
    EXPECT_EQ(Group(bench).GetSpacing(), 6);
}

/// A 10 × 10 row inside the open cell; its cell.
Layout::ILayoutCell* AddBox(CHandlerBench& bench)
{
    Open(bench, &CSkinUIElementsHandler::OpenRow, {{"width", "10"}, {"height", "10"}});
    Layout::ILayoutCell* box = bench.handler.GetCurrentCell();
    Close(bench);
    return box;
}

TEST(SkinLayoutElements, TableSpacingDefaultsToSpacing)
{
    struct SCase
    {
        CAttributePairs attributes;
        Core::C2DSize size;
    };
    for (const SCase& tableCase : {SCase{{{"spacing", "4"}, {"v_spacing", "0"}}, {24, 20}},
                                   SCase{{{"spacing", "4"}, {"h_spacing", "-1"}}, {24, 24}},
                                   SCase{{{"h_spacing", "2"}, {"v_spacing", "3"}, {"margin", "1"}}, {24, 25}}})
    {
        CHandlerBench bench;
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTable, tableCase.attributes));
        Layout::IGroupLayoutCell* table = bench.handler.GetCurrentCell();
        EXPECT_EQ(table, bench.handler.GetCurrentTable());
        for (int rows = 0; rows < 2; ++rows)
        {
            ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow));
            AddBox(bench);
            AddBox(bench);
            Close(bench);
        }
        Close(bench);
        EXPECT_EQ(bench.handler.GetCurrentTable(), nullptr);
        table->ComputeSize();
        EXPECT_EQ(table->GetSize(), tableCase.size);
    }
}

TEST(SkinLayoutElements, TableRowHeights)
{
    struct SCase
    {
        const char* height;
        /// The height of a table with this row and a row 10 high, each
        /// holding a 10 × 10 box.
        int tableHeight;
    };
    // A relative row takes its share of a table's fixed height only: it
    // measures nothing of its own.
    for (const SCase& rowCase :
         {SCase{"25%", 10}, SCase{"25", 35}, SCase{"auto", 20}, SCase{"", 20}, SCase{"25%x", 35}, SCase{"-4", 10}})
    {
        CHandlerBench bench;
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTable));
        Layout::IGroupLayoutCell* table = bench.handler.GetCurrentCell();
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow, {{"height", rowCase.height}}));
        AddBox(bench);
        Close(bench);
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow, {{"height", "10"}}));
        AddBox(bench);
        Close(bench);
        Close(bench);
        table->ComputeSize();
        EXPECT_EQ(table->GetSize().height, rowCase.tableHeight) << rowCase.height;
    }
}

TEST(SkinLayoutElements, ATableRowNeedsATable)
{
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow, {{"text_color", "#FF0000"}}));
    Layout::IGroupLayoutCell* row = bench.handler.GetCurrentCell();
    EXPECT_FALSE(Open(bench, &CSkinUIElementsHandler::OpenTableRow, {{"text_color", "#00FF00"}}));
    EXPECT_EQ(Testing::LogLines(bench.log),
              std::vector<std::string>{"E Cannot TABLE_ROW element outside a TABLE element."});
    EXPECT_EQ(bench.handler.GetCurrentTextColor().green, 255);
    Close(bench);
    // Only what the row pushed itself went.
    EXPECT_EQ(bench.handler.GetCurrentCell(), row);
    EXPECT_EQ(bench.handler.GetCurrentTextColor().red, 255);
    Close(bench);
    EXPECT_EQ(bench.handler.GetCurrentTextColor().red, 0);
}

TEST(SkinLayoutElements, TheTableStackDecidesWhereRowsGo)
{
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTable));
    Layout::CTableLayoutCell* table = bench.handler.GetCurrentTable();
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow));
    Layout::ITableLayoutRow* first = table->GetCurrentRow();
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow));
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow));
    EXPECT_NE(table->GetCurrentRow(), first);
    EXPECT_NE(table->GetCurrentRow(), nullptr);
}

TEST(SkinLayoutElements, ACellBeforeTheFirstTableRowGoesWithTheSkin)
{
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTable));
    // The table takes no cell before it has a row; the skin still owns it.
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow, {{"width", "10"}, {"height", "10"}}));
    Close(bench);
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenTableRow));
    AddBox(bench);
    Close(bench);
    Close(bench);
}

TEST(SkinLayoutElements, ClosesPopOnlyWhatTheirOwnOpenPushed)
{
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow, {{"text_color", "#0000FF"}}));
    Layout::IGroupLayoutCell* row = bench.handler.GetCurrentCell();
    // An element whose open pushed nothing (it failed before it could).
    bench.handler.BeginElement();
    Close(bench);
    EXPECT_EQ(bench.handler.GetCurrentCell(), row);
    EXPECT_EQ(bench.handler.GetCurrentTextColor().blue, 255);
    Close(bench);
    EXPECT_EQ(bench.handler.GetCurrentCell(), &bench.root);
    // More closes than opens leave the stacks empty.
    Close(bench);
    Close(bench);
    EXPECT_EQ(bench.handler.GetCurrentCell(), &bench.root);
}

/// A connectable that remembers what it was connected to.
class CParamTarget : public virtual Core::TIConnect<DataModel::ParamObject>
{
public:
    void Connect(DataModel::ParamObject& source) override { connected = &source; }
    DataModel::ParamObject* connected = nullptr;
};

TEST(SkinUIElementsHandler, BindingWaitsForTheModelAndNeedsAnIdentifier)
{
    CParamTarget bound;
    CParamTarget withoutId;
    CHandlerBench bench;
    CSkinModel& model = bench.skin.GetModel();
    auto* gain = new DataModel::Objects::CCaptureParam();
    ASSERT_TRUE(model.AddParam("gain", gain, 1, true));
    Containers::CNamedAttributes attributes;
    attributes.SetValue("x_param_id", "gain");
    bench.handler.BindParam(bound, attributes, "x_");
    bench.handler.BindParam(withoutId, attributes, "");
    EXPECT_EQ(bound.connected, nullptr);

    EXPECT_TRUE(bench.handler.BuildWidgets());
    EXPECT_EQ(bound.connected, gain);
    EXPECT_EQ(withoutId.connected, nullptr);
    EXPECT_EQ(Testing::LogLines(bench.log).back(), "I Building widgets...");

    // Torn down, the bound target goes back to the placeholder.
    bench.skin.Disconnect();
    EXPECT_EQ(bound.connected, &model.GetPlaceholderParam());
    EXPECT_EQ(withoutId.connected, nullptr);
}

TEST(SkinUIElementsHandler, AnUnknownIdentifierFailsTheBuild)
{
    CParamTarget target;
    CHandlerBench bench;
    Containers::CNamedAttributes attributes;
    attributes.SetValue("param_id", "nope");
    bench.handler.BindParam(target, attributes, "");
    EXPECT_FALSE(bench.handler.BuildWidgets());
    EXPECT_EQ(target.connected, nullptr);
    const std::vector<std::string> lines = Testing::LogLines(bench.log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E nope: Unknown identifier (object does not exist)."),
              lines.end());
}

TEST(SkinUIElementsHandler, AnItemHandlerGoesOnWhereTheParseStands)
{
    CHandlerBench bench;
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenRow, {{"text_color", "#00FF00"}}));
    AddBox(bench);
    const CSkinUIElementsHandler::CHandlerState state = bench.handler.CaptureHandlerState();
    EXPECT_EQ(state.cell, bench.handler.GetCurrentCell());
    EXPECT_NE(state.currentCell, nullptr);
    EXPECT_EQ(state.defaultTextColor.green, 255);

    bench.skin.SetRefreshPriority(2);
    CGUISkinData itemSkin(nullptr, nullptr, &bench.log);
    CSkinUIElementsHandler item(&bench.log, &bench.parser, &itemSkin, &GUI::CResourcesManager::GetInstance(),
                                &bench.skin);
    item.SetHandlerState(state);
    item.SetOpenList(&bench.handler);
    Containers::CNamedAttributes none;
    EXPECT_TRUE(item.OpenItemModel(none));
    EXPECT_EQ(itemSkin.GetRefreshPriority(), 2);
    EXPECT_EQ(item.GetCurrentCell(), state.cell);
    EXPECT_EQ(item.GetCurrentTextColor().green, 255);
    // What the item queues opens with the enclosing skin.
    GUI::Testing::CTestWindow host;
    CSkinUIElementsHandler::CHandlerState withParent = item.GetHandlerState();
    withParent.rootNativeParent = &host.Content();
    item.SetHandlerState(withParent);
    GUI::Testing::CTestWidget widget;
    item.RegisterOpenCommand(&widget);
    bench.handler.BuildWidgets();
    EXPECT_TRUE(widget.IsOpen());
    widget.Close();
}

TEST(SkinUIElementsHandler, NativeWidgetsAreCreatedWhenTheWidgetsAreBuilt)
{
    CHandlerBench bench;
    GUI::Testing::CTestWindow host;
    CSkinUIElementsHandler::CHandlerState state = bench.handler.GetHandlerState();
    state.rootNativeParent = &host.Content();
    bench.handler.SetHandlerState(state);
    GUI::Testing::CTestWidget first;
    GUI::Testing::CTestWidget second;
    GUI::Testing::CTestWidget dropped;
    // The first widget's element: its widget is the parent of what is inside
    // and, once closed, the sibling the next widget is placed above.
    bench.handler.BeginElement();
    bench.handler.RegisterOpenCommand(&first);
    bench.handler.PushWidgetParents({&first, nullptr});
    Close(bench);
    bench.handler.RegisterOpenCommand(&second);
    bench.handler.RegisterOpenCommand(&dropped);
    bench.handler.RemoveOpenCommand(&dropped);
    EXPECT_FALSE(first.IsOpen());

    bench.handler.BuildWidgets();
    EXPECT_TRUE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_FALSE(dropped.IsOpen());
    first.Close();
    second.Close();
}

} // namespace
} // namespace Orvex::SkinEngine
