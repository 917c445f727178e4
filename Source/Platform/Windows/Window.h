#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/BackingStore.h"
#include "Platform/Windows/KeyViewLoop.h"

#include <vector>

namespace Platform::Events {
class CEvent;
}

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {

/// The style bits of a window's frame.
enum EWindowStyleMask : unsigned int
{
    BorderlessWindowMask = 0,
    TitledWindowMask = 1u << 0,
    ClosableWindowMask = 1u << 1,
    /// A utility panel: a slimmer title bar (`UtilityTitleBarHeight`).
    UtilityWindowMask = 1u << 4,
};

/// Posted (NotificationCenter.h) about a window after its frame size changed.
extern const char* const WindowDidResizeNotification;
/// Posted about a window when Close starts, before it is hidden or released.
extern const char* const WindowWillCloseNotification;
/// Posted about a window after it became the key window.
extern const char* const WindowDidBecomeKeyNotification;
/// Posted about a window after it stopped being the key window.
extern const char* const WindowDidResignKeyNotification;

/// How `OrderWindow` places a window.
enum EWindowOrderingMode : int
{
    WindowOut = 0,   ///< hidden
    WindowAbove = 1, ///< shown just above the window it is ordered relative to
};

/// Window levels: windows of a higher level stay in front.
enum EWindowLevel : int
{
    NormalWindowLevel = 0,
    /// Pop-up menus: borderless windows above every other.
    PopUpMenuWindowLevel = 101,
    /// Tooltips: borderless windows above the pop-up menus.
    ToolTipWindowLevel = 102,
    ScreenSaverWindowLevel = 1000,
};

/// A top-level window ("NSWindow"): its frame on the screen (bottom-left
/// origin, y upwards), the content view that fills its content rectangle, its
/// title, alpha, level, child windows, whether it is shown and whether it is
/// the key window, and its first responder.
///
/// A titled window has a title bar of `TitleBarHeight` above its content; a
/// borderless one is all content. The window's base coordinates have their
/// origin at the bottom-left corner of its frame.
///
/// Drawing: the window keeps a backing store of its content size, which its
/// display pass (DisplayPass.h) draws the views into; "displayIfNeeded" runs
/// it. On a display (Presenter/Presenter.h) a shown window is mirrored by
/// an X window of its content size, and every pass copies what it drew.
/// Input: `SendEvent` hands an input event to the view it is for.
///
/// Messages: becoming and stopping being the key window sends the window
/// "becomeKeyWindow" and "resignKeyWindow" (the new key window is already
/// the key window when the old one is told), each followed by its
/// notification, `WindowDidResignKeyNotification` about the old one and
/// `WindowDidBecomeKeyNotification` about the new one; a key that no responder took
/// ends at the window's "keyDown:", where Tab and Shift-Tab move through the
/// key-view loop (SelectNextKeyView). Run-time subclasses override these and
/// "canBecomeKeyWindow" (YES here for every window: the desktop's refusal
/// for borderless windows is left out, since every window the framework
/// makes answers YES).
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference, which
/// Close gives back while the window is released when closed (the default).
/// A window holds its content view, its title and its first responder; it
/// does not hold its parent or its child windows.
class CWindow : public Objects::CObject
{
public:
    static constexpr float TitleBarHeight = 22.0f;
    static constexpr float UtilityTitleBarHeight = 16.0f;

    /// The class "NSWindow".
    static Objects::Class GetClass();
    /// The class "NSPanel", a window class under "NSWindow" with nothing of
    /// its own: utility panels are made from it.
    static Objects::Class GetPanelClass();
    /// A new window whose content rectangle (screen coordinates) is
    /// `contentRect`, with an empty content view; not shown.
    static CWindow* Create(const Objects::SRect& contentRect, unsigned int styleMask);
    /// Sets up a window just made from a class under "NSWindow".
    void InitWithContentRect(const Objects::SRect& contentRect, unsigned int styleMask);

    Objects::SRect GetFrame() const { return m_Frame; }
    /// Moves and sizes the frame; the content view follows the content size
    /// and a new size posts `WindowDidResizeNotification`. `display` asks for
    /// the window to be drawn again. Child windows keep their place from the
    /// frame's top-left corner. A frame whose top-left corner moves is placed
    /// by the program from then on (IsPositioned).
    void SetFrame(const Objects::SRect& frame, bool display);
    void SetFrameOrigin(Objects::SPoint origin);
    /// Whether the program placed the window (SetFrame, SetFrameOrigin,
    /// Center); until it does, a window manager on the display places it.
    bool IsPositioned() const { return m_Positioned; }
    /// The display moved or sized the window (a person through the window
    /// manager): takes `frame` as SetFrame does, without asking the display
    /// to show it there again.
    void TakeFrameFromScreen(const Objects::SRect& frame);
    /// Places the frame in the middle of the main screen.
    void Center();
    /// The content rectangle that a frame of this window's style holds.
    Objects::SRect ContentRectForFrameRect(const Objects::SRect& frame) const;
    /// The content rectangle that a frame of `styleMask` holds, and back.
    static Objects::SRect ContentRectForFrameRect(const Objects::SRect& frame, unsigned int styleMask);
    static Objects::SRect FrameRectForContentRect(const Objects::SRect& content, unsigned int styleMask);
    unsigned int GetStyleMask() const { return m_StyleMask; }
    /// Resizes the frame so that its content is `size`, keeping the frame's
    /// bottom-left corner.
    void SetContentSize(Objects::SSize size);

    Views::CView* GetContentView() const { return m_ContentView; }
    /// Makes `view` the content view (out of any superview it had), sized to
    /// the content rectangle; the previous content view leaves the window.
    void SetContentView(Views::CView* view);

    /// A point of the window's base coordinates on the screen, and back.
    Objects::SPoint ConvertBaseToScreen(Objects::SPoint point) const;
    Objects::SPoint ConvertScreenToBase(Objects::SPoint point) const;

    bool IsVisible() const { return m_Visible; }
    void OrderFront();
    /// Shows the window above the window numbered `relativeTo` (WindowAbove)
    /// or hides it (WindowOut), and records where it was placed.
    void OrderWindow(EWindowOrderingMode mode, int relativeTo);
    /// The number of the window it was last ordered above with OrderWindow;
    /// 0 when never, or when it was ordered out since.
    int GetOrderedAbove() const { return m_OrderedAbove; }
    /// The window's number, unique in the process and never 0.
    int GetWindowNumber() const { return m_Number; }
    /// The window alive whose number is `number`; null when none is.
    static CWindow* GetWindowWithNumber(int number);
    /// Hides the window; a hidden window is not the key window. The key
    /// window hidden gives the key status back to the window that had it
    /// before, when that one is still shown.
    void OrderOut();
    bool IsKeyWindow() const;
    /// The key window; null when no window of the process is.
    static CWindow* GetKeyWindow();
    /// Makes this the key window (the one that receives keys); one at a time.
    /// Nothing when the window answers NO to "canBecomeKeyWindow". On a
    /// display, a shown key window has the display's keyboard (a window
    /// made key while hidden gets it when shown).
    void MakeKeyWindow();
    /// The display gave the keyboard to a window of another program: this
    /// window stops being the key window, and no window of the process is
    /// key. Nothing when it is not the key window.
    void ResignKeyWindow();
    /// The desktop gave its keyboard to this window, as a window manager does
    /// when a person picks it (on a display: the X focus arrived at its X
    /// window). The window that a click would have made key becomes the key
    /// window and has the display's keyboard: of the windows lying inside
    /// this one (borderless child windows of the normal level, drawn in its
    /// pixels, as a host's plug-in view is), the one that was key last while
    /// it is still shown, else the front-most shown one, else this window
    /// itself.
    void TakeDesktopFocus();
    /// The desktop gave its keyboard to a window that this window's modal
    /// run blocks, as a window manager may when a dialog above this one
    /// goes: the keys come back. The key window keeps them when it is this
    /// window or one of its child windows, else this window becomes key.
    void TakeBackDesktopFocus();
    /// The desktop gave its keyboard from this window to a window of another
    /// program: the key window resigns when it is this window or lies inside
    /// it (the display tells only the window that had its keyboard, which is
    /// the one around the key window when the window manager focused that).
    void LoseDesktopFocus();
    /// Whether "canBecomeKeyWindow" answers YES.
    bool CanBecomeKeyWindow();
    void MakeKeyAndOrderFront();

    /// The responder that receives keys first; the window itself when none.
    Objects::id GetFirstResponder();
    /// Asks the current first responder to resign ("resignFirstResponder"),
    /// then `responder` to accept and become first responder
    /// ("acceptsFirstResponder", "becomeFirstResponder"); null or a refusal
    /// leaves the window itself first responder. True when `responder` is the
    /// first responder afterwards (null counts as the window).
    bool MakeFirstResponder(Objects::id responder);

    /// Off at first: the loop is then made once, when first used, unless
    /// RecalculateKeyViewLoop makes it.
    void SetAutorecalculatesKeyViewLoop(bool autorecalculates);
    bool AutorecalculatesKeyViewLoop() const { return m_KeyViewLoop.Autorecalculates(); }
    /// Makes the key-view loop from the content view's views as they are now.
    void RecalculateKeyViewLoop();
    /// Makes the view after the first responder in the key-view loop (the
    /// first one when the first responder is none of the loop) the first
    /// responder, skipping views that refuse; a view that selects text
    /// ("selectText:", a text field) gets its whole text selected. Previous:
    /// the same backwards. Nothing when no view of the loop accepts.
    void SelectNextKeyView();
    void SelectPreviousKeyView();

    CWindow* GetParentWindow() const { return m_Parent; }
    /// Whether this is `window` or a child window of it, at any depth.
    bool IsWithin(const CWindow& window) const;
    /// Attaches `child` above this window; it moves with its parent. Nothing
    /// for null or for a window that this one is a child of. On a display, a
    /// borderless child of the normal level lies inside its parent's pixels;
    /// any other stays a window of its own kept above its parent.
    void AddChildWindow(CWindow* child);
    void RemoveChildWindow(CWindow* child);
    /// The windows attached above this one, oldest first ("childWindows").
    const std::vector<CWindow*>& GetChildWindows() const { return m_Children; }

    float GetAlphaValue() const { return m_Alpha; }
    void SetAlphaValue(float alpha) { m_Alpha = alpha; }
    /// Never null.
    Objects::CString* GetTitle() const { return m_Title; }
    /// Keeps a reference to `title`; null sets an empty title.
    void SetTitle(Objects::CString* title);
    int GetLevel() const { return m_Level; }
    /// On a display, a borderless window above `NormalWindowLevel` stays in
    /// front of every other and out of the window manager's hands.
    void SetLevel(int level);
    /// The level of a desktop level key: 13 (screen saver) gives
    /// `ScreenSaverWindowLevel`, every other key `NormalWindowLevel`.
    static int GetLevelForKey(int key);

    /// Runs a display pass for what is marked in the content view's tree,
    /// after sizing the backing store to the content (a new size marks it all).
    void DisplayIfNeeded();
    /// Marks the whole content and runs a display pass.
    void Display();
    /// Sends "displayIfNeeded" to every shown window, as the desktop does at
    /// the end of each turn of the GUI thread's run loop: what input, timers
    /// and performs marked gets drawn (and shown on a display).
    static void DisplayShownWindowsIfNeeded();
    /// What the window shows.
    const CBackingStore& GetBackingStore() const { return m_BackingStore; }

    /// Delivers an input event as the desktop does: a button press makes a
    /// window of the normal level the key window (and brings the display's
    /// keyboard back to it), then goes to the front-most shown view under it
    /// ("hitTest:"), which becomes first responder when it accepts to; drags
    /// and the release go to the view that got the press; the wheel to the
    /// view under the mouse; keys and modifier changes to the first
    /// responder, and a Return key down without Command, Control or Option
    /// then presses the default button cell; moves and drags also update the
    /// tracking areas (TrackingUpdate.h). Mouse events move the mouse
    /// position (Events/Event.h). Nothing for null or an event of another
    /// window.
    void SendEvent(Events::CEvent* event);

    /// The button cell that Return presses ("performClick:"); null for none.
    Objects::id GetDefaultButtonCell() const { return m_DefaultButtonCell; }
    /// The window holds the cell; null leaves the window without one.
    void SetDefaultButtonCell(Objects::id cell);

    bool IsReleasedWhenClosed() const { return m_ReleasedWhenClosed; }
    void SetReleasedWhenClosed(bool released) { m_ReleasedWhenClosed = released; }
    /// Posts `WindowWillCloseNotification`, hides the window and, when it is
    /// released when closed, gives back one reference (the window may be
    /// freed by that).
    void Close();

    /// Whether the window stays out of the application's Windows menu (no by default).
    bool IsExcludedFromWindowsMenu() const { return m_ExcludedFromWindowsMenu; }
    void SetExcludedFromWindowsMenu(bool excluded) { m_ExcludedFromWindowsMenu = excluded; }
    /// Whether the window casts a shadow (yes by default).
    bool HasShadow() const { return m_HasShadow; }
    void SetHasShadow(bool shadow) { m_HasShadow = shadow; }

    /// The title bar's zoom (2) and miniaturise (1) buttons: hidden or shown.
    void SetStandardButtonHidden(int button, bool hidden);
    bool IsStandardButtonHidden(int button) const;

protected:
    CWindow();
    ~CWindow() override;

private:
    friend class Objects::CDesktopClassFactory;
    void SizeContentView();
    // Takes the frame and moves the child windows with its top-left corner;
    // whether that corner moved.
    bool MoveFrame(const Objects::SRect& frame);
    // Mirrors the window on the display when there is one (Presenter.h).
    void ShowOnScreen();
    // The window's number on the display for one it belongs to: the key
    // window's own window; 0 for none.
    int FindOwnerOnScreen() const;
    // Runs a display pass; the box drawn, in base coordinates.
    Objects::SRect Draw();
    // Whether the window lies inside its parent's pixels on a display.
    bool IsEmbedded() const;
    // The window whose pixels this one lies in: the nearest ancestor, or
    // itself, that is not embedded.
    CWindow& GetOutermostWindow();
    // The front-most shown window lying inside this one, at any depth; this
    // window when none does.
    CWindow& GetFrontEmbeddedWindow();
    // Gives the display's keyboard to the window when it is the shown key window.
    void GiveScreenKeyboard() const;
    // Sends "resignKeyWindow" and posts WindowDidResignKeyNotification.
    void TellResignedKey();
    void SendMouseEvent(Events::CEvent& event);
    void PressDefaultButton(const Events::CEvent& event);
    // `direction`: 1 forwards, -1 backwards.
    void SelectKeyView(int direction);
    static void DisplayIfNeededImplementation(Objects::id self, Objects::SEL);
    static void Nothing(Objects::id self, Objects::SEL);
    static void MoveThroughKeyViews(Objects::id self, Objects::SEL, Objects::id event);
    static Objects::BOOL AnswerYes(Objects::id self, Objects::SEL);

    Objects::SRect m_Frame{{0.0f, 0.0f}, {0.0f, 0.0f}};
    unsigned int m_StyleMask = BorderlessWindowMask;
    Views::CView* m_ContentView = nullptr;
    Objects::id m_FirstResponder = nullptr; // null: the window itself
    CKeyViewLoop m_KeyViewLoop;
    Views::CView* m_MouseDownView = nullptr; // held from a press to its release
    CBackingStore m_BackingStore;
    CWindow* m_Parent = nullptr;
    std::vector<CWindow*> m_Children;
    Objects::CString* m_Title = nullptr;
    Objects::id m_DefaultButtonCell = nullptr;
    float m_Alpha = 1.0f;
    int m_Level = NormalWindowLevel;
    bool m_Visible = false;
    bool m_ReleasedWhenClosed = true;
    unsigned int m_HiddenButtons = 0; // bit per standard button
    int m_Number = 0;
    int m_OrderedAbove = 0;
    // The window lying inside this one that was key last; 0 for none.
    int m_KeyInside = 0;
    // Shown by a modal run: blocks the window it came from.
    bool m_ShownModal = false;
    // The window it was opened from, for a modal window or a utility panel
    // of no parent (0 for none).
    int m_Owner = 0;
    bool m_Positioned = false;
    bool m_ExcludedFromWindowsMenu = false;
    bool m_HasShadow = true;
};

} // namespace Platform::Windows
