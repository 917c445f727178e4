#pragma once

#include "Platform/Presenter/Presenter.h"

#include <X11/Xlib.h>

#include <array>

namespace Platform::Presenter {

/// The X cursors of the presenter's cursors, each made from the cursor font
/// on first use.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns the X cursors it made, which it frees before the display
/// connection they were made on closes (the owner's duty).
class CCursorTable
{
public:
    explicit CCursorTable(Display* display) : m_Display(display) {}
    ~CCursorTable();
    CCursorTable(const CCursorTable&) = delete;
    CCursorTable& operator=(const CCursorTable&) = delete;

    /// The X cursor of `cursor`; an unknown one shows the arrow.
    Cursor Get(CPresenter::ECursor cursor);

private:
    Display* m_Display;
    std::array<Cursor, CPresenter::OpenHandCursor + 1> m_Cursors{}; // None until first used
};

} // namespace Platform::Presenter
