#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::GUI {

// The platform functions that portable code (skins, widgets, the editor)
// calls instead of the desktop's own. Native objects are untyped handles of
// the desktop (views, windows, cursors); null or an object of another kind
// makes a function a no-op with the neutral result.
// Thread: GUI (the thread that runs the desktop's event loop). Real-time
// safe: no.

/// The system colours: 0 the colour of text, 1 and 2 the colour behind text;
/// black for any other kind.
Graphics::CColor GetSystemColor(int kind);

/// The native cursor of a cursor kind (`ECursorKind`; the arrow for kinds
/// without a cursor of their own). Ownership: one reference for the caller.
void* GetNativeCursor(int kind);
/// Always null: this platform loads no cursor files.
void* GetNativeCursorFromFile(const char* path);
/// Shows the native cursor unless it is shown already.
void SetNativeCursor(void* cursor);
/// The native cursor shown now (no reference for the caller).
void* GetCurrentNativeCursor();
/// The mouse position on the screen (top-left origin).
Core::C2DPoint GetMouseScreenPosition();

/// Modal message boxes headed `title` explaining `text` (null shows ""), in
/// the error, warning and information styles; each returns when the user
/// closes it. `parent` places nothing: the boxes are application-modal.
void ShowErrorMessage(void* parent, const char* text, const char* title);
void ShowWarningMessage(void* parent, const char* text, const char* title);
void ShowInformationMessage(void* parent, const char* text, const char* title);

/// Whether the native window is opaque: through its framework window
/// (not IsTransparent) when it has one, else its alpha is 1.
bool IsNativeWindowOpaque(void* window);
/// Sets the native window's alpha: through its framework window (SetOpacity:
/// clamped, stored, notified) when it has one, else directly.
void SetNativeWindowAlpha(void* window, float alpha);

/// The screen position of the view's top-left corner: its widget's
/// (GetScreenPosition) when it belongs to one; (0, 0) for no view.
Core::C2DPoint GetNativeViewScreenPosition(void* view);
/// Moves the view under `parent`, keeping its position: through the widgets
/// (SetParentWidget) when both views belong to one, else directly; nothing
/// when `parent` is no view.
void SetNativeViewParent(void* view, void* parent);

/// Screen coordinates to the coordinates of `view`, in place; the point stays
/// when the view has no window.
void ScreenToNativeView(void* view, Core::C2DPoint& point);

/// The user's Preferences folder, as a new text from array new that the
/// caller deletes; `out` is null when the user has none.
void GetPreferencesFolder(char** out);

/// Opens a document, a folder or a web address with the user's default
/// application; true when the opener ran and succeeded. The text goes to the
/// opener as one argument, never through a shell. Nothing is reported on
/// failure.
bool OpenFileOrURL(const char* text);

} // namespace Orvex::GUI
