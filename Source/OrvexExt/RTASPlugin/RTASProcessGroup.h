#pragma once

#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Platform/HostSDK/Plugin/EffectGroupMIDI.h"
#include "Platform/HostSDK/Plugin/EffectTypeRTAS.h"

namespace OrvexExt::RTASPlugin {

/// The plug-in's process group for the host: the maker's identity, the host
/// names of the plug-in (built from the product name and shortened to 31, 16
/// and 8 characters), and the effect types: one whose stem formats follow the
/// pin counts, and a mono one on request. Every effect type makes its instances
/// with the group's create-process callback.
///
/// Ownership: the host's loader owns the group (and through it the effect
/// types); the group keeps its own copies of the product information and the
/// pin description. Thread: the host's main thread. Real-time safe: no.
class CRTASProcessGroup : public CEffectGroupMIDI
{
public:
    /// The maker's names for the host: full name, line feed, short name.
    static constexpr const char* ManufacturerNames = "Velmora Audio\nVLM";
    static constexpr SDKFourCC ManufacturerID = MakeSDKFourCC("vlmx");
    /// The effect types' numeric attribute and feature codes (the host's meanings).
    static constexpr std::int32_t EffectTypeAttribute = 6;
    static constexpr std::int32_t EffectTypeFeatures[] = {8, 48, 55, 60};

    /// `pluginId`: the product identifier of every effect type (a four-character
    /// code); `callback`: the instance factory; `version`: the plug-in's version.
    CRTASProcessGroup(std::uint32_t pluginId, CreateEffectProcessCallback callback,
                      const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                      const Orvex::Audio::DSP::IProcessInfo& processInfo, int version);
    ~CRTASProcessGroup() override;

    /// The SDK's group initialisation (which declares the effect types).
    SDKResult Initialize() override;
    /// Whether a mono effect type is declared too; set before `Initialize`.
    void SetHasMonoEffectType(bool hasMonoType);
    /// Names, attribute, feature codes and create-process callback of `type`;
    /// nothing for null.
    void SetEffectTypeNames(CEffectTypeRTAS* type) const;

    /// "Full\nShort16\nShort8": the product name with " (Stereo)", " (Mono)" and
    /// " (Dual)" (with or without the blank) turned into " S", " M" and " Dual"
    /// and shortened to 31 characters, then `BuildShortName` of the product name
    /// as it was for 16 and 8 characters.
    static Orvex::Core::CCharString BuildPluginNames(const Orvex::DataModel::Objects::IConstProductInfo& info);
    /// `name` with "Velmora's" turned into "VL" and "RTAS" removed, shortened to
    /// `length` characters.
    static Orvex::Core::CCharString BuildShortName(const Orvex::Core::CCharString& name, int length);
    /// The stem format code of `pins` channels: 1 to 8 pins give 0, 1, 2, 3, 5,
    /// 6, 8, 10; any other count -1.
    static std::int32_t GetStemFormat(int pins);

protected:
    void CreateEffectTypes() override;

private:
    CreateEffectProcessCallback m_CreateProcess;
    std::uint32_t m_PluginId;
    Orvex::DataModel::Objects::CProductInfo m_ProductInfo;
    Orvex::Audio::DSP::CProcessInfo m_ProcessInfo;
    bool m_HasMonoType = false;
};

/// The process group the product's entry hands to the host's loader: a new
/// `CRTASProcessGroup` with the mono flag set. Ownership: the caller's.
CProcessGroup* NewProcessGroup(std::uint32_t pluginId, CreateEffectProcessCallback callback,
                               const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                               const Orvex::Audio::DSP::IProcessInfo& processInfo, int version, bool hasMonoType);

} // namespace OrvexExt::RTASPlugin
