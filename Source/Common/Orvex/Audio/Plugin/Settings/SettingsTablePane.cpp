/*
 * Assembles the table of a settings page row by row. Cells go into the row added last, so a
 * derived page calls these methods from top to bottom: MakeColumn, the headers,
 * StartAllParametersRow with its controls, AddSpacerRow, then StartParameterRow with the controls
 * of each parameter. Labels and controls belong to the page, while the cells only place them.
 */
#include "Orvex/Audio/Plugin/Settings/SettingsTablePane.h"

#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

using namespace SettingsPaneLayout;

namespace {

constexpr int HorizontalLineScroll = 5;
constexpr int VerticalLineScroll = 20;
constexpr int TablePaneColumnSpacing = 15;
constexpr int TableColumnSpacing = 10;
constexpr int TableRowSpacing = 5;
constexpr int SpacerRowHeight = 5;

} // namespace

CSettingsTablePane::CSettingsTablePane(Core::TIValue<bool>* useGlobal) : CSettingsPane(useGlobal)
{
    SetHorizontalLineScroll(HorizontalLineScroll);
    SetVerticalLineScroll(VerticalLineScroll);
}

std::unique_ptr<Layout::CGroupLayoutCell> CSettingsTablePane::MakeColumn(Layout::CTableLayoutCell*& table)
{
    std::unique_ptr<Layout::CGroupLayoutCell> column = MakeMainColumn(TablePaneColumnSpacing);
    AddUseGlobalRow(*column, UseGlobalSettingText);
    table = new Layout::CTableLayoutCell(0, 0, 0, 0, TableColumnSpacing, TableRowSpacing);
    column->AddCell(table, Layout::CLayoutOptions(), true);
    // Opens the header row, so that AddHeader has a row to put its cells in.
    table->AddRow(Layout::CTableLayoutCell::SRowDescription());
    return column;
}

// Top alignment keeps a one-line header level with the first line of a two-line header beside it.
void CSettingsTablePane::AddHeader(Layout::CTableLayoutCell& table, const char* text)
{
    AddLightWidget(table, *AddLabel(text, &GetFonts().GetHeaderFont()),
                   Aligned(Core::Align::HCenter, Core::Align::Top));
}

void CSettingsTablePane::AddHeader(Layout::CTableLayoutCell& table, const char* top, const char* bottom,
                                   const Graphics::IFont& bottomFont)
{
    // The group makes both lines count as a single table cell, so the columns stay in step.
    std::unique_ptr<Layout::CGroupLayoutCell> lines = MakeGroup(Layout::VerticalLayout, 0, 0, 0);
    AddLightWidget(*lines, *AddLabel(top, &GetFonts().GetHeaderFont()));
    AddLightWidget(*lines, *AddLabel(bottom, &bottomFont));
    table.AddCell(lines.release(), Aligned(Core::Align::HCenter, Core::Align::Top), true);
}

void CSettingsTablePane::StartAllParametersRow(Layout::CTableLayoutCell& table)
{
    // The first of these rows gets no cells and stays empty; the second becomes the current row
    // and takes the label.
    table.AddRow(Layout::CTableLayoutCell::SRowDescription());
    table.AddRow(Layout::CTableLayoutCell::SRowDescription());
    AddLightWidget(table, *AddLabel(AllParametersText, &GetFonts().GetAllFont()), Aligned(Core::Align::Left));
}

void CSettingsTablePane::AddSpacerRow(Layout::CTableLayoutCell& table)
{
    Layout::CTableLayoutCell::SRowDescription spacer;
    spacer.fixedHeight = SpacerRowHeight;
    table.AddRow(spacer);
}

// The index is not checked here; it must be below the number of parameters, which a loop up to
// RowCount ensures.
void CSettingsTablePane::StartParameterRow(Layout::CTableLayoutCell& table, const ISettingsParams& params, int index)
{
    table.AddRow(Layout::CTableLayoutCell::SRowDescription());
    AddLightWidget(table, *AddLabel(params.Get(index).GetConstInfo().GetName(), &GetFonts().GetBodyFont()),
                   Aligned(Core::Align::Left));
}

void CSettingsTablePane::AddControlCell(Layout::CTableLayoutCell& table, GUI::IWidget* control)
{
    // AddControl returns null when creation fails. The empty cell then holds the place, so later
    // controls of the row stay under their own headers.
    if (control != nullptr)
        AddWidget(table, *control);
    else
        AddGap(table);
}

void CSettingsTablePane::FinishContent()
{
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
}

int CSettingsTablePane::RowCount(int settingsCount, int paramsCount)
{
    // Each index below the result is valid in both collections: 3 settings and 5 parameters give 3
    // rows, and a negative count gives 0.
    return std::max(0, std::min(settingsCount, paramsCount));
}

} // namespace Orvex::Audio::Plugin
