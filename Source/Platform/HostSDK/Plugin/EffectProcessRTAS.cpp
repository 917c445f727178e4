/*
 * Applies control defaults after the plug-in's own setup.
 */
#include "Platform/HostSDK/Plugin/EffectProcessRTAS.h"

#include "Platform/HostSDK/Plugin/PluginControl.h"

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

SDKResult CEffectProcessRTAS::InitializeProcess()
{
    // Must run first: the loop covers only controls that exist by then, counted from 1.
    EffectInit();
    for (std::int32_t index = 1; index <= GetControlCount(); ++index)
        GetControl(index)->SetValue(GetControl(index)->GetDefaultValue());
    return kSDKNoError;
}

void CEffectProcessRTAS::EffectInit()
{
}
