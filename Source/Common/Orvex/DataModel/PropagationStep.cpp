#include "Orvex/DataModel/PropagationStep.h"

namespace Orvex::DataModel {

namespace {

struct SPropagationCounts
{
    int depth = 0;
    int stopped = 0;
};

SPropagationCounts& ThreadCounts()
{
    thread_local SPropagationCounts counts;
    return counts;
}

} // namespace

CPropagationStep::CPropagationStep()
{
    SPropagationCounts& counts = ThreadCounts();
    m_Passes = ++counts.depth <= MaxDepth;
    if (!m_Passes)
        ++counts.stopped;
}

CPropagationStep::~CPropagationStep()
{
    --ThreadCounts().depth;
}

int CPropagationStep::TakeStoppedCount()
{
    SPropagationCounts& counts = ThreadCounts();
    const int stopped = counts.stopped;
    counts.stopped = 0;
    return stopped;
}

} // namespace Orvex::DataModel
