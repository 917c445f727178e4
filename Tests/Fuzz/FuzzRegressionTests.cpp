#include "Fuzz/Entries/FuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Orvex::Fuzz {
namespace {

namespace fs = std::filesystem;

fs::path CorpusFolder(const char* kind, const char* entry)
{
    return fs::path(__FILE__).parent_path() / kind / entry;
}

/// The files of a corpus folder, in name order; none when it does not exist.
std::vector<fs::path> CorpusFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(folder, error))
    {
        if (file.is_regular_file())
            files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class FuzzRegression : public ::testing::TestWithParam<SFuzzEntry>
{
};

// Each input a fuzz target ever reported (Regression/<entry>) and each seed it
// starts from (Seeds/<entry>) goes through the target's own entry point again:
// no crash, no sanitizer report, and every rule of the entry holds.
TEST_P(FuzzRegression, EveryStoredInputIsHandledSoundly)
{
    const SFuzzEntry& entry = GetParam();
    const std::vector<fs::path> seeds = CorpusFiles(CorpusFolder("Seeds", entry.name));
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << entry.name;
    for (const char* kind : {"Seeds", "Regression"})
    {
        for (const fs::path& file : CorpusFiles(CorpusFolder(kind, entry.name)))
        {
            const std::vector<std::uint8_t> bytes = ReadBytes(file);
            const char* fault = entry.entry(bytes.data(), bytes.size());
            EXPECT_EQ(nullptr, fault) << file << ": " << (fault != nullptr ? fault : "");
        }
    }
}

std::vector<SFuzzEntry> AllEntries()
{
    int count = 0;
    const SFuzzEntry* entries = GetFuzzEntries(count);
    return std::vector<SFuzzEntry>(entries, entries + count);
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzRegression, ::testing::ValuesIn(AllEntries()),
                         [](const ::testing::TestParamInfo<SFuzzEntry>& p) { return std::string(p.param.name); });

} // namespace
} // namespace Orvex::Fuzz
