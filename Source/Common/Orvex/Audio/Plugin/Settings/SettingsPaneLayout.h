#pragma once

#include "Orvex/GUI/LayoutCells/LightWidgetLayoutCell.h"
#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"

#include <memory>

namespace Orvex::Audio::Plugin::SettingsPaneLayout {

// The cells the settings pages lay their widgets out with. A cell lives only
// while its page is built: once laid out, the widgets keep their places.
// Thread: the GUI thread. Real-time safe: no.
// Ownership: the group takes the cells made here; widgets stay their owners'.

/// Options that keep the default centring but for the horizontal or the
/// vertical alignment given.
inline Layout::CLayoutOptions Aligned(Core::Align::EHAlign hAlign,
                                      Core::Align::EVAlign vAlign = Core::Align::VCenter)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(hAlign);
    options.SetVAlign(vAlign);
    return options;
}

/// A group that follows its children, with margins and spacing in pixels.
inline std::unique_ptr<Layout::CGroupLayoutCell> MakeGroup(Layout::ELayoutType type, int hMargin, int vMargin,
                                                           int spacing)
{
    return std::make_unique<Layout::CGroupLayoutCell>(0, 0, hMargin, vMargin, spacing, type);
}

/// A page's main column: stacked, 15 pixels from the sides and 5 from the
/// top and bottom, `spacing` pixels between its children.
inline std::unique_ptr<Layout::CGroupLayoutCell> MakeMainColumn(int spacing)
{
    constexpr int HMargin = 15;
    constexpr int VMargin = 5;
    return MakeGroup(Layout::VerticalLayout, HMargin, VMargin, spacing);
}

/// Adds a cell placing the native widget, measured at its current size.
inline void AddWidget(Layout::IGroupLayoutCell& group, GUI::IWidget& widget,
                      const Layout::CLayoutOptions& options = Layout::CLayoutOptions())
{
    auto* cell = new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::HorizontalLayout);
    cell->ComputeSize();
    group.AddCell(cell, options, true);
}

/// Adds a cell placing the light widget.
inline void AddLightWidget(Layout::IGroupLayoutCell& group, GUI::ILightWidget& widget,
                           const Layout::CLayoutOptions& options = Layout::CLayoutOptions())
{
    group.AddCell(new GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::HorizontalLayout), options, true);
}

/// Adds an empty cell: a gap of the group's spacing, or an empty table cell.
inline void AddGap(Layout::IGroupLayoutCell& group)
{
    group.AddCell(MakeGroup(Layout::VerticalLayout, 0, 0, 0).release(), Layout::CLayoutOptions(), true);
}

} // namespace Orvex::Audio::Plugin::SettingsPaneLayout
