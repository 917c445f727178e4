#pragma once

#include "Platform/HostSDK/Interface/EffectType.h"

#include <string>
#include <vector>

class CEffectProcess;

/// The plug-in's instance factory: a new effect process that the caller owns,
/// null when none can be made.
using CreateEffectProcessCallback = CEffectProcess* (*)();

/// The SDK's effect type of a real-time effect: one channel layout of the
/// plug-in, as its process group declares it. The group makes it, sets it up
/// and hands it to `CEffectGroup::AddEffectType`, which keeps it.
/// Thread: main. Real-time safe: no.
class CEffectTypeRTAS : public IEffectType
{
public:
    /// The feature code the SDK adds to every type whose stem formats are set.
    static constexpr std::int32_t kStemFormatsFeature = 29;

    /// `typeNumber`: 0 for the main type; `productID`: the plug-in identifier;
    /// `reserved`: 0.
    CEffectTypeRTAS(std::int32_t typeNumber, SDKFourCC productID, std::int32_t reserved);
    ~CEffectTypeRTAS() override;

    /// "Full\nShort16\nShort8"; copied, null counts as "".
    void SetTypeNames(const char* names);
    void SetTypeAttribute(std::int32_t attribute);
    /// Adds `code` to the type's set of feature codes (a code already there stays once).
    void AddFeature(std::int32_t code);
    /// Stem format codes of the inputs and outputs (see `IEffectType`);
    /// `reserved`: 0. Adds the feature kStemFormatsFeature.
    void SetStemFormats(std::int32_t input, std::int32_t output, std::int32_t reserved);
    void SetCreateProcessCallback(CreateEffectProcessCallback callback);

    std::int32_t GetTypeNumber() const override;
    SDKFourCC GetProductID() const override;
    const char* GetTypeNames() const override;
    std::int32_t GetTypeAttribute() const override;
    std::int32_t GetInputStemFormat() const override;
    std::int32_t GetOutputStemFormat() const override;
    std::int32_t GetFeatureCount() const override;
    /// -1 for an index out of range.
    std::int32_t GetFeature(std::int32_t index) const override;
    /// Calls the create-process callback; null without one.
    IEffectInstance* CreateInstance() override;
    /// Whether `code` is among the feature codes.
    bool HasFeature(std::int32_t code) const;
    CreateEffectProcessCallback GetCreateProcessCallback() const { return m_CreateProcess; }

private:
    std::int32_t m_TypeNumber;
    SDKFourCC m_ProductID;
    std::string m_Names;
    std::int32_t m_Attribute = 0;
    std::vector<std::int32_t> m_Features;
    std::int32_t m_InputStemFormat = -1;
    std::int32_t m_OutputStemFormat = -1;
    CreateEffectProcessCallback m_CreateProcess = nullptr;
};
