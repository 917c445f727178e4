#include "PluginsFilters/HalfBandFilter.h"

#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "PluginsFilters/HalfBandDesign.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace PluginsFilters {

using Orvex::Audio::DSP::Algorithm::FlushSubnormal;

namespace {

constexpr int DefaultCode = 4;

/// 2^-1021: stage outputs with a biased exponent of 0 or 1 end the decay.
constexpr double SmallestStageOutput = 2.0 * DBL_MIN;

inline double FlushStageOutput(double y)
{
    return std::fabs(y) < SmallestStageOutput ? 0.0 : y;
}

} // namespace

CHalfBandFilter::CBranch::CBranch(int capacity)
    : m_Stages(static_cast<size_t>(std::max(capacity, 0))), m_Count(std::max(capacity, 0))
{
}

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
        const double a = m_Stages[static_cast<size_t>(k)].a;
        m_Stages[static_cast<size_t>(k)] = SStage();
        m_Stages[static_cast<size_t>(k)].a = a;
    }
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
        stage.y0 = FlushStageOutput(stage.x2 + (u - stage.y2) * stage.a);
        u = stage.y0;
    }
    return static_cast<double>(FlushSubnormal(static_cast<float>(u)));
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

void CHalfBandFilter::Upsample(const float* input, int inputStride, int count, float* output)
{
    if (input == nullptr || output == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        const float even = static_cast<float>(ProcessSample(static_cast<double>(input[i * inputStride])));
        const float odd = static_cast<float>(ProcessSample(0.0));
        // The zero-stuffed signal carries half the level; doubling restores it.
        output[2 * i] = FlushSubnormal(2.0f * even);
        output[2 * i + 1] = FlushSubnormal(2.0f * odd);
    }
}

void CHalfBandFilter::Downsample(const float* input, int count, float* output, int outputStride)
{
    if (input == nullptr || output == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        const double kept = ProcessSample(static_cast<double>(input[2 * i]));
        // The odd sample only moves both branches on.
        ProcessSample(static_cast<double>(input[2 * i + 1]));
        output[i * outputStride] = FlushSubnormal(static_cast<float>(kept));
    }
}

} // namespace PluginsFilters
