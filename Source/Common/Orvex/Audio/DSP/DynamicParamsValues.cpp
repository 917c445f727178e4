/*
 * Fills and resizes the value storage, setting added entries to zero.
 */
#include "Orvex/Audio/DSP/DynamicParamsValues.h"

namespace Orvex::Audio::DSP {

CDynamicParamsValues::CDynamicParamsValues(int count, const float* initialValues)
{
    Resize(count, true);
    if (initialValues == nullptr)
        return;
    for (int i = 0; i < m_Values.GetCount(); ++i)
        m_Values[i] = initialValues[i];
}

void CDynamicParamsValues::ResizeStorage(int count, bool shrink)
{
    // Read before the resize: growing from 3 to 5 zeroes entries 3 and 4, while shrinking skips
    // the loop.
    const int kept = m_Values.GetCount();
    m_Values.SetSize(count, shrink);
    for (int i = kept; i < m_Values.GetCount(); ++i)
        m_Values[i] = 0.0f;
}

} // namespace Orvex::Audio::DSP
