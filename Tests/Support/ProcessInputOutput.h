#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Orvex::Tests {

/// What this process read and wrote through system calls so far, files and
/// pipes alike. Units: bytes.
struct SInputOutput
{
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

inline SInputOutput CountInputOutput()
{
    SInputOutput counts;
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
    {
        if (name == "rchar:")
            counts.read = value;
        else if (name == "wchar:")
            counts.written = value;
    }
    return counts;
}

} // namespace Orvex::Tests
