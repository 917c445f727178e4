#pragma once

#include "Orvex/Audio/DSP/ParamsVariations.h"

namespace Orvex::Audio::DSP {

/// The number of orders of `variations` that a ramp follows: 0 without
/// variations, at most 3. Thread: audio. Real-time safe: yes.
inline int GetRampOrders(const IParamsVariations* variations)
{
    if (variations == nullptr)
        return 0;
    const int count = variations->GetCount();
    return count < 3 ? count : 3;
}

/// A filter's running parameters in the form it computes with, and the
/// per-sample increments of the ramp they follow inside a block: row 0 holds
/// the values for the next sample, row 1 their first-order increment, row 2 the
/// increment of row 1. A block with n variation vectors (at most 3) ramps with
/// n rows: after each sample every row from n − 2 down to 0 takes in the row
/// above it, so a second-order ramp updates the increment before adding it.
///
/// Components whose bit is set in `MultipliedMask` are factors converted from
/// decibels: they advance by multiplication, so a linear ramp in decibels is an
/// exact geometric ramp of the factor. The other components advance by
/// addition.
///
/// Thread: one at a time (audio). Real-time safe: yes.
template <int Components, unsigned MultipliedMask = 0u>
class TParamsRamp
{
public:
    static constexpr int MaxOrders = 3;

    float* operator[](int order) { return m_Rows[order]; }
    const float* operator[](int order) const { return m_Rows[order]; }

    /// One sample further along a ramp of `orders` rows; nothing for fewer than 2.
    void Advance(int orders)
    {
        for (int k = orders - 2; k >= 0; --k)
            for (int c = 0; c < Components; ++c)
                m_Rows[k][c] = Apply(c, m_Rows[k][c], m_Rows[k + 1][c]);
    }

    /// Writes the values of the next `count` positions of a ramp of `orders`
    /// rows, component c of position i into positions[c][i] (`count` at most
    /// `Length`), and moves the ramp on past them: the bits of `count` calls of
    /// `Advance`, with the rows held in registers instead of memory.
    template <int Length>
    void WritePositions(int orders, int count, float (&positions)[Components][Length])
    {
        Walk(orders, count, [&positions](int i, const float* values) {
            for (int c = 0; c < Components; ++c)
                positions[c][i] = values[c];
        });
    }

    /// `count` calls of `Advance`, with the rows held in registers.
    void AdvanceBy(int orders, int count)
    {
        Walk(orders, count, [](int, const float*) {});
    }

    static constexpr bool IsMultiplied(int component) { return ((MultipliedMask >> component) & 1u) != 0; }

private:
    /// Hands `visit` the position index and the values of the next `count`
    /// positions, moving on past each.
    template <class Visit>
    void Walk(int orders, int count, Visit visit)
    {
        float value[Components];
        float step[Components];
        float bend[Components];
        for (int c = 0; c < Components; ++c)
        {
            value[c] = m_Rows[0][c];
            step[c] = m_Rows[1][c];
            bend[c] = m_Rows[2][c];
        }
        for (int i = 0; i < count; ++i)
        {
            visit(i, static_cast<const float*>(value));
            if (orders >= 3)
                for (int c = 0; c < Components; ++c)
                    step[c] = Apply(c, step[c], bend[c]);
            if (orders >= 2)
                for (int c = 0; c < Components; ++c)
                    value[c] = Apply(c, value[c], step[c]);
        }
        for (int c = 0; c < Components; ++c)
        {
            m_Rows[0][c] = value[c];
            m_Rows[1][c] = step[c];
        }
    }

    /// One step of component `component`: `value` moved by `increment`.
    static float Apply(int component, float value, float increment)
    {
        return IsMultiplied(component) ? value * increment : value + increment;
    }

    float m_Rows[MaxOrders][Components] = {};
};

} // namespace Orvex::Audio::DSP
