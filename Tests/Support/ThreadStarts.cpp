#include "Support/ThreadStarts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

namespace {

using ThreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<std::int64_t> g_ThreadStarts{0};
std::atomic<ThreadCreate> g_NextThreadCreate{nullptr};

class CThreadStartCheck : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_Start = Orvex::Tests::ThreadStarts(); }

    // Test-end events reach the listeners in reverse order, so this one,
    // appended after the result printer, fails the test before it is printed.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (Orvex::Tests::ThreadStarts() != m_Start)
            ADD_FAILURE() << "the test started a thread, but its program does not carry the CTest label "
                             "\"threads\": give it THREADED in Tests/CMakeLists.txt, so that ThreadSanitizer "
                             "runs it";
    }

private:
    std::int64_t m_Start = 0;
};

} // namespace

// The program's own definition comes first: every thread start passes here,
// then on to the next definition, the sanitizer run time's or the system's
// (looked up on first use, so nothing runs before the libraries are loaded).
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept
{
    g_ThreadStarts.fetch_add(1, std::memory_order_relaxed);
    ThreadCreate next = g_NextThreadCreate.load(std::memory_order_acquire);
    if (next == nullptr)
    {
        next = reinterpret_cast<ThreadCreate>(dlsym(RTLD_NEXT, "pthread_create"));
        g_NextThreadCreate.store(next, std::memory_order_release);
    }
    return next(thread, attributes, start, argument);
}

namespace Orvex::Tests {

std::int64_t ThreadStarts()
{
    return g_ThreadStarts.load(std::memory_order_relaxed);
}

void CheckThreadStarts(bool allowed)
{
    if (!allowed)
        ::testing::UnitTest::GetInstance()->listeners().Append(new CThreadStartCheck());
}

} // namespace Orvex::Tests
