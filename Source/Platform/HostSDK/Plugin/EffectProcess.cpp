/*
 * Creates the view on the first open and keeps it until closed; without one, drawing and closing
 * do nothing.
 */
#include "Platform/HostSDK/Plugin/EffectProcess.h"

CEffectProcess::~CEffectProcess() = default;

SDKResult CEffectProcess::OpenView()
{
    // Opening again keeps the existing view.
    if (m_View == nullptr)
        m_View.reset(CreateCustomView());
    return m_View != nullptr ? kSDKNoError : kSDKErrorNotReady;
}

void CEffectProcess::GetViewRect(SDKRect* rect)
{
    if (rect != nullptr)
        *rect = m_View != nullptr ? m_View->GetRect() : SDKRect{};
}

void CEffectProcess::SetViewPort(SDKPort port)
{
    m_ViewPort = port;
}

void CEffectProcess::DrawView(const SDKRect& area)
{
    if (m_View != nullptr)
        m_View->Draw(area);
}

void CEffectProcess::CloseView()
{
    if (m_View == nullptr)
        return;
    // `SetViewPort` is virtual, so an override can still reach the view while it drops the port.
    SetViewPort(nullptr);
    m_View.reset();
}

CPlugInView* CEffectProcess::CreateCustomView()
{
    return new CPlugInView();
}
