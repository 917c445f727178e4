#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/GUI/Core/NativeWidget.h"

namespace Platform::OpenGL {
class COpenGLContext;
}

namespace Orvex::GUI {

/// A native widget that shows an OpenGL scene: it owns an OpenGL context,
/// binds it to its view the first time the view is focused for drawing (and
/// again whenever the view is another), keeps it sized with the view, and
/// turns the view's drawing into the two operations derived widgets supply:
/// `InitGL` (set OpenGL up for the current size) and `DrawGL` (render a frame).
/// The widget's own 2-D drawing never happens.
///
/// Every use of OpenGL makes the widget's context current first and clears
/// the current context afterwards, so several OpenGL widgets can share the
/// thread. Without a context (no pixel format could be had) nothing renders;
/// the widget works otherwise.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget owns its context (one reference).
class COpenGLWidgetBase : public CWidget
{
public:
    COpenGLWidgetBase() = default;
    ~COpenGLWidgetBase() override;
    COpenGLWidgetBase(const COpenGLWidgetBase&) = delete;
    COpenGLWidgetBase& operator=(const COpenGLWidgetBase&) = delete;

    /// A view of the OpenGL view class under the parent's view.
    bool Open(IWidget& parent) override;

    /// What the renderer calls itself, read when the widget opened; empty
    /// before, or without a context. Valid while the widget lives.
    const char* GetVendor() const { return m_Vendor.GetString(); }
    const char* GetVersion() const { return m_Version.GetString(); }
    const char* GetRenderer() const { return m_Renderer.GetString(); }

protected:
    /// Sets OpenGL up for the widget's current size; the context is current.
    virtual void InitGL() = 0;
    /// Renders one frame; the context is current.
    virtual void DrawGL() = 0;

    /// Null until the widget opens, and when no pixel format could be had.
    Platform::OpenGL::COpenGLContext* GetContext() const { return m_Context; }

    Platform::Objects::Class BuildViewClass(Platform::Objects::Class superclass, const char* className) override;
    void OnFrameChanged() override;
    /// Makes the context from the first pixel format the renderer gives of
    /// three (multisampled with 4 samples, with 2, then not multisampled) and
    /// reads the renderer's strings.
    bool OnOpen(const IWindowCreateEvent& event) override;
    /// Focuses the view, then renders a frame and flushes it into the view.
    void Draw(Private::COSXNativeDrawEvent& event) override;
    void OnViewNativeEvent(Private::COSXNativeEvent& event) override;

private:
    friend struct COpenGLWidgetBaseMethods;

    void CreateContext();
    /// The view's "lockFocus": binds the context to the view when it is not.
    void LockFocus(Private::COSXNativeEvent& event);
    void MakeCurrent();
    static void ClearCurrent();

    Platform::OpenGL::COpenGLContext* m_Context = nullptr;
    Core::CCharString m_Vendor;
    Core::CCharString m_Version;
    Core::CCharString m_Renderer;
};

} // namespace Orvex::GUI
