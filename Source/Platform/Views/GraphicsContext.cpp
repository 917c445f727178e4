/*
 * Wraps a drawing port as a reference-counted context object and keeps one current context per
 * thread. Setting the current context goes through a thread-local holder that owns a reference,
 * while saving and restoring state pass straight to the port.
 */
#include "Platform/Views/GraphicsContext.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Objects/DesktopClassFactory.h"

namespace Platform::Views {

using namespace Objects;

namespace {

// Holds the thread's current context and gives it back when the thread ends.
class CCurrentContext
{
public:
    CCurrentContext() = default;
    CCurrentContext(const CCurrentContext&) = delete;
    CCurrentContext& operator=(const CCurrentContext&) = delete;
    ~CCurrentContext() { Release(m_Context); }

    CGraphicsContext* Get() const { return m_Context; }
    void Set(CGraphicsContext* context)
    {
        // Retained before the old one is released: setting the context that is already current
        // could otherwise destroy it when the holder has its last reference.
        Retain(context);
        Release(m_Context);
        m_Context = context;
    }

private:
    CGraphicsContext* m_Context = nullptr;
};

CCurrentContext& GetThreadContext()
{
    thread_local CCurrentContext current;
    return current;
}

} // namespace

Class CGraphicsContext::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<CGraphicsContext>(CObject::GetRootClass(), "NSGraphicsContext");
    return cls;
}

CGraphicsContext* CGraphicsContext::Create(Drawing::CContext* port)
{
    if (port == nullptr)
        return nullptr;
    CGraphicsContext* context = static_cast<CGraphicsContext*>(CreateInstance(GetClass()));
    // Balanced by the destructor, so the port stays alive as long as this context, even after the
    // caller lets go of it.
    port->Retain();
    context->m_Port = port;
    return context;
}

CGraphicsContext::~CGraphicsContext()
{
    Drawing::ReleaseIfAny(m_Port);
}

CGraphicsContext* CGraphicsContext::GetCurrentContext()
{
    return GetThreadContext().Get();
}

void CGraphicsContext::SetCurrentContext(CGraphicsContext* context)
{
    GetThreadContext().Set(context);
}

void CGraphicsContext::SaveGraphicsState()
{
    m_Port->SaveState();
}

void CGraphicsContext::RestoreGraphicsState()
{
    m_Port->RestoreState();
}

} // namespace Platform::Views
