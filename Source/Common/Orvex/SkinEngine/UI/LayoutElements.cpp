/*
 * Turns a skin's layout elements into nested layout cells. LayoutElementCreators ties each element
 * name to a handler method and the attributes listed for it. ROW, COLUMN, LAYER_STACK and CELL
 * differ in the layout type they pass to OpenLayoutCell, while TABLE builds a table cell and
 * pushes it as the current table, which a later TABLE_ROW looks up to add its row. A cell gets its
 * attributes and size first and is then inserted into the open cell. A failed attribute shows in
 * the returned bool but does not keep the cell out.
 */
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"

#include <cstdlib>
#include <cstring>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

/// Automatic width and height unless "width" or "height" gives a size; the
/// fixed size takes both values, -1 included.
void ApplyFixedSize(Layout::IGroupLayoutCell& cell, const CAttributes& attributes)
{
    // -1 doubles as the mark for "no size given", so a "width" of -1 acts like a missing one. With
    // "width" 200 and no "height", automatic width is off, automatic height is on and the fixed
    // size is (200, -1).
    const int width = ReadFixedSize(attributes, Width.name, -1);
    const int height = ReadFixedSize(attributes, Height.name, -1);
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedSize(Core::C2DSize(width, height));
}

/// The fixed size of a ROW, COLUMN, LAYER_STACK, CELL or TABLE cell, then the
/// cell inserted into the open cell and pushed.
bool AddSizedCell(CSkinUIElementsHandler& handler, Layout::IGroupLayoutCell& cell, const CAttributes& attributes)
{
    ApplyFixedSize(cell, attributes);
    return handler.AddLayoutCell(cell, attributes);
}

/// A TABLE_ROW "height": N% is a fraction of the table's height, an integer
/// a fixed height; anything else leaves both unset.
Layout::CTableLayoutCell::SRowDescription ReadRowDescription(const CAttributes& attributes)
{
    Layout::CTableLayoutCell::SRowDescription row;
    const char* height = Height.Text(attributes);
    // A missing and an empty height both return the default row. The empty test also keeps length
    // - 1 below from wrapping around on a zero length.
    if (height == nullptr || *height == '\0')
        return row;
    const std::size_t length = std::strlen(height);
    if (height[length - 1] == '%')
    {
        char* end = nullptr;
        // strtof leaves end at height when it reads no number, so a lone "%" sets nothing. The
        // strchr test wants the first percent sign to be the last character, so "5%%" sets nothing
        // either. "25%" gives 25 * 0.01 = 0.25.
        const float percent = std::strtof(height, &end);
        if (end != height && std::strchr(height, '%') == height + length - 1)
            row.relativeHeight = percent * 0.01f;
        return row;
    }
    // Reached only when the text does not end in a percent sign, so a row never gets both a
    // relative and a fixed height.
    row.fixedHeight = ReadFixedSize(attributes, Height.name, -1);
    return row;
}

} // namespace

std::vector<CSkinElementCreator> LayoutElementCreators()
{
    using H = CSkinUIElementsHandler;
    return {CSkinElementCreator::Widget("ROW", &H::OpenRow,
                                        {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
            CSkinElementCreator::Widget("COLUMN", &H::OpenColumn,
                                        {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
            CSkinElementCreator::Widget(
                "CELL", &H::OpenCell,
                {StyleAttributes(), CellAttributes(), GroupSpacingAttributes(), AttributeNames({LayoutType.name})}),
            CSkinElementCreator::Widget("LAYER_STACK", &H::OpenLayerStack,
                                        {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
            CSkinElementCreator::Widget(
                "TABLE", &H::OpenTable,
                {StyleAttributes(), CellAttributes(), AttributeNames({"h_spacing", "spacing", "v_spacing"})}),
            CSkinElementCreator::Widget("TABLE_ROW", &H::OpenTableRow,
                                        {StyleAttributes(), AttributeNames({Height.name})})};
}

bool CSkinUIElementsHandler::OpenRow(const CAttributes& attributes)
{
    return OpenLayoutCell(attributes, Layout::HorizontalLayout);
}

bool CSkinUIElementsHandler::OpenColumn(const CAttributes& attributes)
{
    return OpenLayoutCell(attributes, Layout::VerticalLayout);
}

bool CSkinUIElementsHandler::OpenLayerStack(const CAttributes& attributes)
{
    return OpenLayoutCell(attributes, Layout::StackLayout);
}

bool CSkinUIElementsHandler::OpenCell(const CAttributes& attributes)
{
    // A CELL without a layout type, or with one other than the two tested here, stacks its
    // children vertically like a COLUMN.
    Layout::ELayoutType orientation = Layout::VerticalLayout;
    if (LayoutType.Is(attributes, "row"))
        orientation = Layout::HorizontalLayout;
    else if (LayoutType.Is(attributes, "layer_stack"))
        orientation = Layout::StackLayout;
    return OpenLayoutCell(attributes, orientation);
}

bool CSkinUIElementsHandler::OpenLayoutCell(const CAttributes& attributes, int orientation)
{
    PushTextColor(attributes);
    const SCellMargins margins = ReadCellMargins(attributes);
    // A missing size counts as 0 here; ApplyFixedSize, run later through AddSizedCell, reads the
    // same attributes with -1 as default and turns on automatic sizing. The layout type arrives as
    // an int and is cast back, so callers must pass an ELayoutType value.
    auto* cell = new Layout::CGroupLayoutCell(
        ReadFixedSize(attributes, Width.name, 0), ReadFixedSize(attributes, Height.name, 0), margins.horizontal,
        margins.vertical, margins.spacing, static_cast<Layout::ELayoutType>(orientation));
    const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
    // AddSizedCell stands on the left of && so that it runs even when an attribute failed; the
    // other way round, the cell would be left out of the layout.
    return AddSizedCell(*this, *cell, attributes) && applied;
}

bool CSkinUIElementsHandler::OpenTable(const CAttributes& attributes)
{
    PushTextColor(attributes);
    const SCellMargins margins = ReadCellMargins(attributes);
    const int hSpacing = Containers::GetIntAttribute(attributes, "h_spacing", -1);
    const int vSpacing = Containers::GetIntAttribute(attributes, "v_spacing", -1);
    // Each direction falls back on its own: with a general spacing of 4 and "h_spacing" 10, the
    // table gets 10 horizontally and 4 vertically. The size starts at 0 by 0 because AddSizedCell
    // sets it below.
    auto* table = new Layout::CTableLayoutCell(0, 0, margins.horizontal, margins.vertical,
                                               hSpacing == -1 ? margins.spacing : hSpacing,
                                               vSpacing == -1 ? margins.spacing : vSpacing);
    PushTable(table);
    const bool applied = ApplyGroupCellAttributes(*table, attributes);
    return AddSizedCell(*this, *table, attributes) && applied;
}

bool CSkinUIElementsHandler::OpenTableRow(const CAttributes& attributes)
{
    PushTextColor(attributes);
    Layout::CTableLayoutCell* table = GetCurrentTable();
    // Without an open table there is nothing to add the row to, so the element is refused with an
    // error.
    if (table == nullptr)
    {
        LogError("Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    table->AddRow(ReadRowDescription(attributes));
    // A row added to a table of an enclosing skin goes with this skin.
    if (IsTableOfState(table))
    {
        // Fetched after AddRow, so that the current row is the one just described.
        Layout::ITableLayoutRow* row = table->GetCurrentRow();
        if (row != nullptr)
            GetSkinUI()->AddTableRow(row);
    }
    return true;
}

} // namespace Orvex::SkinEngine
