/*
 * Supplies the answers of a control that overrides nothing: every key accepted, group 0, taper 0
 * and an empty unit text.
 */
#include "Platform/HostSDK/Plugin/PluginControl.h"

#include "Platform/HostSDK/Plugin/SDKText.h"

CPluginControl::~CPluginControl() = default;

bool CPluginControl::IsKeyAccepted(char) const
{
    return true;
}

std::int32_t CPluginControl::GetGroupIndex() const
{
    return 0;
}

std::int32_t CPluginControl::GetTaper() const
{
    return 0;
}

void CPluginControl::GetUnit(char* buffer, std::int32_t maxLength) const
{
    CopySDKText(buffer, maxLength, "");
}
