#pragma once

#include "Platform/Objects/Geometry.h"

#include <string>

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {
class CWindow;
}

namespace Platform::Tooltips {

/// The desktop's one tooltip window: the text it shows, where (the screen
/// position of the mouse when it appeared, bottom-left origin, y upwards) and
/// for which view. It records what a person would see. Headless that is all;
/// on a display (Presenter/Presenter.h) the tip also shows in a borderless
/// window of the pop-up level (ToolTipView.h), sized to the text, its top-left
/// corner `ScreenOffset` right of and below the mouse, hidden with the tip.
/// A tip that would leave the main screen is moved onto it: left from its
/// right edge, and above the mouse (its bottom `AboveOffset` over it) from
/// its bottom edge.
/// Every press of a mouse button and every key pressed hides the tip and is
/// counted (Windows/InputSource.h): a tracker shows nothing after a press
/// until the mouse has left its rectangle.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: process-wide; it holds a reference to the view it shows a tip
/// of, and its window on the display for the rest of the process.
class CToolTipWindow
{
public:
    /// How far right of and below the mouse the tip shows, in pixels: clear
    /// of the pointer's arrow.
    static constexpr float ScreenOffset = 16.0f;
    /// How far above the mouse a tip shows when there is no room below it,
    /// in pixels.
    static constexpr float AboveOffset = 4.0f;

    static CToolTipWindow& Get();

    CToolTipWindow(const CToolTipWindow&) = delete;
    CToolTipWindow& operator=(const CToolTipWindow&) = delete;

    /// Shows `text` (UTF-8) of the tooltip rectangle `tag` of `view` at
    /// `screenLocation`, in place of any tip shown before. A null view hides.
    void Show(Views::CView* view, int tag, const char* text, Objects::SPoint screenLocation);
    /// Hides the tip; nothing when none is shown.
    void Hide();
    /// Hides the tip when it is that of rectangle `tag`.
    void HideTag(int tag);

    bool IsVisible() const { return m_View != nullptr; }
    /// Empty while hidden.
    const std::string& GetText() const { return m_Text; }
    Objects::SPoint GetLocation() const { return m_Location; }
    /// Null while hidden.
    Views::CView* GetView() const { return m_View; }
    /// The tag of the rectangle whose tip is shown; 0 while hidden.
    int GetTag() const { return m_Tag; }
    /// How many times a tip was shown since the process started.
    int GetShowCount() const { return m_ShowCount; }
    /// How many presses of a mouse button and keys there were since the
    /// process started.
    int GetPressCount() const { return m_PressCount; }
    /// The window that shows tips on the display; null while headless and
    /// until the first tip on a display. Ownership: the tooltip window's.
    Windows::CWindow* GetScreenWindow() const { return m_ScreenWindow; }

private:
    CToolTipWindow();
    static void NotePress();
    void ShowOnScreen();
    /// The frame of a tip of `size` for the mouse at `m_Location`, wholly on
    /// the main screen (screen coordinates).
    Objects::SRect PlaceOnScreen(Objects::SSize size) const;

    Views::CView* m_View = nullptr;
    int m_Tag = 0;
    std::string m_Text;
    Objects::SPoint m_Location{0.0f, 0.0f};
    int m_ShowCount = 0;
    int m_PressCount = 0;
    Windows::CWindow* m_ScreenWindow = nullptr; // made with the first tip on a display
};

} // namespace Platform::Tooltips
