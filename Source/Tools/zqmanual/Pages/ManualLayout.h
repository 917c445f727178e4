#pragma once

#include "ManualText.h"

#include "Platform/Text/Font.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace ZQManual {

/// Sets the manual's blocks in pages on a Cairo context: text wrapped to the
/// page's width in the user-interface font (DejaVu Sans, unhinted, so the
/// pages break alike on every machine), headings kept with what follows them, tables
/// whose rows never split across pages, the editor's picture scaled to fit,
/// and a footer with the page number. It draws on any surface, so the same
/// pages can be written as a PDF or looked at as pictures.
/// Thread: any, one at a time. Real-time safe: no (allocates, draws).
/// Ownership: the context and the picture stay the caller's. Units: points
/// (1/72 inch), the origin at a page's top left corner.
class CManualLayout
{
public:
    /// `footer` is printed at the bottom of every page, left of the number.
    CManualLayout(cairo_t* context, double pageWidth, double pageHeight, std::string footer);
    CManualLayout(const CManualLayout&) = delete;
    CManualLayout& operator=(const CManualLayout&) = delete;
    ~CManualLayout();

    /// Lays `blocks` out from a new page on, ending every page it starts
    /// (cairo_show_page). `picture` is drawn at each picture block; with none,
    /// picture blocks are left out.
    void Lay(const std::vector<SManualBlock>& blocks, cairo_surface_t* picture);

    /// The pages ended so far.
    int GetPageCount() const { return m_PageCount; }

private:
    struct SRun
    {
        std::string text;
        bool bold = false;
    };
    /// A word as runs of one weight each, and its width at the current size.
    struct SWord
    {
        std::vector<SRun> runs;
        double width = 0;
    };
    using CLine = std::vector<SWord>;

    void SetFont(double size, bool bold, bool italic);
    std::vector<SWord> SplitWords(const std::string& text, double size, bool bold, bool italic);
    std::vector<CLine> WrapWords(const std::vector<SWord>& words, double width, double space) const;
    /// Draws the lines with their first baseline `ascent` below `top`.
    void DrawLines(const std::vector<CLine>& lines, double x, double top, double size, bool italic, double space);
    /// A paragraph, heading or list item: its lines wrapped to the column
    /// right of `indent`, a bullet before a list item's first line.
    void DrawText(const std::string& text, double indent, double size, bool bold, double spaceBefore,
                  double spaceAfter, double keepBelow);
    void DrawTable(const std::vector<const SManualBlock*>& rows);
    double GetPictureScale(cairo_surface_t* picture) const;
    /// The height of the picture with its caption's first line.
    double GetPictureHeight(cairo_surface_t* picture, const std::string& caption) const;
    void DrawPicture(cairo_surface_t* picture, const std::string& caption);

    /// Starts a page when none is open, or when less than `height` is left.
    void Reserve(double height);
    void EndPage();

    cairo_t* m_Context;
    /// The faces by their traits (Platform::Text::ItalicTrait | BoldTrait);
    /// null where none is installed, and Cairo's default face is drawn.
    Platform::Text::CFont* m_Fonts[4] = {};
    double m_PageWidth;
    double m_PageHeight;
    std::string m_Footer;
    double m_Y = 0;
    bool m_PageOpen = false;
    int m_PageCount = 0;
};

} // namespace ZQManual
