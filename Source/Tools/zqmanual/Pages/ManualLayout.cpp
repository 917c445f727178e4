/*
 * Sets a list of manual blocks on the pages of a cairo context. Lay walks the blocks and passes
 * them on to DrawText, DrawTable or DrawPicture; text goes from SplitWords, which measures it,
 * through WrapWords to DrawLines. The state they share is m_Y, the top of the free room on the
 * open page. Drawing code calls Reserve before it places anything at m_Y, as Reserve may end the
 * page, open a new one and move m_Y back to the top. EndPage prints the footer and shows the page.
 */
#include "ManualLayout.h"

#include <algorithm>
#include <utility>

namespace ZQManual {

namespace {

const double SideMargin = 60;
const double TopMargin = 60;
const double BottomMargin = 64;
const double Leading = 1.4;
const double BodySize = 10;
const double TableSize = 9;
const double CellPadding = 4;
const double BulletIndent = 14;
const double CaptionSize = 9;
// The room above a picture and above a table.
const double PictureSpace = 6;
const double TableSpace = 3;

struct SBlockStyle
{
    double size;
    bool bold;
    double spaceBefore;
    double spaceAfter;
    /// Lines of body text that must fit below the block's first line, so a
    /// heading never ends a page.
    double keepLines;
};

SBlockStyle GetStyle(SManualBlock::EKind kind)
{
    switch (kind)
    {
    case SManualBlock::Title:
        return {22, true, 0, 14, 3};
    case SManualBlock::Heading:
        return {14, true, 14, 5, 3};
    case SManualBlock::Subheading:
        return {11, true, 8, 3, 2};
    case SManualBlock::Bullet:
        return {BodySize, false, 0, 3, 0};
    default:
        return {BodySize, false, 0, 7, 0};
    }
}

} // namespace

CManualLayout::CManualLayout(cairo_t* context, double pageWidth, double pageHeight, std::string footer)
    : m_Context(context), m_PageWidth(pageWidth), m_PageHeight(pageHeight), m_Footer(std::move(footer))
{
    using Platform::Text::CFont;
    // The copies are stored under their trait bits, 1 to 3, with the plain font at 0; SetFont uses
    // the same bits as its index.
    m_Fonts[0] = CFont::CreateUIFont(BodySize);
    if (m_Fonts[0])
        for (unsigned traits = 1; traits < 4; ++traits)
            m_Fonts[traits] = CFont::CreateCopyWithTraits(*m_Fonts[0], traits);
    // Hinted metrics round advances to whole device units; with hinting off, the widths measured
    // for wrapping do not depend on the device's resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(m_Context, options);
    cairo_font_options_destroy(options);
}

CManualLayout::~CManualLayout()
{
    for (Platform::Text::CFont* font : m_Fonts)
        Platform::Drawing::ReleaseIfAny(font);
}

void CManualLayout::Lay(const std::vector<SManualBlock>& blocks, cairo_surface_t* picture)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        const SManualBlock& block = blocks[i];
        switch (block.kind)
        {
        case SManualBlock::TableRow:
        {
            std::vector<const SManualBlock*> rows;
            // Collects the whole run of neighbouring rows, since the column widths depend on the
            // full table. The run holds at least the row that led here, so DrawTable can take the
            // first one as the header.
            for (; i < blocks.size() && blocks[i].kind == SManualBlock::TableRow; ++i)
                rows.push_back(&blocks[i]);
            // i now stands one past the last row; stepping back lets the outer loop's increment
            // land on the block after the table.
            --i;
            DrawTable(rows);
            break;
        }
        case SManualBlock::Picture:
            if (picture)
                DrawPicture(picture, block.text);
            break;
        case SManualBlock::PageBreak:
            // With no page open there is nothing to end, so a break at the start, or two in a row,
            // add no blank page.
            if (m_PageOpen)
                EndPage();
            break;
        default:
        {
            const SBlockStyle style = GetStyle(block.kind);
            // A heading asks for 3 * 10 * 1.4 = 42 units on top of its own first lines; body text
            // and bullets ask for none.
            double keepBelow = style.keepLines * BodySize * Leading;
            // A heading stays with the whole picture or the table's first
            // rows that follow it.
            if (style.keepLines > 0 && i + 1 < blocks.size())
            {
                if (blocks[i + 1].kind == SManualBlock::Picture && picture)
                    keepBelow = style.spaceAfter + PictureSpace + GetPictureHeight(picture, blocks[i + 1].text);
                else if (blocks[i + 1].kind == SManualBlock::TableRow)
                    keepBelow = style.spaceAfter + TableSpace + 2 * (TableSize * Leading + 2 * CellPadding);
            }
            // A list ends with a little room before the text that follows.
            const double spaceBefore =
                style.spaceBefore +
                (i > 0 && blocks[i - 1].kind == SManualBlock::Bullet && block.kind != SManualBlock::Bullet ? 4 : 0);
            DrawText(block.text, block.kind == SManualBlock::Bullet ? BulletIndent : 0, style.size, style.bold,
                     spaceBefore, style.spaceAfter, keepBelow);
            break;
        }
        }
    }
    // Closes the last page. An empty document has no page open and none counted, so Reserve opens
    // one first and the output still has a page with its footer.
    if (m_PageOpen || m_PageCount == 0)
    {
        Reserve(0);
        EndPage();
    }
}

void CManualLayout::SetFont(double size, bool bold, bool italic)
{
    const unsigned traits = (bold ? Platform::Text::BoldTrait : 0u) | (italic ? Platform::Text::ItalicTrait : 0u);
    if (m_Fonts[traits])
        cairo_set_font_face(m_Context, m_Fonts[traits]->GetFace());
    cairo_set_font_size(m_Context, size);
}

std::vector<CManualLayout::SWord> CManualLayout::SplitWords(const std::string& text, double size, bool bold,
                                                            bool italic)
{
    std::vector<SWord> words;
    // "**" switches bold on and off anywhere, also inside a word.
    bool strong = bold;
    std::size_t position = 0;
    while (position < text.size())
    {
        const std::size_t start = text.find_first_not_of(' ', position);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        SWord split;
        std::size_t runStart = 0;
        // With plain text as the base, "a **b c**d" works out so: the word "**b" turns bold on and
        // gives the run b; "c**d" gives c in bold, then d in plain, as `strong` carries over from
        // word to word.
        while (runStart <= word.size())
        {
            const std::size_t marker = std::min(word.find("**", runStart), word.size());
            if (marker > runStart)
                split.runs.push_back({word.substr(runStart, marker - runStart), strong});
            if (marker == word.size())
                break;
            strong = !strong;
            runStart = marker + 2;
        }
        for (const SRun& run : split.runs)
        {
            // Bold and plain letters differ in width, so each run is measured in the font
            // DrawLines will show it in.
            SetFont(size, run.bold, italic);
            cairo_text_extents_t extents;
            cairo_text_extents(m_Context, run.text.c_str(), &extents);
            split.width += extents.x_advance;
        }
        // A word made of nothing but markers has switched bold but leaves nothing to draw; adding
        // it would put an extra space in the line.
        if (!split.runs.empty())
            words.push_back(split);
        position = end;
    }
    return words;
}

std::vector<CManualLayout::CLine> CManualLayout::WrapWords(const std::vector<SWord>& words, double width,
                                                           double space) const
{
    std::vector<CLine> lines;
    // Width 100, space 3 and words of 40, 50 and 30 give one line of 40 + 3 + 50 = 93 and a second
    // with the 30, as 93 + 3 + 30 exceeds 100.
    double used = 0;
    for (const SWord& word : words)
    {
        // A word wider than the column stands on a line of its own.
        if (lines.empty() || used + space + word.width > width)
        {
            lines.emplace_back();
            used = word.width;
        }
        else
        {
            used += space + word.width;
        }
        lines.back().push_back(word);
    }
    return lines;
}

void CManualLayout::DrawLines(const std::vector<CLine>& lines, double x, double top, double size, bool italic,
                              double space)
{
    double baseline = top + size;
    for (const CLine& line : lines)
    {
        double left = x;
        for (const SWord& word : line)
        {
            // Positions the word once; cairo_show_text moves the current point on, so the runs of
            // a word join without a gap.
            cairo_move_to(m_Context, left, baseline);
            for (const SRun& run : word.runs)
            {
                SetFont(size, run.bold, italic);
                cairo_show_text(m_Context, run.text.c_str());
            }
            left += word.width + space;
        }
        baseline += size * Leading;
    }
}

void CManualLayout::DrawText(const std::string& text, double indent, double size, bool bold, double spaceBefore,
                             double spaceAfter, double keepBelow)
{
    const double left = SideMargin + indent;
    const double width = m_PageWidth - SideMargin - left;
    const double lineHeight = size * Leading;
    const std::vector<SWord> words = SplitWords(text, size, bold, false);
    SetFont(size, false, false);
    cairo_text_extents_t spaceExtents;
    cairo_text_extents(m_Context, " ", &spaceExtents);
    const double space = spaceExtents.x_advance;
    const std::vector<CLine> lines = WrapWords(words, width, space);

    cairo_set_source_rgb(m_Context, 0, 0, 0);
    // At the top of a page the space before is dropped. m_Y is out of date while no page is open,
    // hence the first test.
    if (m_PageOpen && m_Y > TopMargin)
        m_Y += spaceBefore;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // Neither the first nor the last line of a text stands alone at
        // the foot or the top of a page.
        const std::size_t together =
            (i == 0 || i + 2 == lines.size()) ? std::min<std::size_t>(2, lines.size() - i) : 1;
        // keepBelow is room that is tested for but not used up: m_Y then moves on by one line
        // height.
        Reserve(static_cast<double>(together) * lineHeight + (i == 0 ? keepBelow : 0));
        if (i == 0 && indent > 0)
        {
            SetFont(size, false, false);
            cairo_move_to(m_Context, SideMargin + 3, m_Y + size);
            cairo_show_text(m_Context, "\u2022");
        }
        // Drawn one line at a time, as Reserve may start a new page between two lines.
        DrawLines({lines[i]}, left, m_Y, size, false, space);
        m_Y += lineHeight;
    }
    m_Y += spaceAfter;
}

void CManualLayout::DrawTable(const std::vector<const SManualBlock*>& rows)
{
    std::size_t columns = 0;
    for (const SManualBlock* row : rows)
        columns = std::max(columns, row->cells.size());
    if (columns == 0)
        return;
    const double tableWidth = m_PageWidth - 2 * SideMargin;
    SetFont(TableSize, false, false);
    cairo_text_extents_t spaceExtents;
    cairo_text_extents(m_Context, " ", &spaceExtents);
    const double space = spaceExtents.x_advance;

    // Each column first gets its widest cell up to an equal share; what is
    // left goes to the columns that want more, in proportion to their want.
    std::vector<std::vector<std::vector<SWord>>> cells(rows.size(), std::vector<std::vector<SWord>>(columns));
    std::vector<double> natural(columns, 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r]->cells.size(); ++c)
        {
            cells[r][c] = SplitWords(rows[r]->cells[c], TableSize, r == 0, false);
            double width = 0;
            for (const SWord& word : cells[r][c])
                width += word.width + space;
            natural[c] = std::max(natural[c], width - space + 2 * CellPadding);
        }
    std::vector<double> widths(columns);
    double left = tableWidth;
    double want = 0;
    for (std::size_t c = 0; c < columns; ++c)
    {
        // With a table 450 wide and cells wanting 50, 200 and 300, the equal share is 150, so the
        // columns start at 50, 150 and 150. That leaves 100 for a want of 200: the second column
        // gets 25 more and the third 75, ending at 50, 175 and 225.
        widths[c] = std::min(natural[c], tableWidth / static_cast<double>(columns));
        left -= widths[c];
        want += natural[c] - widths[c];
    }
    for (std::size_t c = 0; c < columns; ++c)
        if (want > 0)
            widths[c] += std::min(left, want) * (natural[c] - widths[c]) / want;
    // Here every column already has its natural width; the last one takes the rest, so the columns
    // fill the table's full width, as the header's background and the rules do.
    if (left > want)
        widths[columns - 1] += left - want;

    const double lineHeight = TableSize * Leading;
    // Wraps the cells and returns the row's height in one go, so rowHeight and drawRow agree. A
    // row with no words still counts as one line: 9 * 1.4 + 2 * 4 = 20.6.
    auto wrapRow = [&](std::size_t r, std::vector<std::vector<CLine>>& wrapped) {
        wrapped.assign(columns, {});
        std::size_t lineCount = 1;
        for (std::size_t c = 0; c < columns; ++c)
        {
            wrapped[c] = WrapWords(cells[r][c], widths[c] - 2 * CellPadding, space);
            lineCount = std::max(lineCount, wrapped[c].size());
        }
        return static_cast<double>(lineCount) * lineHeight + 2 * CellPadding;
    };
    auto drawRow = [&](std::size_t r) {
        std::vector<std::vector<CLine>> wrapped;
        const double height = wrapRow(r, wrapped);
        if (r == 0)
        {
            cairo_set_source_rgb(m_Context, 0.9, 0.92, 0.95);
            cairo_rectangle(m_Context, SideMargin, m_Y, tableWidth, height);
            cairo_fill(m_Context);
        }
        cairo_set_source_rgb(m_Context, 0, 0, 0);
        double x = SideMargin;
        for (std::size_t c = 0; c < columns; ++c)
        {
            DrawLines(wrapped[c], x + CellPadding, m_Y + CellPadding, TableSize, false, space);
            x += widths[c];
        }
        m_Y += height;
        cairo_set_source_rgb(m_Context, 0.7, 0.7, 0.7);
        cairo_set_line_width(m_Context, 0.5);
        cairo_move_to(m_Context, SideMargin, m_Y);
        cairo_line_to(m_Context, SideMargin + tableWidth, m_Y);
        cairo_stroke(m_Context);
        cairo_set_source_rgb(m_Context, 0, 0, 0);
    };
    auto rowHeight = [&](std::size_t r) {
        std::vector<std::vector<CLine>> wrapped;
        return wrapRow(r, wrapped);
    };

    if (m_PageOpen && m_Y > TopMargin)
        m_Y += TableSpace;
    // The header and the first row stay together; a row that starts a new
    // page has the header above it again.
    Reserve(rowHeight(0) + (rows.size() > 1 ? rowHeight(1) : 0));
    drawRow(0);
    for (std::size_t r = 1; r < rows.size(); ++r)
    {
        // EndPage raises m_PageCount, so a changed number after Reserve shows that the row begins
        // a new page.
        const int page = m_PageCount;
        Reserve(rowHeight(r));
        if (page != m_PageCount)
            drawRow(0);
        drawRow(r);
    }
    m_Y += 9;
}

double CManualLayout::GetPictureScale(cairo_surface_t* picture) const
{
    const double pixelWidth = cairo_image_surface_get_width(picture);
    const double pixelHeight = cairo_image_surface_get_height(picture);
    // cairo reports 0 for a surface that is not an image surface; a scale of 0 makes DrawPicture
    // skip the picture and its caption.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return 0;
    // At most the column's width and half of a page's text height, and never
    // enlarged past 0.75 points a pixel (96 pixels an inch).
    const double contentWidth = m_PageWidth - 2 * SideMargin;
    const double contentHeight = m_PageHeight - TopMargin - BottomMargin;
    // On a 595 by 842 page, a 1000 by 600 picture compares 475 / 1000 = 0.475, 359 / 600 = 0.598
    // and 0.75, so the width decides.
    return std::min({contentWidth / pixelWidth, 0.5 * contentHeight / pixelHeight, 0.75});
}

double CManualLayout::GetPictureHeight(cairo_surface_t* picture, const std::string& caption) const
{
    // Allows one line for the caption; DrawPicture reserves room again for each caption line as it
    // goes. The 4 is the gap below the picture, which DrawPicture adds to m_Y as well.
    return cairo_image_surface_get_height(picture) * GetPictureScale(picture) + 4 +
           (caption.empty() ? 0 : CaptionSize * Leading);
}

void CManualLayout::DrawPicture(cairo_surface_t* picture, const std::string& caption)
{
    const double scale = GetPictureScale(picture);
    if (scale <= 0)
        return;
    const double contentWidth = m_PageWidth - 2 * SideMargin;
    const double width = cairo_image_surface_get_width(picture) * scale;
    const double height = cairo_image_surface_get_height(picture) * scale;

    if (m_PageOpen && m_Y > TopMargin)
        m_Y += PictureSpace;
    // Asks for the picture and its first caption line together, before m_Y is used for drawing,
    // since a page break changes it.
    Reserve(GetPictureHeight(picture, caption));
    const double x = SideMargin + (contentWidth - width) / 2;
    cairo_save(m_Context);
    cairo_translate(m_Context, x, m_Y);
    cairo_scale(m_Context, scale, scale);
    cairo_set_source_surface(m_Context, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_Context), CAIRO_FILTER_GOOD);
    cairo_paint(m_Context);
    cairo_restore(m_Context);
    cairo_set_source_rgb(m_Context, 0.6, 0.6, 0.6);
    cairo_set_line_width(m_Context, 0.5);
    cairo_rectangle(m_Context, x, m_Y, width, height);
    cairo_stroke(m_Context);
    m_Y += height + 4;

    if (!caption.empty())
    {
        const std::vector<SWord> words = SplitWords(caption, CaptionSize, false, true);
        SetFont(CaptionSize, false, true);
        cairo_text_extents_t spaceExtents;
        cairo_text_extents(m_Context, " ", &spaceExtents);
        const double space = spaceExtents.x_advance;
        cairo_set_source_rgb(m_Context, 0.25, 0.25, 0.25);
        for (const CLine& line : WrapWords(words, contentWidth, space))
        {
            // Starts at minus one space to cancel the space added after the last word, which keeps
            // the line centred.
            double lineWidth = -space;
            for (const SWord& word : line)
                lineWidth += word.width + space;
            Reserve(CaptionSize * Leading);
            DrawLines({line}, SideMargin + (contentWidth - lineWidth) / 2, m_Y, CaptionSize, true, space);
            m_Y += CaptionSize * Leading;
        }
        cairo_set_source_rgb(m_Context, 0, 0, 0);
    }
    m_Y += 8;
}

void CManualLayout::Reserve(double height)
{
    // At the top of a page a block is let through even when it is taller than the page; without
    // the m_Y test it would leave a blank page before it.
    if (m_PageOpen && m_Y > TopMargin && m_Y + height > m_PageHeight - BottomMargin)
        EndPage();
    if (!m_PageOpen)
    {
        m_PageOpen = true;
        m_Y = TopMargin;
    }
}

void CManualLayout::EndPage()
{
    const double size = 8;
    const double baseline = m_PageHeight - BottomMargin / 2;
    SetFont(size, false, false);
    cairo_set_source_rgb(m_Context, 0.4, 0.4, 0.4);
    cairo_move_to(m_Context, SideMargin, baseline);
    cairo_show_text(m_Context, m_Footer.c_str());
    // m_PageCount counts finished pages, so the page being closed has the number one higher.
    const std::string number = std::to_string(m_PageCount + 1);
    cairo_text_extents_t extents;
    cairo_text_extents(m_Context, number.c_str(), &extents);
    cairo_move_to(m_Context, m_PageWidth - SideMargin - extents.x_advance, baseline);
    cairo_show_text(m_Context, number.c_str());
    // DrawText sets black once for its whole text, so the lines after a page break rely on the
    // colour being put back here.
    cairo_set_source_rgb(m_Context, 0, 0, 0);
    cairo_show_page(m_Context);
    ++m_PageCount;
    m_PageOpen = false;
}

} // namespace ZQManual
