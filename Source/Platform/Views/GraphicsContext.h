#pragma once

#include "Platform/Objects/Object.h"

namespace Platform::Drawing {
class CContext;
}

namespace Platform::Views {

/// The drawing destination of a display pass ("NSGraphicsContext"): its port
/// is the 2-D drawing context that a view's "drawRect:" draws into. While a
/// window draws a view, the context over the window's backing store is the
/// current one of the thread, with the view's coordinates as user space and
/// the rectangles being drawn as the clip.
/// Thread: the GUI thread; each thread has its own current context.
/// Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. A
/// context holds its port; the thread holds its current context.
class CGraphicsContext : public Objects::CObject
{
public:
    /// The class "NSGraphicsContext".
    static Objects::Class GetClass();
    /// A context drawing into `port`; null for a null port.
    static CGraphicsContext* Create(Drawing::CContext* port);

    /// The calling thread's current context; null outside a display pass.
    static CGraphicsContext* GetCurrentContext();
    /// Makes `context` (null for none) the calling thread's current context.
    static void SetCurrentContext(CGraphicsContext* context);

    Drawing::CContext* GetGraphicsPort() const { return m_Port; }
    /// Saves the port's graphics state; RestoreGraphicsState brings it back.
    void SaveGraphicsState();
    void RestoreGraphicsState();

protected:
    ~CGraphicsContext() override;

private:
    CGraphicsContext() = default;
    friend class Objects::CDesktopClassFactory;

    Drawing::CContext* m_Port = nullptr;
};

} // namespace Platform::Views
