#pragma once

#include "Platform/Objects/Object.h"

#include <cstdint>
#include <vector>

struct osmesa_context;

namespace Platform::Views {
class CView;
}

namespace Platform::OpenGL {

class COpenGLPixelFormat;

/// An OpenGL 1.x state machine with GLU ("NSOpenGLContext") that renders off
/// screen, in software (OSMesa), into pixels of its own: its drawable. Bound
/// to a view, the drawable takes the view's size on `Update`, and `FlushBuffer`
/// copies the finished frame into what the view shows. Without a view the
/// drawable is one pixel, so that the context can still be made current and
/// asked about its renderer.
///
/// The GL and GLU functions act on the calling thread's current context: one
/// context at a time per thread, from `MakeCurrentContext` to
/// `ClearCurrentContext` (or another context's `MakeCurrentContext`).
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. The
/// context holds one reference to its view and owns its drawable; the thread
/// does not hold its current context, and a context that goes while current
/// leaves the thread without one.
class COpenGLContext : public Objects::CObject
{
public:
    /// The class "NSOpenGLContext".
    static Objects::Class GetClass();
    /// A context of `format` that shares its textures and lists with `share`
    /// (null for none); null for a null format or when the renderer makes no
    /// context.
    static COpenGLContext* Create(const COpenGLPixelFormat* format, const COpenGLContext* share);

    /// The view the drawable is bound to; null for none.
    Views::CView* GetView() const { return m_View; }
    /// Binds the drawable to `view` (null: as ClearDrawable) and sizes it to
    /// the view's.
    void SetView(Views::CView* view);
    /// Unbinds the drawable from its view; back to one pixel.
    void ClearDrawable();
    /// Sizes the drawable to the view's bounds (whole pixels, at least one).
    /// What a resize keeps of the pixels is undefined until the next frame.
    void Update();

    /// Makes this the calling thread's current context, drawing into its
    /// drawable.
    void MakeCurrentContext();
    /// Leaves the calling thread without a current context.
    static void ClearCurrentContext();
    /// The calling thread's current context; null for none.
    static COpenGLContext* GetCurrentContext();

    /// Finishes the frame and, while the view draws in a display pass, copies
    /// it over the view's bounds, opaque (the window shows no alpha of an
    /// OpenGL view). Nothing without a view or outside its drawing: the
    /// window then shows the frame after the view's next display pass.
    void FlushBuffer();

    /// The drawable's size in pixels.
    int GetDrawableWidth() const { return m_Width; }
    int GetDrawableHeight() const { return m_Height; }
    /// The drawable's pixel (x, y) counted from the top-left corner,
    /// 0xAARRGGBB as the renderer left it (finish a frame first); 0 outside.
    std::uint32_t GetPixel(int x, int y) const;

protected:
    ~COpenGLContext() override;

private:
    COpenGLContext() = default;
    friend class Objects::CDesktopClassFactory;
    void ResizeDrawable(int width, int height);
    void CopyIntoView();

    osmesa_context* m_Renderer = nullptr;
    Views::CView* m_View = nullptr;
    std::vector<std::uint32_t> m_Pixels = std::vector<std::uint32_t>(1, 0u);
    int m_Width = 1;
    int m_Height = 1;
};

} // namespace Platform::OpenGL
