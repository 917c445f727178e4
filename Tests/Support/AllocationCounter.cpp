/*
 * Measures heap calls as the difference between two readings of a running total, so nested
 * counters don't disturb each other.
 */
#include "Support/AllocationCounter.h"

#include "Tools/RealTimeCalls/RealTimeCalls.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvex::Tests {

CAllocationCounter::CAllocationCounter() : m_Start(RealTimeCalls::HeapCalls())
{
}

std::int64_t CAllocationCounter::GetCount() const
{
    return RealTimeCalls::HeapCalls() - m_Start;
}

CNoAllocationScope::CNoAllocationScope(std::string what) : m_What(std::move(what))
{
}

CNoAllocationScope::~CNoAllocationScope()
{
    // Read before the expectation, whose failure message may itself allocate.
    const std::int64_t calls = GetCount();
    EXPECT_EQ(calls, 0) << m_What << " made heap calls";
}

} // namespace Orvex::Tests
