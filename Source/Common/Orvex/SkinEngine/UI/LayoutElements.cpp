#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"

#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"
#include "Orvex/SkinEngine/UI/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"

#include <cstdlib>
#include <cstring>

namespace Orvex::SkinEngine::UI {

namespace {

/// Automatic width and height unless "width" or "height" gives a size; the
/// fixed size takes both values, -1 included.
void ApplyFixedSize(Layout::IGroupLayoutCell& cell, const CAttributes& attributes)
{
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
    if (height == nullptr || *height == '\0')
        return row;
    const std::size_t length = std::strlen(height);
    if (height[length - 1] == '%')
    {
        char* end = nullptr;
        const float percent = std::strtof(height, &end);
        if (end != height && std::strchr(height, '%') == height + length - 1)
            row.relativeHeight = percent * 0.01f;
        return row;
    }
    row.fixedHeight = ReadFixedSize(attributes, Height.name, -1);
    return row;
}

} // namespace

bool OpenRow(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    return OpenLayoutCell(handler, attributes, Layout::HorizontalLayout);
}

bool OpenColumn(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    return OpenLayoutCell(handler, attributes, Layout::VerticalLayout);
}

bool OpenLayerStack(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    return OpenLayoutCell(handler, attributes, Layout::StackLayout);
}

bool OpenCell(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    Layout::ELayoutType orientation = Layout::VerticalLayout;
    if (LayoutType.Is(attributes, "row"))
        orientation = Layout::HorizontalLayout;
    else if (LayoutType.Is(attributes, "layer_stack"))
        orientation = Layout::StackLayout;
    return OpenLayoutCell(handler, attributes, orientation);
}

bool OpenLayoutCell(CSkinUIElementsHandler& handler, const CAttributes& attributes, int orientation)
{
    handler.PushTextColor(attributes);
    const SCellMargins margins = ReadCellMargins(attributes);
    auto* cell = new Layout::CGroupLayoutCell(
        ReadFixedSize(attributes, Width.name, 0), ReadFixedSize(attributes, Height.name, 0), margins.horizontal,
        margins.vertical, margins.spacing, static_cast<Layout::ELayoutType>(orientation));
    const bool applied = handler.ApplyGroupLayoutAttributes(*cell, attributes);
    return AddSizedCell(handler, *cell, attributes) && applied;
}

bool OpenTable(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    const SCellMargins margins = ReadCellMargins(attributes);
    const int hSpacing = Containers::GetIntAttribute(attributes, "h_spacing", -1);
    const int vSpacing = Containers::GetIntAttribute(attributes, "v_spacing", -1);
    auto* table = new Layout::CTableLayoutCell(0, 0, margins.horizontal, margins.vertical,
                                               hSpacing == -1 ? margins.spacing : hSpacing,
                                               vSpacing == -1 ? margins.spacing : vSpacing);
    handler.PushTable(table);
    const bool applied = handler.ApplyGroupCellAttributes(*table, attributes);
    return AddSizedCell(handler, *table, attributes) && applied;
}

bool OpenTableRow(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    Layout::CTableLayoutCell* table = handler.GetCurrentTable();
    if (table == nullptr)
    {
        handler.LogError("Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    table->AddRow(ReadRowDescription(attributes));
    // A row added to a table of an enclosing skin goes with this skin.
    if (handler.IsTableOfState(table))
    {
        Layout::ITableLayoutRow* row = table->GetCurrentRow();
        if (row != nullptr)
            handler.GetSkinUI()->AddTableRow(row);
    }
    return true;
}

} // namespace Orvex::SkinEngine::UI
