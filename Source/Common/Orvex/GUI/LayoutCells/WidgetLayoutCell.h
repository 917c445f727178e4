#pragma once

#include "Orvex/GUI/LayoutCells/BaseWidgetLayoutCell.h"

namespace Orvex::GUI {

class IWidget;
class IWidgetBase;

/// The layout leaf of a native widget: placing the cell moves and sizes the
/// widget's view, shows or hides it with the cell, and lays out the widget's
/// own child cells inside it, in the widget's coordinates (origin at the
/// top-left corner of its client area). The children live in an inner group
/// that takes the constructor's margins, spacing and layout type; the cell
/// itself is an outer group holding only that inner group.
///
/// Child cells are added, removed, ordered and aligned in the inner group.
/// The fixed size, the automatic size flags and the margin setters belong to
/// the outer group: with automatic width or height on, the cell follows its
/// children plus those margins and the widget's non-client border.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the widget and the origin object are borrowed; child cells added
/// with ownership belong to the inner group and go with the cell.
class CWidgetLayoutCell : public CBaseWidgetLayoutCell
{
public:
    /// Margins and spacing in pixels, for the widget's children.
    CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);
    /// Never touches the widget, which may be gone already; the owned child
    /// cells go with the inner group.
    ~CWidgetLayoutCell() override;

    /// The windowless container the widget sits in, or null: an open widget is
    /// placed relative to it, since its view belongs to the container's host.
    void SetOriginObject(IWidgetBase* origin) { m_Origin = origin; }

    Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options,
                                    bool owned) override;
    void RemoveCell(Layout::ILayoutCell* cell, bool deleteIfOwned) override;
    void SetInsertionPoint(Layout::ILayoutCell* after) override;
    Layout::ILayoutCell* GetInsertionPoint() override;
    void RemoveAllCells() override;
    void SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override;
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override;
    /// Removes a child cell, destroying it when the cell owns it.
    void RemoveChildCell(Layout::ILayoutCell* cell);

    /// The widget's size at the first measure, else the fixed size; with
    /// automatic size, the children's plus the widget's border.
    void ComputeSize() override;
    /// `position` is in the coordinates the layout root was placed in.
    void SetPosition(const Core::C2DPoint& position) override;

private:
    IWidget& m_Widget;
    IWidgetBase* m_Origin = nullptr;
    Layout::CGroupLayoutCell m_Inner;
};

} // namespace Orvex::GUI
