/*
 * Translates framework cursor kinds into system cursors with one switch, and reads or changes the
 * cursor on screen. GetCursorForKind does the lookup, and GetCursor adds a reference to its
 * result.
 */
#include "Orvex/GUI/Core/Private/OSXCursors.h"

#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Cursors/Cursor.h"

namespace Orvex::GUI::OSXGUIUtils {

using Platform::Cursors::CCursor;

CCursor* GetCursorForKind(int kind)
{
    switch (kind)
    {
    case HandCursor:
        return CCursor::GetSystemCursor(CCursor::PointingHand);
    case CrossCursor:
        return CCursor::GetSystemCursor(CCursor::Crosshair);
    case UpCursor:
        return CCursor::GetSystemCursor(CCursor::ResizeUp);
    case SizeCursor:
    case SizeHCursor:
        return CCursor::GetSystemCursor(CCursor::ResizeLeftRight);
    case SizeVCursor:
        return CCursor::GetSystemCursor(CCursor::ResizeUpDown);
    case NotAllowedCursor:
        return CCursor::GetSystemCursor(CCursor::OperationNotAllowed);
    case IBeamCursor:
        return CCursor::GetSystemCursor(CCursor::IBeam);
    case OpenHandCursor:
        return CCursor::GetSystemCursor(CCursor::OpenHand);
    default:
        return CCursor::GetSystemCursor(CCursor::Arrow);
    }
}

CCursor* GetCursor(int kind)
{
    // The retain is what separates this from GetCursorForKind: each call must be matched by one
    // release from the caller.
    return static_cast<CCursor*>(Platform::Objects::Retain(GetCursorForKind(kind)));
}

CCursor* GetCurrentCursor()
{
    return CCursor::GetCurrentCursor();
}

void SetCursor(Platform::Objects::id cursor)
{
    CCursor* checked = AsNSCursor(cursor);
    // The comparison is by object identity, so a different object with the same image is still
    // set. Skipping the current cursor avoids a needless call when this runs repeatedly.
    if (checked != nullptr && checked != CCursor::GetCurrentCursor())
        checked->Set();
}

} // namespace Orvex::GUI::OSXGUIUtils
