/*
 * Runs a signal through two all-pass cascades and averages the first one's result with the second
 * one's from a sample earlier. Upsample and Downsample cut a block into chunks of doubles, have
 * ProcessChunk filter each, and write floats back. The stage records and the delayed output carry
 * over between chunks and calls, so blocks must arrive in signal order. This state is checked
 * once, after the last chunk.
 */
#include "PluginsFilters/HalfBandFilter.h"

#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "PluginsFilters/HalfBandDesign.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace PluginsFilters {

using Orvex::Audio::DSP::Algorithm::FitsAFloat;
using Orvex::Audio::DSP::Algorithm::FlushSubnormal;

namespace {

constexpr int DefaultCode = 4;

/// 2^-1021: stage outputs with a biased exponent of 0 or 1 end the decay.
constexpr double SmallestStageOutput = 2.0 * DBL_MIN;

inline double FlushStageOutput(double y)
{
    return std::fabs(y) < SmallestStageOutput ? 0.0 : y;
}

/// `FlushStageOutput` in place as a branch the processor predicts rather than
/// a mask: a stage output is almost never that small, and the stage's next
/// output but one should not wait for the test.
inline void FlushStageOutputRarely(double& y)
{
    if (__builtin_expect(std::fabs(y) < SmallestStageOutput, 0))
        y = 0.0;
}

} // namespace

CHalfBandFilter::CBranch::CBranch(int capacity)
    : m_Stages(static_cast<size_t>(std::max(capacity, 0))), m_Count(std::max(capacity, 0))
{
}

// Only records between the old and the new count are zeroed: going from 3 to 4 stages resets
// record 3 and leaves 0 to 2 running. That loop needs the old m_Count, so the member is updated
// after it. With a new count of 0 the coefficients are not read.
void CHalfBandFilter::CBranch::SetCoefficients(const double* coefficients, int count)
{
    const int capacity = static_cast<int>(m_Stages.size());
    const int newCount = std::min(capacity, std::max(count, 0));
    for (int k = m_Count; k < newCount; ++k)
        m_Stages[static_cast<size_t>(k)] = SStage();
    m_Count = newCount;
    for (int k = 0; k < m_Count; ++k)
        m_Stages[static_cast<size_t>(k)].a = coefficients[k];
}

void CHalfBandFilter::CBranch::ClearState()
{
    for (int k = 0; k < m_Count; ++k)
    {
        // The coefficient is set aside because a fresh record has a = 0, which would turn the
        // stage into a plain two-sample delay.
        const double a = m_Stages[static_cast<size_t>(k)].a;
        m_Stages[static_cast<size_t>(k)] = SStage();
        m_Stages[static_cast<size_t>(k)].a = a;
    }
}

bool CHalfBandFilter::CBranch::HoldsFiniteState() const
{
    for (int k = 0; k < m_Count; ++k)
    {
        const SStage& stage = m_Stages[static_cast<size_t>(k)];
        for (const double value : {stage.x0, stage.x1, stage.x2, stage.y0, stage.y1, stage.y2})
            if (!FitsAFloat(value))
                return false;
    }
    return true;
}

double CHalfBandFilter::CBranch::Process(double input)
{
    double u = input;
    for (int k = 0; k < m_Count; ++k)
    {
        SStage& stage = m_Stages[static_cast<size_t>(k)];
        stage.x2 = stage.x1;
        stage.x1 = stage.x0;
        stage.x0 = u;
        stage.y2 = stage.y1;
        stage.y1 = stage.y0;
        // After the shifts x2 and y2 hold the values from two samples ago, so this is y[n] =
        // x[n-2] + a (x[n] - y[n-2]), with one multiplication. For a = 0.5 an impulse of 1 gives
        // 0.5, 0, 0.75, 0, -0.375.
        stage.y0 = FlushStageOutput(stage.x2 + (u - stage.y2) * stage.a);
        u = stage.y0;
    }
    return static_cast<double>(FlushSubnormal(static_cast<float>(u)));
}

void CHalfBandFilter::CBranch::Process(double* samples, int count)
{
    // One stage can run over the whole block before the next because it depends only on its own
    // history and its input.
    for (int k = 0; k < m_Count; ++k)
    {
        SStage& stage = m_Stages[static_cast<size_t>(k)];
        const double a = stage.a;
        double x0 = stage.x0;
        double x1 = stage.x1;
        double x2 = stage.x2;
        double y0 = stage.y0;
        double y1 = stage.y1;
        double y2 = stage.y2;
        for (int n = 0; n < count; ++n)
        {
            const double u = samples[n];
            x2 = x1;
            x1 = x0;
            x0 = u;
            y2 = y1;
            y1 = y0;
            y0 = x2 + (u - y2) * a;
            FlushStageOutputRarely(y0);
            samples[n] = y0;
        }
        stage.x0 = x0;
        stage.x1 = x1;
        stage.x2 = x2;
        stage.y0 = y0;
        stage.y1 = y1;
        stage.y2 = y2;
    }
    // Rounding waits for the last stage: the stages pass full doubles on, and their stored outputs
    // stay unrounded.
    for (int n = 0; n < count; ++n)
        samples[n] = static_cast<double>(FlushSubnormal(static_cast<float>(samples[n])));
}

CHalfBandFilter::CHalfBandFilter(int capacity) : m_BranchA(capacity), m_BranchB(capacity)
{
    SetDesign(DefaultCode, false);
}

void CHalfBandFilter::SetDesign(int code, bool steep)
{
    const SHalfBandDesign design = GetHalfBandDesign(code, steep);
    m_BranchA.SetCoefficients(design.branchA, design.stageCount);
    m_BranchB.SetCoefficients(design.branchB, design.stageCount);
}

void CHalfBandFilter::ClearState()
{
    m_BranchA.ClearState();
    m_BranchB.ClearState();
    m_DelayedOutput = 0.0;
}

double CHalfBandFilter::ProcessSample(double input)
{
    const double a = m_BranchA.Process(input);
    const double delayed = m_DelayedOutput;
    m_DelayedOutput = m_BranchB.Process(input);
    return (a + delayed) * 0.5;
}

void CHalfBandFilter::ProcessChunk(double* samples, int count)
{
    // Both branches filter in place and need the same input, so branch B gets a copy. A count
    // above ChunkLength would write past this array.
    double delayedBranch[ChunkLength];
    for (int n = 0; n < count; ++n)
        delayedBranch[n] = samples[n];
    m_BranchA.Process(samples, count);
    m_BranchB.Process(delayedBranch, count);
    double delayed = m_DelayedOutput;
    for (int n = 0; n < count; ++n)
    {
        // Sample n is paired with branch B's result for n - 1; sample 0 takes the one kept from
        // the previous chunk.
        samples[n] = (samples[n] + delayed) * 0.5;
        delayed = delayedBranch[n];
    }
    m_DelayedOutput = delayed;
}

void CHalfBandFilter::Upsample(const float* input, int inputStride, int count, float* output)
{
    if (input == nullptr || output == nullptr)
        return;
    double chunk[ChunkLength];
    for (int first = 0; first < count; first += ChunkLength / 2)
    {
        // At 32 inputs a chunk, count = 70 runs as 32, 32 and 6. The output runs ahead of input
        // still to be read, so the buffers must not overlap.
        const int inputs = std::min(count - first, ChunkLength / 2);
        for (int i = 0; i < inputs; ++i)
        {
            chunk[2 * i] = static_cast<double>(input[(first + i) * inputStride]);
            chunk[2 * i + 1] = 0.0;
        }
        ProcessChunk(chunk, 2 * inputs);
        // The zero-stuffed signal carries half the level; doubling restores it.
        for (int k = 0; k < 2 * inputs; ++k)
            output[2 * first + k] = FlushSubnormal(2.0f * static_cast<float>(chunk[k]));
    }
    ClearStateUnlessFinite();
}

void CHalfBandFilter::Downsample(const float* input, int count, float* output, int outputStride)
{
    if (input == nullptr || output == nullptr)
        return;
    double chunk[ChunkLength];
    for (int first = 0; first < count; first += ChunkLength / 2)
    {
        const int outputs = std::min(count - first, ChunkLength / 2);
        // Each output uses up two inputs: at first = 32 the chunk starts at input[64].
        for (int k = 0; k < 2 * outputs; ++k)
            chunk[k] = static_cast<double>(input[2 * first + k]);
        ProcessChunk(chunk, 2 * outputs);
        // The odd samples only move both branches on.
        for (int i = 0; i < outputs; ++i)
            output[(first + i) * outputStride] = FlushSubnormal(static_cast<float>(chunk[2 * i]));
    }
    ClearStateUnlessFinite();
}

void CHalfBandFilter::ClearStateUnlessFinite()
{
    if (!m_BranchA.HoldsFiniteState() || !m_BranchB.HoldsFiniteState() || !FitsAFloat(m_DelayedOutput))
        ClearState();
}

} // namespace PluginsFilters
