#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

namespace Platform::Text {

class CFont;

/// Lays a line of text out as the desktop's text engine does: characters
/// the font lacks come from fontconfig's nearest face that has them (fonts
/// registered with `RegisterFontFile` included), runs of one face, script
/// and direction are shaped by HarfBuzz (kerning, ligatures, joined
/// scripts) and stand in the bidirectional order FriBidi finds. Outlines are
/// unhinted; each glyph advances by whole points, as Cairo's own text over
/// the same face rounds it with its default metric hinting, so that glyphs
/// drawn at whole pixels keep even gaps. A line measures the
/// same on every machine with the same font files, and drawing under any
/// matrix puts the glyphs where measuring found them.
/// Thread: GUI. Real-time safe: no.
class CLineShaper
{
public:
    struct SScaledFontRelease
    {
        void operator()(cairo_scaled_font_t* font) const;
    };
    using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, SScaledFontRelease>;

    /// Glyphs of one face, side by side in the order they are seen, placed
    /// in glyph space (origin at the start of the baseline, x along the line,
    /// y upwards; points). `font` is the face at the line's size for one unit
    /// per point with y growing downwards (Cairo's font space), held by the
    /// run.
    struct SGlyphRun
    {
        ScaledFontPtr font;
        std::vector<cairo_glyph_t> glyphs;
    };

    /// The runs of `text` (well-formed UTF-8, one line: line breaks are
    /// laid out as characters) in `font` and its fallbacks, left to right;
    /// `advance` gets the line's width in points. A character no face has
    /// shows the missing-glyph box of `font`. False, with nothing laid out,
    /// when HarfBuzz or FriBidi cannot be loaded.
    static bool Shape(const char* text, const CFont& font, std::vector<SGlyphRun>& runs, double& advance);

    /// Tells lines laid out from now on that the registered font files
    /// changed: the fallback faces are looked up afresh.
    static void FontsChanged();
};

} // namespace Platform::Text
