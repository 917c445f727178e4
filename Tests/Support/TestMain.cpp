// The main of every test program, built twice: with ORVEX_TEST_THREADS 1 for
// the programs labelled "threads", which ThreadSanitizer runs, and with 0 for
// the others, which fail a test that starts a thread.
#include "Support/ThreadStarts.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Orvex::Tests::CheckThreadStarts(ORVEX_TEST_THREADS != 0);
    return RUN_ALL_TESTS();
}
