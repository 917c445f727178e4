#pragma once

#include "Orvex/Audio/Plugin/Settings/SettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/SettingsParams.h"
#include "Orvex/Layout/TableLayoutCell.h"

#include <memory>

namespace Orvex::Audio::Plugin {

/// A settings page whose content is a table of one row per parameter, below a
/// header row, an empty row, the row "All Parameters " and a spacer row 5
/// pixels high; the MIDI and automation pages. The page scrolls by 5 pixels
/// sideways and 20 pixels up and down, with both scroll bars shown.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as CSettingsPane.
class CSettingsTablePane : public CSettingsPane
{
public:
    static constexpr const char* AllParametersText = "All Parameters ";

protected:
    explicit CSettingsTablePane(Core::TIValue<bool>* useGlobal);

    /// The page's main column with the use-global row, and the table centred
    /// in it (column spacing 10, row spacing 5), the header row current.
    /// Ownership: the column owns the table.
    std::unique_ptr<Layout::CGroupLayoutCell> MakeColumn(Layout::CTableLayoutCell*& table);
    /// A top-aligned header cell in the header font.
    void AddHeader(Layout::CTableLayoutCell& table, const char* text);
    /// A top-aligned header of two stacked lines.
    void AddHeader(Layout::CTableLayoutCell& table, const char* top, const char* bottom,
                   const Graphics::IFont& bottomFont);
    /// Ends the header row with the empty row and starts the "All" row with
    /// its label.
    void StartAllParametersRow(Layout::CTableLayoutCell& table);
    /// Adds the spacer row.
    void AddSpacerRow(Layout::CTableLayoutCell& table);
    /// Starts the row of a parameter with its name.
    void StartParameterRow(Layout::CTableLayoutCell& table, const ISettingsParams& params, int index);
    /// Adds a native control centred in its cell; nothing when it is null.
    void AddControlCell(Layout::CTableLayoutCell& table, GUI::IWidget* control);
    /// Shows both scroll bars.
    void FinishContent();

    /// How many rows show: the smaller count.
    static int RowCount(int settingsCount, int paramsCount);
};

} // namespace Orvex::Audio::Plugin
