// What the skin data keeps for its skin and gives back when the skin goes.
#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/UI/GUISkinData.h"
#include "Orvex/SkinEngine/UI/SkinWidgetOpenList.h"
#include "Support/Core/CountingListener.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::SkinEngine {
namespace {

// The skin sums up the captures recorded with it: it raises one capture event when the first
// control is captured and one release event when the last lets go.
TEST(GUISkinData, IsCapturedWhileAnyRecordedControlIs)
{
    Core::CCapture first;
    Core::CCapture second;
    CGUISkinData skin(nullptr, nullptr, nullptr);
    Tests::CCountingListener captured;
    Tests::CCountingListener released;
    skin.GetCaptureEventProvider().AddListener(captured);
    skin.GetReleaseEventProvider().AddListener(released);
    skin.AddCapture(&first);
    skin.AddCapture(&second);

    first.Capture();
    second.Capture();
    EXPECT_TRUE(skin.IsCaptured());
    first.Release();
    EXPECT_TRUE(skin.IsCaptured());
    second.Release();
    EXPECT_FALSE(skin.IsCaptured());
    // Two controls were captured in turn, yet the skin changed state once each way.
    EXPECT_EQ(captured.count, 1);
    EXPECT_EQ(released.count, 1);

    // From here on the skin no longer follows this control, so capturing it leaves the skin free.
    skin.RemoveCapture(&second);
    second.Capture();
    EXPECT_FALSE(skin.IsCaptured());
    // Tearing down also lets go of "first", which is still recorded at this point.
    skin.TearDown();
    first.Capture();
    EXPECT_FALSE(skin.IsCaptured());
    // The listeners are destroyed before the skin, as they were declared after it, so they must be
    // taken out first.
    skin.GetCaptureEventProvider().RemoveListener(&captured);
    skin.GetReleaseEventProvider().RemoveListener(&released);
}

TEST(GUISkinData, TearDownGivesBackCellsRowsAndWidgets)
{
    Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, Layout::VerticalLayout);
    Layout::CTableLayoutCell outerTable(0, 0, 0, 0, 0, 0);
    outerTable.AddRow({});
    // The table's own row, kept to compare with once the skin's row is gone.
    Layout::ITableLayoutRow* outerRow = outerTable.GetCurrentRow();
    CGUISkinData skin(nullptr, nullptr, nullptr);
    auto* cell = new Layout::CGroupLayoutCell(10, 10, 0, 0, 0, Layout::HorizontalLayout);
    // With automatic sizing off the cell keeps its 10 by 10, which the root then takes as its
    // size.
    cell->SetAutoWidth(false);
    cell->SetAutoHeight(false);
    root.AddCell(cell, Layout::CLayoutOptions(), true);
    // The root lays the cell out; the skin notes it so that TearDown can take it out of the root
    // again.
    skin.AddRootCell(cell);
    outerTable.AddRow({});
    skin.AddTableRow(outerTable.GetCurrentRow());
    int resets = 0;
    struct SReset
    {
        void Run() { ++*count; }
        int* count;
    } reset{&resets};
    skin.AddResetCommand(new Core::TCommand<SReset>(&reset, &SReset::Run));

    root.ComputeSize();
    // Shows that the cell counted before, so that the size of 0 below is the work of TearDown.
    EXPECT_EQ(root.GetSize(), Core::C2DSize(10, 10));
    skin.TearDown();
    EXPECT_EQ(resets, 1);
    root.ComputeSize();
    EXPECT_EQ(root.GetSize(), Core::C2DSize(0, 0));
    // The skin's row is gone: the table's own row is the last one again.
    EXPECT_EQ(outerTable.GetCurrentRow(), outerRow);
    // A second TearDown finds nothing left to do: the reset command does not run again.
    skin.TearDown();
    EXPECT_EQ(resets, 1);
}

/// An open list that records what was taken out of it.
class CRecordingOpenList : public virtual ISkinWidgetOpenList
{
public:
    // The command arrives as an owning pointer, so a list that does not keep it has to delete it.
    void AddOpenCommand(GUI::IChildCreate*, Core::ICommand* command) override { delete command; }
    void RemoveOpenCommand(GUI::IChildCreate* element) override { removed.push_back(element); }
    std::vector<GUI::IChildCreate*> removed;
};

TEST(GUISkinData, CancelsThePendingOpensOfItsWidgets)
{
    CGUISkinData skin(nullptr, nullptr, nullptr);
    auto* first = new GUI::Testing::CTestWidget();
    auto* second = new GUI::Testing::CTestWidget();
    skin.AddNativeWidget(first);
    skin.AddNativeWidget(second);
    CRecordingOpenList openList;
    skin.CancelPendingOpens(openList);
    // One removal per widget, in the order in which they were added.
    EXPECT_EQ(openList.removed, (std::vector<GUI::IChildCreate*>{first, second}));
}

} // namespace
} // namespace Orvex::SkinEngine
