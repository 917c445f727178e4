#pragma once

#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Interface/ProcessGroup.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::HostSDK {

/// What a plug-in declared about one of its effect types, copied at load.
struct SEffectTypeInfo
{
    std::int32_t typeNumber = 0;
    SDKFourCC productID = 0;
    std::string names; ///< "Full\nShort16\nShort8"
    std::int32_t attribute = 0;
    std::int32_t inputStemFormat = -1;
    std::int32_t outputStemFormat = -1;
    std::vector<std::int32_t> features; ///< in the order the type added them
};

/// A loaded plug-in module and its process group: the host's loader.
///
/// `Load` opens the module, looks up its one exported function
/// `CProcessGroup::CreateProcessGroup`, calls it and runs the group's
/// initialisation, which declares the effect types; the identity and the types
/// are then copied for the host to read. `CreateInstance` makes and initialises
/// instances of a type. The group and the module go away with the last of this
/// object and the instances it made, in that order: the group is deleted, then
/// the module is closed (which runs the module's exit handlers).
/// Thread: main, one at a time. Real-time safe: no.
class CPluginModule
{
public:
    /// Loads the module at `path`. Null on failure, with the reason in `error`.
    static std::unique_ptr<CPluginModule> Load(const std::string& path, std::string& error);
    /// Hosts a group made inside this program (no module to open): initialises
    /// it as `Load` does. Null on failure, with the reason in `error`.
    /// Ownership: takes `group`.
    static std::unique_ptr<CPluginModule> Adopt(CProcessGroup* group, std::string& error);
    ~CPluginModule();
    CPluginModule(const CPluginModule&) = delete;
    CPluginModule& operator=(const CPluginModule&) = delete;

    const std::string& GetManufacturerNames() const { return m_ManufacturerNames; }
    SDKFourCC GetManufacturerID() const { return m_ManufacturerID; }
    const std::string& GetPluginNames() const { return m_PluginNames; }
    std::int32_t GetPluginVersion() const { return m_PluginVersion; }
    bool UsesMIDI() const { return m_UsesMIDI; }
    const std::vector<SEffectTypeInfo>& GetEffectTypes() const { return m_EffectTypes; }

    /// A new, initialised instance of effect type `typeIndex` (0 is the main
    /// type), with a host identifier of its own. Null on failure, with the
    /// instance's result (or kSDKErrorBadIndex, kSDKErrorNotReady when the type
    /// makes none) in `result` when given. The instance keeps the module loaded.
    std::unique_ptr<CHostInstance> CreateInstance(std::int32_t typeIndex, const SHostInstanceSettings& settings,
                                                  SDKResult* result = nullptr);

private:
    struct SLoaded;

    CPluginModule(std::shared_ptr<SLoaded> loaded);
    static std::unique_ptr<CPluginModule> Start(std::shared_ptr<SLoaded> loaded, std::string& error);

    std::shared_ptr<SLoaded> m_Loaded;
    std::string m_ManufacturerNames;
    SDKFourCC m_ManufacturerID = 0;
    std::string m_PluginNames;
    std::int32_t m_PluginVersion = 0;
    bool m_UsesMIDI = false;
    std::vector<SEffectTypeInfo> m_EffectTypes;
    std::int32_t m_NextHostID = 1;
};

} // namespace Platform::HostSDK
