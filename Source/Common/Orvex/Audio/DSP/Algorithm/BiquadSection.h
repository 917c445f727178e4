#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"

#include <cfloat>
#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

/// The delay line of a second-order section: the two previous input samples and
/// the two previous outputs, kept unrounded.
struct SBiquadState
{
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

/// One second-order section in direct form I, computed in double precision over
/// float samples.
///
/// An output whose float exponent field is 0 (zero or subnormal) is written as
/// 0; when the output before it was that small too, the feedback is cleared, so
/// a decaying section reaches exact silence and its state never holds numbers
/// smaller than about the smallest normal float. Inputs are widened to double,
/// where a float subnormal is an ordinary number.
///
/// Thread: one at a time (audio). Real-time safe: yes.
class CBiquadSection
{
public:
    /// The next output for the input `x`.
    float Process(float x)
    {
        SBiquadState s = m_State;
        const float y = Step(m_Coefficients, s, x);
        m_State = s;
        return y;
    }

    /// Filters `count` samples from in[i × inStride] into out[i × outStride]
    /// (a stride of 0 reads or writes one float throughout). `in` and `out` may
    /// be the same buffer with the same stride. Nothing happens for a count of
    /// 0 or less.
    void Process(const float* in, int inStride, float* out, int outStride, int count)
    {
        const SBiquadCoefficients k = m_Coefficients;
        SBiquadState s = m_State;
        for (int i = 0; i < count; ++i)
            out[i * outStride] = Step(k, s, in[i * inStride]);
        m_State = s;
    }

    /// As the form above for a ramp: sample i is filtered with the coefficients
    /// `run.Get(i)`, as `SetCoefficients` of them before each sample would; the
    /// section's own coefficients are neither used nor changed. At most
    /// `SBiquadCoefficientsRun::Length` samples are filtered.
    void Process(const float* in, int inStride, float* out, int outStride, int count,
                 const SBiquadCoefficientsRun& run)
    {
        const int length = count < SBiquadCoefficientsRun::Length ? count : SBiquadCoefficientsRun::Length;
        SBiquadState s = m_State;
        for (int i = 0; i < length; ++i)
            out[i * outStride] = Step(run.Get(i), s, in[i * inStride]);
        m_State = s;
    }

    const SBiquadCoefficients& GetCoefficients() const { return m_Coefficients; }
    void SetCoefficients(const SBiquadCoefficients& coefficients) { m_Coefficients = coefficients; }

    const SBiquadState& GetState() const { return m_State; }
    /// Empties the delay line; the coefficients stay.
    void ClearState() { m_State = SBiquadState(); }

private:
    // The sum runs in this order so that every build gives the same bits. The
    // previous output enters last: everything else is known before it, so the
    // recursion from one output to the next waits for one multiplication and
    // one addition only.
    static float Step(const SBiquadCoefficients& k, SBiquadState& s, float x)
    {
        const double input = x;
        double acc = s.x2 * k.b2 + s.x1 * k.b1 + input * k.b0 + s.y2 * k.c2 + s.y1 * k.c1;
        const float y = FlushSubnormal(static_cast<float>(acc));
        // Once two outputs in a row are below the smallest normal float the
        // section has decayed and restarts from exact silence. A single small
        // output is only a zero crossing: clearing the feedback there would
        // kick a resonant section and keep it ringing at that level for ever.
        if (y == 0.0f && std::fabs(s.y1) < FLT_MIN)
        {
            acc = 0.0;
            s.y1 = 0.0;
        }
        s.x2 = s.x1;
        s.x1 = input;
        s.y2 = s.y1;
        s.y1 = acc;
        return y;
    }

    SBiquadCoefficients m_Coefficients;
    SBiquadState m_State;
};

} // namespace Orvex::Audio::DSP::Algorithm
