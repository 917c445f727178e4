#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <string>
#include <vector>

namespace Orvex::Graphics {

class IDrawSurface;
class IFont;

/// A text laid out as a block of lines, for formats without the single-line
/// flag (which surfaces neither draw nor measure): the text is split at its
/// line breaks ("\n", "\r\n" or "\r") and, with the word-break flag and a
/// width above 0, wrapped at spaces so that each line fits the width where its
/// words allow (a word wider than the width keeps a line of its own). The
/// block is placed in a rectangle by the format's vertical alignment and each
/// line by its horizontal alignment, as a single line would be.
/// Units: pixels. Thread: GUI. Real-time safe: no.
class CTextBlock
{
public:
    /// Lays `text` (null: empty) out with the surface's current font.
    CTextBlock(const char* text, const CTextFormat& format, int width, IDrawSurface& surface);

    /// The widest line's width, and the line height times the line count.
    Core::C2DSize GetSize() const;
    /// Draws the lines with the surface's current font, pen and background.
    void Draw(IDrawSurface& surface, const Core::C2DRectangle& rectangle) const;

    /// The size of the block that `text` makes with `font` (when given) on
    /// `surface`; without a surface a small bitmap lends one for the call.
    /// Ownership: the caller keeps `font` and `surface`.
    static Core::C2DSize Measure(const char* text, const CTextFormat& format, int width, IFont* font,
                                 IDrawSurface* surface);

private:
    void AddParagraph(const std::string& paragraph, bool wrap, int width, IDrawSurface& surface);
    void AddLine(std::string line, IDrawSurface& surface);

    CTextFormat m_Format;
    std::vector<std::string> m_Lines;
    int m_Width = 0;
    int m_LineHeight = 0;
};

} // namespace Orvex::Graphics
