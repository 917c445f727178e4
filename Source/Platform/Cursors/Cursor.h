#pragma once

#include "Platform/Objects/Object.h"

namespace Platform::Cursors {

/// A mouse cursor ("NSCursor"): one of the desktop's own shapes, and which
/// cursor is shown now. Headless, setting a cursor only records it; on a
/// display (Presenter/Presenter.h) it shows over the layer's windows.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the desktop's cursors live as long as the process; the getters
/// hand out no reference (retain to keep one).
class CCursor : public Objects::CObject
{
public:
    /// The desktop's cursor shapes.
    enum EShape : int
    {
        Arrow,
        PointingHand,
        Crosshair,
        ResizeUp,
        ResizeLeftRight,
        ResizeUpDown,
        OperationNotAllowed,
        IBeam,
        OpenHand,
    };

    /// The class "NSCursor".
    static Objects::Class GetClass();
    /// The desktop's cursor of that shape (the arrow for an unknown shape).
    static CCursor* GetSystemCursor(EShape shape);
    /// The cursor shown now; the arrow until another is set.
    static CCursor* GetCurrentCursor();
    /// How many times a cursor was set so far.
    static int GetSetCount();

    EShape GetShape() const { return m_Shape; }
    /// Shows this cursor from now on.
    void Set();

private:
    CCursor() = default;
    friend class Objects::CDesktopClassFactory;

    EShape m_Shape = Arrow;
};

} // namespace Platform::Cursors
