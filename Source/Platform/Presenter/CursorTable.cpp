/*
 * Makes X cursors from the cursor font on demand and keeps them by cursor number until the table
 * goes.
 */
#include "Platform/Presenter/CursorTable.h"

#include "Platform/Presenter/X11Functions.h"

#include <X11/cursorfont.h>

namespace Platform::Presenter {

namespace {

// The cursor font's glyph of each cursor, in ECursor's order.
constexpr unsigned int CursorGlyphs[] = {
    XC_left_ptr,          XC_hand2,    XC_crosshair, XC_sb_up_arrow, XC_sb_h_double_arrow,
    XC_sb_v_double_arrow, XC_X_cursor, XC_xterm,     XC_fleur};

} // namespace

CCursorTable::~CCursorTable()
{
    // Slots not asked for still hold None, which is no cursor to free.
    for (const Cursor cursor : m_Cursors)
        if (cursor != None)
            XFreeCursor(m_Display, cursor);
}

Cursor CCursorTable::Get(CPresenter::ECursor cursor)
{
    // Keeps the index inside the glyph and cursor arrays, which must both grow with the enum.
    const std::size_t index =
        cursor >= CPresenter::ArrowCursor && cursor <= CPresenter::OpenHandCursor ? cursor : CPresenter::ArrowCursor;
    Cursor& made = m_Cursors[index];
    if (made == None)
        made = XCreateFontCursor(m_Display, CursorGlyphs[index]);
    return made;
}

} // namespace Platform::Presenter
