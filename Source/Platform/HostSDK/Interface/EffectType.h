#pragma once

#include "Platform/HostSDK/Interface/EffectInstance.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

/// The host's view of one effect type of a plug-in: one channel layout (input
/// and output stem formats) under which the host lists the plug-in and makes
/// instances. The process group owns its types.
///
/// Stem format codes: 0 mono, 1 stereo, 2 LCR, 3 quad, 5 5.0, 6 5.1, 8 6.1,
/// 10 7.1; -1 means no format.
/// Thread: main. Real-time safe: no.
class IEffectType
{
public:
    virtual ~IEffectType() = default;

    /// The type's number within its group (0 for the main type).
    virtual std::int32_t GetTypeNumber() const = 0;
    /// The product this type belongs to (the plug-in identifier).
    virtual SDKFourCC GetProductID() const = 0;
    /// The names the host lists the type under: full, 16- and 8-character
    /// forms separated by line feeds. Ownership: the type's; never null.
    virtual const char* GetTypeNames() const = 0;
    /// The numeric attribute of the type (its meaning is the host's).
    virtual std::int32_t GetTypeAttribute() const = 0;
    virtual std::int32_t GetInputStemFormat() const = 0;
    virtual std::int32_t GetOutputStemFormat() const = 0;
    /// Number of feature codes the type declares, and code `index` of them in
    /// the order they were added.
    virtual std::int32_t GetFeatureCount() const = 0;
    virtual std::int32_t GetFeature(std::int32_t index) const = 0;
    /// A new instance of the type, not yet initialised; null when the type has
    /// no way to make one. Ownership: the caller's.
    virtual IEffectInstance* CreateInstance() = 0;
};
