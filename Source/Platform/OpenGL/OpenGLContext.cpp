/*
 * Renders OpenGL through OSMesa into a pixel vector that each context owns, and paints a copy of
 * it into the bound view on a flush. A thread-local pointer records which context the thread draws
 * with, and OSMesa is told whenever it changes. The size, the vector and OSMesa's binding must
 * stay in step, so SetView, Update and ClearDrawable all resize through ResizeDrawable, which
 * binds again when the context is current.
 */
#include "Platform/OpenGL/OpenGLContext.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/OpenGL/OSMesaFunctions.h"
#include "Platform/OpenGL/OpenGLPixelFormat.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>

namespace Platform::OpenGL {

using namespace Objects;

namespace {

// Returns a reference so that callers can assign the slot. The pointer holds no reference count,
// which is why the destructor has to empty it.
COpenGLContext*& ThreadCurrentContext()
{
    thread_local COpenGLContext* current = nullptr;
    return current;
}

// `info` is the vector that CopyIntoView allocated; the data pointer lies inside it and must not
// be freed by itself.
void DeletePixels(void* info, const void*, std::size_t)
{
    delete static_cast<std::vector<std::uint32_t>*>(info);
}

} // namespace

Class COpenGLContext::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<COpenGLContext>(CObject::GetRootClass(), "NSOpenGLContext");
    return cls;
}

COpenGLContext* COpenGLContext::Create(const COpenGLPixelFormat* format, const COpenGLContext* share)
{
    if (format == nullptr)
        return nullptr;
    OSMesaContext renderer = OSMesaCreateContextExt(OSMESA_BGRA, format->GetDepthSize(), 0, 0,
                                                    share != nullptr ? share->m_Renderer : nullptr);
    // The renderer comes first, so a failure here leaves no half-made object to release.
    if (renderer == nullptr)
        return nullptr;
    COpenGLContext* context = static_cast<COpenGLContext*>(CreateInstance(GetClass()));
    context->m_Renderer = renderer;
    return context;
}

COpenGLContext::~COpenGLContext()
{
    // OSMesa still points at m_Pixels while this context is current: it is unbound before the
    // renderer and the vector go.
    if (ThreadCurrentContext() == this)
        ClearCurrentContext();
    Release(m_View);
    if (m_Renderer != nullptr)
        OSMesaDestroyContext(m_Renderer);
}

void COpenGLContext::SetView(Views::CView* view)
{
    if (view == nullptr)
    {
        ClearDrawable();
        return;
    }
    // Retained before the old one is released: when both are the same view, it cannot lose its
    // last reference in between.
    Retain(view);
    Release(m_View);
    m_View = view;
    Update();
}

void COpenGLContext::ClearDrawable()
{
    Release(m_View);
    m_View = nullptr;
    ResizeDrawable(1, 1);
}

void COpenGLContext::Update()
{
    if (m_View == nullptr)
        return;
    const Objects::SSize size = m_View->GetBounds().size;
    // Rounded, then kept to at least one: a width of 300.5 gives 301 pixels, a width of 0.2 gives
    // 1.
    ResizeDrawable(std::max(1, static_cast<int>(std::lround(size.width))),
                   std::max(1, static_cast<int>(std::lround(size.height))));
}

void COpenGLContext::ResizeDrawable(int width, int height)
{
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    // The vector may move its storage here, which leaves OSMesa with an old address. A context
    // that is not current picks up the new one at its next MakeCurrentContext.
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    // The renderer holds the memory it draws into: it has to learn of the new one.
    if (ThreadCurrentContext() == this)
        MakeCurrentContext();
}

void COpenGLContext::MakeCurrentContext()
{
    ThreadCurrentContext() = this;
    OSMesaMakeCurrent(m_Renderer, m_Pixels.data(), GL_UNSIGNED_BYTE, m_Width, m_Height);
    // Rows top first, as every other picture of the layer.
    OSMesaPixelStore(OSMESA_Y_UP, 0);
}

void COpenGLContext::ClearCurrentContext()
{
    ThreadCurrentContext() = nullptr;
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
}

COpenGLContext* COpenGLContext::GetCurrentContext()
{
    return ThreadCurrentContext();
}

void COpenGLContext::FlushBuffer()
{
    // glFinish acts on the current context only, so this one is made current for the call and the
    // caller's state is put back after it, including having none.
    COpenGLContext* previous = ThreadCurrentContext();
    if (previous != this)
        MakeCurrentContext();
    glFinish();
    if (previous == nullptr)
        ClearCurrentContext();
    else if (previous != this)
        previous->MakeCurrentContext();
    CopyIntoView();
}

void COpenGLContext::CopyIntoView()
{
    Views::CGraphicsContext* current = Views::CGraphicsContext::GetCurrentContext();
    if (m_View == nullptr || current == nullptr || m_View->GetRectsBeingDrawn().empty())
        return;
    // The image gets its own copy, so later drawing or a resize of m_Pixels cannot change or free
    // what it reads. Setting the top byte makes each pixel opaque: 0x00336699 becomes 0xFF336699.
    auto* opaque = new std::vector<std::uint32_t>(m_Pixels);
    for (std::uint32_t& pixel : *opaque)
        pixel |= 0xFF000000u;
    Drawing::CDataProvider* provider = Drawing::CDataProvider::CreateWithData(
        opaque, opaque->data(), opaque->size() * sizeof(std::uint32_t), &DeletePixels);
    Drawing::CImage* image =
        Drawing::CImage::Create(m_Width, m_Height, m_Width * 4, Drawing::EPixelFormat::BGRA32, provider);
    provider->Release();
    if (image == nullptr)
        return;
    // The view's own coordinates are user space; the frame goes the right way
    // up into them, y upwards.
    const Objects::SSize size = m_View->GetBounds().size;
    Drawing::CContext* port = current->GetGraphicsPort();
    port->SaveState();
    if (m_View->IsFlipped())
    {
        // In a flipped view y runs downwards. These two steps map y to height - y: with a height
        // of 100, 0 goes to 100 and 100 to 0, so the frame stays upright.
        port->TranslateCTM(0.0, size.height);
        port->ScaleCTM(1.0, -1.0);
    }
    port->DrawImage(Drawing::SRect{0.0, 0.0, size.width, size.height}, *image);
    port->RestoreState();
    image->Release();
}

std::uint32_t COpenGLContext::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0u;
    // Rows follow each other without padding: in a drawable 4 pixels wide, (1, 2) is element 2 * 4
    // + 1 = 9.
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)];
}

} // namespace Platform::OpenGL
