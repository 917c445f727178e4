// One libFuzzer program per entry: ORVEX_FUZZ_TARGET names the entry.
#include "Fuzz/Entries/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

namespace {

const Orvex::Fuzz::FuzzEntry s_Entry = Orvex::Fuzz::FindFuzzEntry(ORVEX_FUZZ_TARGET);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (s_Entry == nullptr)
    {
        std::fprintf(stderr, "no fuzz entry named %s\n", ORVEX_FUZZ_TARGET);
        std::abort();
    }
    if (const char* fault = s_Entry(data, size))
    {
        // A broken rule is a finding like a crash: libFuzzer keeps the input.
        std::fprintf(stderr, "%s: %s\n", ORVEX_FUZZ_TARGET, fault);
        std::abort();
    }
    return 0;
}
