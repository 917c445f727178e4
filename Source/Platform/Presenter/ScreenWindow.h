#pragma once

#include <string>

namespace Platform::Presenter {

/// How a window of the layer is to sit on the display (CPresenter::Show).
struct SScreenWindow
{
    /// What the window is, as the window manager is told
    /// ("_NET_WM_WINDOW_TYPE"): it decorates, places and stacks each kind
    /// after its own rules.
    enum EKind : int
    {
        Normal,
        Dialog,
        /// A small panel of tools or values.
        Utility,
        PopUpMenu,
        ToolTip,
    };

    /// UTF-8, for the window manager's title bar.
    std::string title;
    /// The content's top-left corner and size in pixels: on the screen
    /// (origin at its top-left corner, y down), or inside the content of
    /// `owner` when `embedded`.
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    /// The program chose (x, y), and the window manager keeps it. Otherwise
    /// the window manager places a window of its own when it first shows,
    /// and (x, y) count only without one.
    bool positioned = false;
    EKind kind = Normal;
    /// The number of the window this one belongs to; 0 for none. An embedded
    /// window lies inside its owner's pixels, moves and stacks with it; any
    /// other is a window of its own that the window manager keeps above its
    /// owner ("WM_TRANSIENT_FOR").
    int owner = 0;
    bool embedded = false;
    /// Above every other window and out of the window manager's hands: no
    /// frame, no focus (pop-up menus, tooltips).
    bool floating = false;
    /// The window blocks its owner until it is done ("_NET_WM_STATE_MODAL").
    bool modal = false;
};

} // namespace Platform::Presenter
