/*
 * Reads both counters when the scope opens and again when it closes; any difference is a non-fatal
 * failure, so the test runs on and both counts are reported.
 */
#include "Support/LockCounter.h"

#include "Tools/RealTimeCalls/RealTimeCalls.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvex::Tests {

CNoLockScope::CNoLockScope(std::string what)
    : m_What(std::move(what)), m_StartLocks(RealTimeCalls::LockWaits()), m_StartGuards(RealTimeCalls::StaticGuards())
{
}

CNoLockScope::~CNoLockScope()
{
    const std::int64_t locks = RealTimeCalls::LockWaits() - m_StartLocks;
    const std::int64_t guards = RealTimeCalls::StaticGuards() - m_StartGuards;
    EXPECT_EQ(locks, 0) << m_What << " took a lock";
    EXPECT_EQ(guards, 0) << m_What << " built a function-local static";
}

} // namespace Orvex::Tests
