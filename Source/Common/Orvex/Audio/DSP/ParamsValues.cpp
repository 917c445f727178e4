/*
 * Holds a fixed number of floats in storage allocated once; every constructor ends in the one
 * taking a count and a pointer, and both accessors check against the count set there.
 */
#include "Orvex/Audio/DSP/ParamsValues.h"

namespace Orvex::Audio::DSP {

CParamsValues::CParamsValues(int count, const float* initialValues) : m_Count(count > 0 ? count : 0)
{
    // The pointer stays null here, and no index passes the accessors' checks.
    if (m_Count == 0)
        return;
    m_Values.reset(new float[static_cast<size_t>(m_Count)]);
    for (int i = 0; i < m_Count; ++i)
        m_Values[i] = initialValues != nullptr ? initialValues[i] : 0.0f;
}

// Without the cast this constructor would delegate to itself.
CParamsValues::CParamsValues(const CParamsValues& other)
    : CParamsValues(static_cast<const Containers::IConstValueVector<float>&>(other))
{
}

CParamsValues::CParamsValues(const Containers::IConstValueVector<float>& source)
    : CParamsValues(source.GetCount(), nullptr)
{
    for (int i = 0; i < m_Count; ++i)
        m_Values[i] = source.GetValue(i);
}

float CParamsValues::GetValue(int index) const
{
    return index >= 0 && index < m_Count ? m_Values[index] : 0.0f;
}

void CParamsValues::SetValue(int index, float value)
{
    if (index >= 0 && index < m_Count)
        m_Values[index] = value;
}

} // namespace Orvex::Audio::DSP
