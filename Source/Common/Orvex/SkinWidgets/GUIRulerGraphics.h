#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/TextDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of a ruler: value labels along a strip, one at every step of
/// a value/position mapping counted from the position of its default value,
/// both ways, over the view and half a step beyond each end. Labels follow
/// the mapping's zoom, scroll, scale, response curve and steps; their text is
/// that of a parameter text widget showing the labelled parameter.
/// Horizontal: labels in a row, x from the margin (position 0) to width − 1 −
/// margin (position 1), centred on their position or starting there.
/// Vertical: labels in a column, flush right one pixel inside the right edge,
/// their top at height − margin (position 0) up to margin + 1 (position 1);
/// centred, every label moves up by half the first label's height, which
/// centres labels of one height on their positions.
/// A mapping whose default position or step is not a finite number draws
/// nothing, and a walk takes at most the labels in view and two.
/// At first: horizontal, no margin, centred, black text of the default font,
/// "{text_value} {unit}" with "%.1f".
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the mapping is borrowed and outlives the drawing (the widget
/// holds both); value holder, text viewer and label drawer are the drawing's.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig* mapping);
    CGUIRulerGraphics(const CGUIRulerGraphics&) = delete;
    CGUIRulerGraphics& operator=(const CGUIRulerGraphics&) = delete;
    ~CGUIRulerGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

    /// Orientation, margin (pixels) and centring change the look only for a
    /// value other than the stored one, and then ask for a redraw of the
    /// whole drawing. 0 is horizontal, any other value vertical.
    void SetOrientation(int orientation);
    void SetMargin(int margin);
    void SetTextCentered(bool centred);
    int GetOrientation() const { return m_Orientation; }
    int GetMargin() const { return m_Margin; }
    /// The labels' font (copied); always asks for a redraw.
    void SetFont(const Graphics::IFont& font);
    /// The labels' colour; a redraw only when it changes.
    void SetTextColor(const Graphics::CColor& color);
    /// Gives the drawing the height of one label of the current text, unless
    /// that height is 0; the width stays.
    void UpdateSize();
    /// The converter of the label texts: content, value format, suffix and
    /// significant digits.
    Objects::CParamDataToText& GetTextConverter() { return m_TextViewer.GetConverter(); }

private:
    void OnConfigChanged() { RequestRedraw(); }
    /// Where the label of the current text goes for the view position
    /// `position` along a strip of `length` pixels.
    Core::C2DPoint LabelOrigin(float position, float length) const;

    int m_Orientation = 0;
    Controls::IParamViewerConfig* m_Mapping;
    /// Only feeds the text viewer; drawing sets it label by label.
    mutable Objects::CCaptureParam m_ValueHolder;
    int m_Margin = 0;
    bool m_Centred = true;
    mutable Controls::CParamTextViewer m_TextViewer{m_ValueHolder};
    mutable Graphics::CTextDrawer m_LabelDrawer{m_TextViewer};
    Core::TCommand<CGUIRulerGraphics> m_MappingListener{this, &CGUIRulerGraphics::OnConfigChanged};
};

} // namespace Orvex::DataModel::GUIWidgets
