#pragma once

#include "Platform/HostSDK/Plugin/DSPProcessGroup.h"
#include "Platform/HostSDK/Plugin/EffectTypeRTAS.h"

#include <memory>
#include <vector>

/// The SDK's group of effect types: it keeps the types the plug-in declares in
/// `CreateEffectTypes`, which it leaves to the plug-in.
/// Thread: main. Real-time safe: no.
class CEffectGroup : public CDSPProcessGroup
{
public:
    ~CEffectGroup() override;

    /// Appends `type` (null is ignored). Ownership: the group takes the type.
    void AddEffectType(CEffectTypeRTAS* type);

    std::int32_t GetEffectTypeCount() const override;
    IEffectType* GetEffectType(std::int32_t index) const override;
    /// Effect type `index` with the SDK's setters, null when none.
    CEffectTypeRTAS* GetEffectTypeRTAS(std::int32_t index) const;

protected:
    CEffectGroup() = default;

    void CreateEffectTypes() override = 0;

private:
    std::vector<std::unique_ptr<CEffectTypeRTAS>> m_Types;
};
