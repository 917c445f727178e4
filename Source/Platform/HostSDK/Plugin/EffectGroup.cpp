/*
 * Keeps the declared effect types in the order added; a type's position is its index, and the
 * group deletes them with itself.
 */
#include "Platform/HostSDK/Plugin/EffectGroup.h"

CEffectGroup::~CEffectGroup() = default;

void CEffectGroup::AddEffectType(CEffectTypeRTAS* type)
{
    if (type != nullptr)
        m_Types.emplace_back(type);
}

std::int32_t CEffectGroup::GetEffectTypeCount() const
{
    return std::int32_t(m_Types.size());
}

IEffectType* CEffectGroup::GetEffectType(std::int32_t index) const
{
    return GetEffectTypeRTAS(index);
}

CEffectTypeRTAS* CEffectGroup::GetEffectTypeRTAS(std::int32_t index) const
{
    // The sign test comes before the conversion, which would turn -1 into a huge index.
    return index >= 0 && index < GetEffectTypeCount() ? m_Types[std::size_t(index)].get() : nullptr;
}
