#pragma once

#include <cairo.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

typedef struct _FcPattern FcPattern;

namespace Platform::Text {

class CFont;

/// Lays a line of text out as the desktop's text engine does: characters
/// the font lacks come from fontconfig's nearest face that has them (fonts
/// registered with `RegisterFontFile` included), runs of one face, script
/// and direction are shaped by HarfBuzz (kerning, ligatures, joined
/// scripts; faces of files it cannot read by itself, such as Type 1 fonts,
/// through FreeType, CShapingFaces) and stand in the bidirectional order
/// FriBidi finds. Outlines are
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

    /// The most characters of a text one line shapes; an ellipsis stands for
    /// the rest. A label shows far fewer, and shaping grows faster than the
    /// text in places (marks, characters no face has).
    static constexpr std::size_t MaxCharacters = 4096;
    /// The most marks (and joiners, variation selectors) shaped on one
    /// character, as many as Unicode's stream-safe text allows; those past
    /// it are left out of the line.
    static constexpr std::size_t MaxMarksPerCharacter = 30;

    /// The runs of `text` (well-formed UTF-8, one line: line breaks are
    /// laid out as characters) in `font` and its fallbacks, left to right;
    /// `advance` gets the line's width in points. A character no face has
    /// shows the missing-glyph box of `font`, as do characters past the few
    /// fallback faces one line looks for; that of the user-interface face
    /// at the same size and traits where `font`'s missing glyph is blank (as
    /// in the URW fonts). Beyond `maxAdvance` points the line
    /// stops within a few dozen characters: its width then reaches past
    /// `maxAdvance`, and no more of the text is laid out, so that a view
    /// showing the start of a long text shapes only what it shows. False,
    /// with nothing laid out, when HarfBuzz or FriBidi cannot be loaded.
    static bool Shape(const char* text, const CFont& font, std::vector<SGlyphRun>& runs, double& advance,
                      double maxAdvance = std::numeric_limits<double>::infinity());

    /// Tells lines laid out from now on that the registered font files
    /// changed: the fallback faces are looked up afresh.
    static void FontsChanged();
    /// Tells lines laid out from now on that `faces` were just registered,
    /// and no others changed: the fallback faces are looked up afresh, among
    /// the characters known before and those of `faces`.
    /// Ownership: the patterns stay fontconfig's, for the call only.
    static void FacesAdded(const std::vector<const FcPattern*>& faces);
};

} // namespace Platform::Text
