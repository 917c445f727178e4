#pragma once

#include "Orvex/Layout/GroupLayoutCell.h"

namespace Orvex::GUI {

class IObject;

/// What the cells that move a widget share: the cell takes the widget's size
/// as its fixed size at its first measure (automatic width and height are off,
/// so the widget keeps its size unless a builder switches them on), and the
/// widget is shown only while the cell and every layout group above it are
/// visible and its own widget-visible flag is set.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the widget is borrowed and must outlive its placements; the cell
/// never destroys it.
class CBaseWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    /// The cell's own size, in pixels; once given, the widget's size is no
    /// longer taken at the next measure.
    void SetFixedSize(const Core::C2DSize& size) override;

    /// Shows or hides this widget alone, whatever the cell's visibility; the
    /// cells laid out inside it keep theirs.
    void SetWidgetVisible(bool visible);
    bool IsWidgetVisible() const { return m_WidgetVisible; }

protected:
    /// `widget`'s current visibility becomes the widget-visible flag; the group
    /// starts with `fixedSize` and without automatic size.
    CBaseWidgetLayoutCell(IObject& widget, const Core::C2DSize& fixedSize, int hMargin, int vMargin, int spacing,
                          Layout::ELayoutType type);

    /// `widgetSize` becomes the fixed size unless a fixed size was taken already.
    void TakeFixedSize(const Core::C2DSize& widgetSize);
    /// Shows the widget when the cell is shown and the widget-visible flag set;
    /// hides it otherwise.
    void ShowWidget();

private:
    IObject& m_Widget;
    bool m_FixedSizeTaken = false;
    bool m_WidgetVisible;
};

} // namespace Orvex::GUI
