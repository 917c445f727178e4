#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "OrvexExt/RTASPlugin/RTASPluginView.h"
#include "OrvexExt/RTASPlugin/RTASPluginViewHelper.h"
#include "Platform/Loading/DesktopLibraries.h"

#include <cstring>
#include <string>

namespace OrvexExt::RTASPlugin {

CPlugInView* CRTASEffectProcess::CreateCustomView()
{
    // The desktop's libraries open with the first view: without them the
    // editor cannot draw, so there is no view, and the audio goes on.
    std::string error;
    if (!Platform::Loading::LoadDesktopLibraries(false, error))
        return nullptr;
    return new CRTASPluginView(m_Core.GetEditor());
}

void CRTASEffectProcess::GetViewRect(SDKRect* rect)
{
    if (m_ViewHelper != nullptr && rect != nullptr)
        m_ViewHelper->GetViewRect(*rect);
    else
        CEffectProcess::GetViewRect(rect);
}

void CRTASEffectProcess::SetViewPort(SDKPort port)
{
    CEffectProcess::SetViewPort(port);
    if (m_ViewHelper != nullptr)
        m_ViewHelper->AttachToWindow(port);
}

SDKResult CRTASEffectProcess::RequestResize()
{
    // Every byte is set, the four the host ignores included, so that no
    // stack contents leave the plug-in.
    unsigned char record[ResizeRequestSize] = {};
    const std::int32_t hostID = GetHostID();
    const std::uint32_t fields[] = {std::uint32_t(hostID),
                                    MakeSDKFourCC("SETV"),
                                    MakeSDKFourCC("WNRS"),
                                    MakeSDKFourCC("DGDN"),
                                    MakeSDKFourCC("Proc"),
                                    std::uint32_t(hostID),
                                    0,
                                    0};
    std::memcpy(record, fields, sizeof fields);
    const std::int16_t length = 38;
    std::memcpy(record + 36, &length, sizeof length);
    return SendHostCommand(record, ResizeRequestSize);
}

} // namespace OrvexExt::RTASPlugin
