#include "Orvex/Layout/GroupLayoutCell.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using namespace Orvex::Layout;

/// A leaf standing in for a widget's cell: it measures to its widget's size
/// and keeps the position it is given.
class CWidgetStandIn : public CLayoutCell
{
public:
    explicit CWidgetStandIn(const C2DSize& size) : m_WidgetSize(size) {}

    void RemoveAllCells() override {}
    void ComputeSize() override { SetSize(m_WidgetSize); }
    void SetPosition(const C2DPoint& position) override { StorePosition(position); }
    void Resize(const C2DSize& size)
    {
        m_WidgetSize = size;
        InvalidateLayout();
    }

private:
    C2DSize m_WidgetSize;
};

constexpr int Rows = 10;
constexpr int KnobsPerRow = 10;

/// A knob panel of 200 widgets, 600 pixels wide: a column of 10 rows across
/// the panel, each of 10 knobs with a label under each knob; every knob and
/// its label sit in a column of their own, and the middle knob of each row
/// stretches to fill the row.
struct SKnobPanel
{
    SKnobPanel() : root(600, 0, 8, 8, 6, VerticalLayout)
    {
        root.SetAutoWidth(false);
        for (int r = 0; r < Rows; ++r)
        {
            auto* row = new CGroupLayoutCell(0, 0, 0, 0, 4, HorizontalLayout);
            CLayoutOptions rowOptions;
            rowOptions.SetRelativeWidth(1.0f);
            root.AddCell(row, rowOptions, true);
            for (int k = 0; k < KnobsPerRow; ++k)
            {
                auto* knob = new CGroupLayoutCell(0, 0, 1, 1, 2, VerticalLayout);
                CLayoutOptions knobOptions;
                knobOptions.SetFlex(k == KnobsPerRow / 2 ? 1.0f : 0.0f);
                row->AddCell(knob, knobOptions, true);
                widgets.push_back(new CWidgetStandIn(C2DSize(32 + k, 32)));
                knob->AddCell(widgets.back(), CLayoutOptions(), true);
                widgets.push_back(new CWidgetStandIn(C2DSize(44, 10)));
                knob->AddCell(widgets.back(), CLayoutOptions(), true);
            }
        }
        root.Update();
        root.SetAutoUpdate(true);
    }

    CGroupLayoutCell root;
    std::vector<CWidgetStandIn*> widgets;
};

/// Building the tree and its first layout, as the skin's builder does.
void LayoutBuildAndUpdate(benchmark::State& state)
{
    for (auto _ : state)
    {
        SKnobPanel panel;
        benchmark::DoNotOptimize(panel.root.GetSize());
    }
}
BENCHMARK(LayoutBuildAndUpdate)->Unit(benchmark::kMicrosecond);

/// A change at the root: every cell is placed again.
void LayoutPlaceAll(benchmark::State& state)
{
    SKnobPanel panel;
    int margin = 8;
    for (auto _ : state)
    {
        margin = margin == 8 ? 9 : 8;
        panel.root.SetHMargin(margin);
        benchmark::DoNotOptimize(panel.root.GetSize());
    }
}
BENCHMARK(LayoutPlaceAll)->Unit(benchmark::kMicrosecond);

/// One knob's widget changes size back and forth. Argument 1: it grows
/// taller, and the change climbs through its column and row to the panel,
/// which lays out every row again. Argument 0: it stays within the room its
/// column already has, and only that column is placed again.
void LayoutOneWidgetResized(benchmark::State& state)
{
    SKnobPanel panel;
    CWidgetStandIn* knob = panel.widgets[2 * (Rows / 2 * KnobsPerRow + 3)];
    const C2DSize sizes[2] = {C2DSize(35, 32), state.range(0) != 0 ? C2DSize(35, 40) : C2DSize(40, 32)};
    int next = 1;
    for (auto _ : state)
    {
        knob->Resize(sizes[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(panel.root.GetSize());
    }
}
BENCHMARK(LayoutOneWidgetResized)->ArgName("climbs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
