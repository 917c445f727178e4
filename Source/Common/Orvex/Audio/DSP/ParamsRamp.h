#pragma once

#include "Orvex/Audio/DSP/ParamsVariations.h"

namespace Orvex::Audio::DSP {

/// The number of orders of `variations` that a ramp follows: 0 without
/// variations, at most MaxRampOrders. Thread: audio. Real-time safe: yes.
inline int GetRampOrders(const IParamsVariations* variations)
{
    if (variations == nullptr)
        return 0;
    const int count = variations->GetCount();
    return count < MaxRampOrders ? count : MaxRampOrders;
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
    static constexpr int MaxOrders = MaxRampOrders;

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

    /// `WritePositions` of two ramps (of two channels) in one loop: each
    /// position waits for the one before it, and stepping both at once lets the
    /// processor wait for the two together.
    template <int Length>
    static void WritePositionsPair(TParamsRamp& first, int firstOrders, float (&firstPositions)[Components][Length],
                                   TParamsRamp& second, int secondOrders,
                                   float (&secondPositions)[Components][Length], int count)
    {
        WalkPair(first, firstOrders, second, secondOrders, count,
                 [&firstPositions, &secondPositions](int i, const float* firstValues, const float* secondValues) {
                     for (int c = 0; c < Components; ++c)
                     {
                         firstPositions[c][i] = firstValues[c];
                         secondPositions[c][i] = secondValues[c];
                     }
                 });
    }

    /// `count` calls of `Advance`, with the rows held in registers.
    void AdvanceBy(int orders, int count)
    {
        Walk(orders, count, [](int, const float*) {});
    }

    static constexpr bool IsMultiplied(int component) { return ((MultipliedMask >> component) & 1u) != 0; }

private:
    /// The rows of a ramp copied into locals, which the compiler keeps in
    /// registers while a loop moves along the ramp.
    class CWalker
    {
    public:
        CWalker(const TParamsRamp& ramp, int orders) : m_Orders(orders)
        {
            for (int c = 0; c < Components; ++c)
            {
                m_Value[c] = ramp.m_Rows[0][c];
                m_Step[c] = ramp.m_Rows[1][c];
                m_Bend[c] = ramp.m_Rows[2][c];
            }
        }

        const float* GetValues() const { return m_Value; }

        /// One position further, with the bits of `TParamsRamp::Advance`.
        void Advance()
        {
            if (m_Orders >= 3)
                for (int c = 0; c < Components; ++c)
                    m_Step[c] = Apply(c, m_Step[c], m_Bend[c]);
            if (m_Orders >= 2)
                for (int c = 0; c < Components; ++c)
                    m_Value[c] = Apply(c, m_Value[c], m_Step[c]);
        }

        void Store(TParamsRamp& ramp) const
        {
            for (int c = 0; c < Components; ++c)
            {
                ramp.m_Rows[0][c] = m_Value[c];
                ramp.m_Rows[1][c] = m_Step[c];
            }
        }

    private:
        int m_Orders;
        float m_Value[Components];
        float m_Step[Components];
        float m_Bend[Components];
    };

    /// Hands `visit` the position index and the values of the next `count`
    /// positions, moving on past each.
    template <class Visit>
    void Walk(int orders, int count, Visit visit)
    {
        CWalker walker(*this, orders);
        for (int i = 0; i < count; ++i)
        {
            visit(i, walker.GetValues());
            walker.Advance();
        }
        walker.Store(*this);
    }

    /// `Walk` of two ramps in one loop; `visit` gets the values of both.
    template <class Visit>
    static void WalkPair(TParamsRamp& first, int firstOrders, TParamsRamp& second, int secondOrders, int count,
                         Visit visit)
    {
        CWalker firstWalker(first, firstOrders);
        CWalker secondWalker(second, secondOrders);
        for (int i = 0; i < count; ++i)
        {
            visit(i, firstWalker.GetValues(), secondWalker.GetValues());
            firstWalker.Advance();
            secondWalker.Advance();
        }
        firstWalker.Store(first);
        secondWalker.Store(second);
    }

    /// One step of component `component`: `value` moved by `increment`.
    static float Apply(int component, float value, float increment)
    {
        return IsMultiplied(component) ? value * increment : value + increment;
    }

    float m_Rows[MaxOrders][Components] = {};
};

} // namespace Orvex::Audio::DSP
