#pragma once

#include "Platform/HostSDK/Interface/ProcessGroup.h"

#include <string>

/// The SDK's process group on the plug-in side: the maker's and the plug-in's
/// identity for the host, and the group initialisation, which has the plug-in
/// declare its effect types once. A plug-in derives its group from
/// `CEffectGroupMIDI` and sets the identity in its constructor.
/// Thread: main. Real-time safe: no.
class CDSPProcessGroup : public CProcessGroup
{
public:
    ~CDSPProcessGroup() override;

    /// Runs `CreateEffectTypes` the first time; later calls do nothing.
    SDKResult Initialize() override;

    /// "Maker\nMKR" (copied; null counts as "") and the maker's code.
    void SetManufacturerNames(const char* names, SDKFourCC manufacturerID);
    /// "Full\nShort16\nShort8" (copied; null counts as "") and the plug-in's version.
    void SetPluginNames(const char* names, std::int32_t version);

    const char* GetManufacturerNames() const override;
    SDKFourCC GetManufacturerID() const override;
    const char* GetPluginNames() const override;
    std::int32_t GetPluginVersion() const override;
    bool UsesMIDI() const override;

protected:
    CDSPProcessGroup() = default;

    /// Declares the plug-in's effect types; called once, by `Initialize`.
    virtual void CreateEffectTypes() = 0;

private:
    std::string m_ManufacturerNames;
    SDKFourCC m_ManufacturerID = 0;
    std::string m_PluginNames;
    std::int32_t m_Version = 0;
    bool m_Initialized = false;
};
