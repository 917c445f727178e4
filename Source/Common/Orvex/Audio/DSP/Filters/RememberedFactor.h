#pragma once

#include "Orvex/Math/FunctionsLibrary.h"

#include <limits>

namespace Orvex::Audio::DSP::Filters {

/// A factor from decibels that keeps the last conversion: a block's values
/// and increments mostly repeat the last block's (a ramp of another
/// parameter, the increments of a ramp that goes on, a steady value), and each
/// conversion costs a power. The factor has the bits of `FromdB` of the same
/// decibels.
/// Thread: one at a time. Real-time safe: yes.
class CRememberedFactor
{
public:
    float FromDecibels(float decibels)
    {
        // 0 and -0 give the same factor; a NaN is converted every time.
        if (!(decibels == m_Decibels))
        {
            m_Decibels = decibels;
            m_Factor = Math::FunctionsLibrary::FromdB(decibels);
        }
        return m_Factor;
    }

private:
    float m_Decibels = std::numeric_limits<float>::quiet_NaN();
    float m_Factor = 1.0f;
};

} // namespace Orvex::Audio::DSP::Filters
