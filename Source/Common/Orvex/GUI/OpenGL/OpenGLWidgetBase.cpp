/*
 * Ties an OpenGL context to a native view and calls the derived widget's InitGL and DrawGL at the
 * right moments. BuildViewClass gives the view class a lockFocus method and a pointer back to the
 * widget, which Open fills in. OnOpen makes the context without a view; Draw then sends lockFocus,
 * whose handler binds the context and runs InitGL before the first frame is rendered. A missing
 * context turns the rendering steps into early returns.
 */
#include "Orvex/GUI/OpenGL/OpenGLWidgetBase.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Platform/Objects/Message.h"
#include "Platform/OpenGL/OpenGLContext.h"
#include "Platform/OpenGL/OpenGLPixelFormat.h"
#include "Platform/Views/View.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

namespace Orvex::GUI {

using namespace Platform::Objects;
using namespace Platform::OpenGL;
using namespace OSXGUIUtils;
using Platform::Views::CView;

namespace {

constexpr const char* OpenGLWidgetIvar = "m_COpenGLWidgetBaseMember";
constexpr const char* LockFocusSelector = "lockFocus";

// Multisampled with `samples` samples per pixel.
std::array<std::uint32_t, 10> MultisampledFormat(std::uint32_t samples)
{
    // Attributes that take a value are followed by it, the others stand alone, and the final 0
    // ends the list.
    return {OpenGLPFAAccelerated,
            OpenGLPFADoubleBuffer,
            OpenGLPFANoRecovery,
            OpenGLPFADepthSize,
            32,
            OpenGLPFASampleBuffers,
            1,
            OpenGLPFASamples,
            samples,
            0};
}

// Best first: four samples per pixel, then two, then no multisampling.
COpenGLPixelFormat* ChoosePixelFormat()
{
    for (const std::uint32_t samples : {4u, 2u})
        if (COpenGLPixelFormat* format = COpenGLPixelFormat::Create(MultisampledFormat(samples).data()))
            return format;
    // The last attempt also drops the no-recovery demand, so it accepts more renderers; its result
    // may still be null.
    const std::uint32_t plain[] = {OpenGLPFAAccelerated, OpenGLPFADoubleBuffer, OpenGLPFADepthSize, 32, 0};
    return COpenGLPixelFormat::Create(plain);
}

const char* GLText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString returns null on failure, for example with no current context; the caller gets an
    // empty text instead.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

struct COpenGLWidgetBaseMethods
{
    static void LockFocus(id self, SEL selector)
    {
        auto* widget = static_cast<COpenGLWidgetBase*>(GetPointerVariable(self, OpenGLWidgetIvar));
        Private::COSXNativeEvent native(self, selector);
        // The view can be focused before Open has stored the pointer, or without a widget
        // attached. The call then goes to the superclass, so native focusing still happens.
        if (widget == nullptr || GetWidgetBaseFromView(self) == nullptr)
            native.CallSuper(GetSuperclass(GetObjectClass(self)));
        else
            widget->LockFocus(native);
    }
};

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    // The context lets go of the view before the widget gives up its reference, so another holder
    // would not keep it bound to a dying view.
    if (m_Context != nullptr)
        m_Context->ClearDrawable();
    Release(m_Context);
    m_Context = nullptr;
}

bool COpenGLWidgetBase::Open(IWidget& parent)
{
    if (!CreateNativeView(ToNativeObject(parent.GetNativeHandle()), CView::GetClass(), "COpenGLWidgetBase"))
        return false;
    // The pointer can be stored only once the view exists, under the same name that BuildViewClass
    // declares and the lockFocus method looks up.
    SetInstanceVariable(GetView(), OpenGLWidgetIvar, this);
    return true;
}

Class COpenGLWidgetBase::BuildViewClass(Class superclass, const char* className)
{
    Class cls = CWidget::BuildViewClass(superclass, className);
    if (cls == nullptr)
        return nullptr;
    AddVoidMethod(cls, RegisterSelector(LockFocusSelector), &COpenGLWidgetBaseMethods::LockFocus);
    AddPointerIvar(cls, OpenGLWidgetIvar, "^{COpenGLWidgetBase=}");
    return cls;
}

void COpenGLWidgetBase::OnFrameChanged()
{
    CWidget::OnFrameChanged();
    if (m_Context == nullptr)
        return;
    // The context takes up the view's new geometry first, then InitGL sets viewport and aspect for
    // it.
    m_Context->Update();
    MakeCurrent();
    InitGL();
    ClearCurrent();
}

bool COpenGLWidgetBase::OnOpen(const IWindowCreateEvent& event)
{
    CreateContext();
    return CWidget::OnOpen(event);
}

void COpenGLWidgetBase::CreateContext()
{
    // A context that already exists is kept, so opening again neither leaks it nor loses its
    // state.
    if (m_Context != nullptr)
        return;
    COpenGLPixelFormat* format = ChoosePixelFormat();
    m_Context = COpenGLContext::Create(format, nullptr);
    Release(format);
    if (m_Context == nullptr)
        return;
    m_Context->ClearDrawable();
    // The renderer's strings can be read only while a context is current.
    MakeCurrent();
    m_Vendor = GLText(GL_VENDOR);
    m_Renderer = GLText(GL_RENDERER);
    m_Version = GLText(GL_VERSION);
    ClearCurrent();
}

void COpenGLWidgetBase::Draw(Private::COSXNativeDrawEvent&)
{
    // The desktop focuses a view before it draws it; the display pass of this
    // platform does not, so the view asks for it itself.
    Send<void()>(GetView(), RegisterSelector(LockFocusSelector));
    if (m_Context == nullptr)
        return;
    // By now lockFocus has bound the context and run InitGL if the view was new. The frame is
    // drawn into the back buffer and appears with the flush.
    MakeCurrent();
    DrawGL();
    m_Context->FlushBuffer();
    ClearCurrent();
}

void COpenGLWidgetBase::OnViewNativeEvent(Private::COSXNativeEvent& event)
{
    CWidget::OnViewNativeEvent(event);
    if (m_Context != nullptr)
        m_Context->Update();
}

void COpenGLWidgetBase::LockFocus(Private::COSXNativeEvent& event)
{
    // The native focusing comes first and happens even without a context.
    DefaultProcess(event);
    if (m_Context == nullptr)
        return;
    CView* view = AsNSView(GetView());
    // InitGL runs only when the binding changes; for an already bound view, focusing costs just
    // the update below.
    if (m_Context->GetView() != view)
    {
        m_Context->SetView(view);
        MakeCurrent();
        InitGL();
        ClearCurrent();
    }
    m_Context->Update();
}

// Needs a context: each caller checks for null first.
void COpenGLWidgetBase::MakeCurrent()
{
    m_Context->MakeCurrentContext();
}

void COpenGLWidgetBase::ClearCurrent()
{
    COpenGLContext::ClearCurrentContext();
}

} // namespace Orvex::GUI
