/*
 * Stores the identity strings and codes that the host reads back, and turns the host's
 * initialisation call into a single declaration of effect types.
 */
#include "Platform/HostSDK/Plugin/DSPProcessGroup.h"

CDSPProcessGroup::~CDSPProcessGroup() = default;

SDKResult CDSPProcessGroup::Initialize()
{
    if (!m_Initialized)
    {
        // Set before the call, so an `Initialize` reached from within `CreateEffectTypes` does not
        // declare the types twice.
        m_Initialized = true;
        CreateEffectTypes();
    }
    return kSDKNoError;
}

void CDSPProcessGroup::SetManufacturerNames(const char* names, SDKFourCC manufacturerID)
{
    // A std::string must not be assigned from a null pointer.
    m_ManufacturerNames = names != nullptr ? names : "";
    m_ManufacturerID = manufacturerID;
}

void CDSPProcessGroup::SetPluginNames(const char* names, std::int32_t version)
{
    m_PluginNames = names != nullptr ? names : "";
    m_Version = version;
}

const char* CDSPProcessGroup::GetManufacturerNames() const
{
    return m_ManufacturerNames.c_str();
}

SDKFourCC CDSPProcessGroup::GetManufacturerID() const
{
    return m_ManufacturerID;
}

const char* CDSPProcessGroup::GetPluginNames() const
{
    return m_PluginNames.c_str();
}

std::int32_t CDSPProcessGroup::GetPluginVersion() const
{
    return m_Version;
}

bool CDSPProcessGroup::UsesMIDI() const
{
    return false;
}
