#pragma once

#include "Platform/Presenter/ScreenInput.h"
#include "Platform/Presenter/ScreenWindow.h"

#include <cstdint>
#include <memory>

namespace Platform::Presenter {

/// Shows the desktop layer's windows on an X11 display. Each window is known
/// by its window number; the presenter keeps one X window per number, places
/// and stacks it as asked (SScreenWindow), copies pixels to it, shows the
/// cursor on it and gives it the keyboard, and knows nothing else of the
/// layer's windows. A window of its own keeps the size the layer gives it:
/// the window manager is told that a person cannot resize it, as no window
/// of the layer has a style a person resizes.
///
/// Coordinates here are the display's: origin at the top-left corner of the
/// screen, y downwards, in pixels. Pixels are 0xAARRGGBB words, top row first.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: one presenter per process, made on first use and kept to the
/// end of the process (the server frees its X windows then); it owns its
/// display connection, its X windows and its cursors.
class CPresenter
{
public:
    /// The cursors the presenter shows.
    enum ECursor : int
    {
        ArrowCursor,
        PointingHandCursor,
        CrosshairCursor,
        ResizeUpCursor,
        ResizeLeftRightCursor,
        ResizeUpDownCursor,
        NotAllowedCursor,
        IBeamCursor,
        OpenHandCursor,
    };

    /// The process's presenter when the display named by the `DISPLAY`
    /// variable opens; null otherwise (the layer stays headless then). The
    /// display is tried once per process.
    static CPresenter* GetShared();
    /// Keeps the process headless: GetShared answers null from now on, even
    /// when a display is named. For runs that must show nothing (pictures
    /// taken for files, scripted runs); call it before any window is made.
    static void StayHeadless();

    CPresenter(const CPresenter&) = delete;
    CPresenter& operator=(const CPresenter&) = delete;
    ~CPresenter();

    /// Creates the X window of `number` when it has none (and its owner's
    /// when an embedded window's owner has none yet: that one stays unmapped
    /// until shown), places, sizes (at least 1 pixel), titles and stacks it as
    /// `window` says, and shows it once it has a picture (Present): the
    /// display never shows the window before its first picture. Asks the
    /// display only for what changed since the last Show: a new size keeps
    /// the window where it is, and a window of its own that the program did
    /// not place is placed by the window manager. A window newly mapped, and
    /// a floating one, go in front.
    void Show(int number, const SScreenWindow& window);
    /// Unmaps the X window of `number` and queues its `Gone` input; nothing
    /// when it has none.
    void Hide(int number);
    /// Destroys the X window of `number` with the windows embedded in it,
    /// and queues their `Gone` inputs; nothing when it has none.
    void Forget(int number);
    /// Copies the part (x, y, width, height) of `pixels` (`pixelsWidth` ×
    /// `pixelsHeight` words) to the same place of the X window of `number`,
    /// cut to the pixels, and shows a window that Show asked for and that had
    /// no picture yet. Until the display shows the window, all of `pixels` is
    /// also its background, which the display paints the moment it shows it.
    /// A part that one window embedded in it (with a picture of its own)
    /// covers whole is not copied: the layer's window draws it again when the
    /// display first shows it. Nothing when the window has no X window.
    void Present(int number, const std::uint32_t* pixels, int pixelsWidth, int pixelsHeight, int x, int y, int width,
                 int height);
    /// How many times pixels were copied to the X window of `number` since it
    /// was made; 0 when it has none. What a frame-rate figure counts.
    long GetPresentedFrames(int number) const;
    /// Whether the X window of `number` got a picture since Show last asked
    /// to show it; false when it has none.
    bool HasPicture(int number) const;

    /// Gives the display's keyboard (the X input focus) to the X window of
    /// `number`, as the layer's key window: at once when the display shows
    /// it, else as soon as it does (a window manager maps a new window a
    /// while later). The request carries the time of the person's last input
    /// and asks the window manager too, so that its focus-stealing
    /// prevention lets it through; until it is carried out, the focus that
    /// other windows of the layer gained before is no news. Nothing when the
    /// window has none, when it floats or when it is not to be shown.
    void GiveKeyboard(int number);

    /// Sends every pointer event of the display to the X window of `number`
    /// until `UngrabPointer`, places relative to that window (a pop-up menu
    /// sees the press that dismisses it wherever it happens), and every key
    /// too, wherever the pointer is (Escape dismisses it). False when the
    /// window has none or the display refused the pointer's grab; a refused
    /// keyboard grab leaves keys where the display sends them.
    bool GrabPointer(int number);
    /// Ends the grabs of the pointer and the keyboard; nothing without them.
    void UngrabPointer();

    /// Shows `cursor` over every X window, those made later included.
    void SetCursor(ECursor cursor);
    /// The X cursor (an XID) that `cursor` is shown with; made on first use.
    unsigned long GetXCursor(ECursor cursor);
    /// The X cursor last shown over the X window of `number`; 0 when it has
    /// no X window.
    unsigned long GetXCursorOfWindow(int number) const;

    /// The size of the display's screen in pixels.
    int GetScreenWidth() const;
    int GetScreenHeight() const;

    /// Sends what was asked to the display server and waits until it handled it.
    void Sync();
    /// The X window of `number` (an XID); 0 when it has none.
    unsigned long GetXWindow(int number) const;

    /// The next input for a window of the layer, read from the display
    /// without waiting; false when there is none. X events of no window of
    /// the layer and of no interest are passed over.
    bool TakeInput(SScreenInput& input);
    /// The file descriptor of the display connection, readable when X events
    /// may have arrived (for a run loop that waits on it).
    int GetConnectionNumber() const;

private:
    struct SState;
    struct SWindowRecord;
    explicit CPresenter(std::unique_ptr<SState> state);
    bool Translate(const void* xEvent, SScreenInput& input);
    bool TranslateMove(int number, SScreenInput& input);
    bool TranslateFocus(int number, const void* xEvent, SScreenInput& input);
    // The window manager asks the window to take the keyboard.
    void TakeFocus(int number, const void* xEvent);
    // The display shows `number` now: its picture is drawn, and a keyboard
    // waiting for it goes to it. False when it was shown before or when a
    // picture of it is still to be drawn.
    bool NoteExposed(int number);
    // Whether a window embedded in `record`'s window, with a picture of its
    // own, covers its part (left, top)–(right, bottom).
    bool IsCovered(const SWindowRecord& record, int left, int top, int right, int bottom) const;
    // Remembers the time of a person's key or button for the window's requests.
    void NoteUserTime(int number, const void* xEvent);
    void FocusNow(int number);
    // The number of the layer's window whose X window is `xWindow`; 0 for none.
    int FindNumber(unsigned long xWindow) const;
    unsigned long EnsureXWindow(int number, unsigned long xParent, bool floating);
    void ShowTopLevel(SWindowRecord& record, const SScreenWindow& window);
    void Configure(SWindowRecord& record, const SScreenWindow& window);
    // The X window of its own that the X window `xWindow` lies in.
    unsigned long TopLevelOf(unsigned long xWindow) const;
    void DropEmbeddedIn(unsigned long xWindow);

    std::unique_ptr<SState> m_State;
};

} // namespace Platform::Presenter
