#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <memory>

namespace Orvex::Graphics {

class IFont;

/// The drawer of a text: the current value of an observable text, in a font
/// and a text colour over an optional opaque background, placed in the
/// drawer's rectangle by a text format. It can follow its text in width,
/// height or both, fitting its size again whenever the text, the font, the
/// format or the auto-size flags change. A format without the single-line flag
/// draws the text as a block of lines (`CTextBlock`).
/// At first: the default font, single line centred both ways, black text on
/// a black opaque background, auto width and height.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the text is borrowed and must outlive the drawer; the drawer
/// keeps its own clone of the font.
class CTextDrawer : public C2DGraphicsBase
{
public:
    /// Listens to the text and fits the size to it.
    explicit CTextDrawer(Core::TIConstValue<const char*>& text);
    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;
    ~CTextDrawer() override;

    /// Paints the background (unless transparent) and the text over the whole
    /// drawer; the region is not consulted.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    /// Every point hits.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    /// Keeps a clone of `font`, repaints and fits the size, also when the font
    /// is the same. Ownership: the caller keeps `font`.
    void SetFont(const IFont& font);
    /// The drawer's own font. Ownership: the drawer's.
    IFont& GetFont();
    /// Repaints and fits the size, also when the format is the same.
    void SetTextFormat(const CTextFormat& format);
    CTextFormat GetTextFormat() const;
    /// Repaints when the colour changes.
    void SetTextColor(const CColor& color);
    CColor GetTextColor() const;
    /// Repaints when the colour changes.
    void SetBackgroundColor(const CColor& color);
    /// No background is painted when set; repaints when it changes.
    void SetTransparent(bool transparent);
    /// Sets both auto-size flags and fits the size, unless both already are.
    void SetAutoSize(bool automatic);
    /// Sets the auto-size flags and fits the size, unless they already are.
    void SetAutoWidthHeight(bool autoWidth, bool autoHeight);
    /// The size of the current text in the format and the font, within
    /// `width` pixels (0: no limit; only a wrapped block uses it), measured on
    /// `surface` (null: a surface lent for the call).
    /// Ownership: the caller keeps `surface`.
    Core::C2DSize MeasureText(int width, IDrawSurface* surface);
    /// Sizes the drawer to its text in the directions that follow it: the
    /// width unlimited when it follows the text, else the current width.
    void FitToText();

private:
    void OnTextChanged();
    /// Stores a colour or flag and repaints, when it changes.
    template <class T>
    void ChangeLook(T& stored, const T& value);

    Core::TIConstValue<const char*>& m_Text;
    std::unique_ptr<IFont> m_Font;
    CTextFormat m_Format;
    CColor m_TextColor{0, 0, 0};
    CColor m_BackgroundColor{0, 0, 0};
    bool m_Transparent = false;
    bool m_AutoWidth = true;
    bool m_AutoHeight = true;
    Core::TCommand<CTextDrawer> m_TextListener;
};

} // namespace Orvex::Graphics
