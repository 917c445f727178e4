#pragma once

#include "Orvex/Math/FunctionsLibrary.h"

#include <limits>

namespace Orvex::Audio::DSP::Filters {

/// A conversion of a parameter that keeps its last result: a block's values
/// and increments mostly repeat the last block's (a ramp of another
/// parameter, the increments of a ramp that goes on, a steady value), and
/// each conversion costs a power or an exponential. The result has the bits
/// of `Convert` of the same argument.
/// Thread: one at a time. Real-time safe: yes.
template <float (*Convert)(float)>
class TRememberedConversion
{
public:
    float Of(float argument)
    {
        // 0 and -0 give the same result; a NaN is converted every time.
        if (!(argument == m_Argument))
        {
            m_Argument = argument;
            m_Result = Convert(argument);
        }
        return m_Result;
    }

private:
    float m_Argument = std::numeric_limits<float>::quiet_NaN();
    float m_Result = 0.0f;
};

/// A factor from decibels that keeps the last conversion.
class CRememberedFactor
{
public:
    float FromDecibels(float decibels) { return m_Conversion.Of(decibels); }

private:
    TRememberedConversion<&Math::FunctionsLibrary::FromdB> m_Conversion;
};

} // namespace Orvex::Audio::DSP::Filters
