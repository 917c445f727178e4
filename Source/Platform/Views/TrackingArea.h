#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

namespace Platform::Views {

/// A region of a view that reports the mouse to an owner ("NSTrackingArea"):
/// while the area belongs to a view of a window, the window sends the owner
/// "mouseEntered:" and "mouseExited:" when the mouse crosses the area's edge,
/// and "mouseMoved:" while it moves inside, as its options ask.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. A view
/// holds the areas added to it; an area does not hold its owner.
class CTrackingArea : public Objects::CObject
{
public:
    /// The option bits of an area, as the desktop numbers them.
    enum EOption : unsigned int
    {
        /// Entering and leaving are reported.
        MouseEnteredAndExited = 0x1,
        /// Moves inside are reported.
        MouseMoved = 0x2,
        /// Active while the application is (always, on this desktop).
        ActiveInActiveApp = 0x40,
        /// The area follows the view's visible rectangle; its own rectangle is
        /// not used.
        InVisibleRect = 0x200,
        /// Entering and leaving are reported while a button is held too.
        EnabledDuringMouseDrag = 0x400,
    };

    /// The class "NSTrackingArea".
    static Objects::Class GetClass();
    /// An area over `rect` (in the coordinates of the view it is added to).
    static CTrackingArea* Create(const Objects::SRect& rect, unsigned int options, Objects::id owner);

    Objects::SRect GetRect() const { return m_Rect; }
    unsigned int GetOptions() const { return m_Options; }
    Objects::id GetOwner() const { return m_Owner; }

    /// Whether the mouse was inside when the window last looked; the window
    /// keeps it up to date.
    bool IsMouseInside() const { return m_MouseInside; }
    void SetMouseInside(bool inside) { m_MouseInside = inside; }

private:
    CTrackingArea() = default;
    friend class Objects::CDesktopClassFactory;

    Objects::SRect m_Rect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    unsigned int m_Options = 0;
    Objects::id m_Owner = nullptr;
    bool m_MouseInside = false;
};

} // namespace Platform::Views
