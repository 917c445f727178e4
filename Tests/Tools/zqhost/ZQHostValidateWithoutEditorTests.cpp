// `zqhost validate --no-editor`: every check but the editor's, for a host
// that only renders.

#include "Support/Tools/ZQHostRun.h"

#include <sstream>

namespace {

using namespace ZQHostTests;

TEST_F(ZQHostTest, ValidateWithoutEditorRunsEveryOtherCheck)
{
    const SRun run = Run({"validate", "--strictness", "1", "--no-editor"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    // One line per check, each passed, grouped as without the option but
    // for the editor's group; then the count.
    std::istringstream lines(run.out);
    std::vector<std::string> groups;
    std::string line;
    while (std::getline(lines, line) && line.compare(0, 6, "ok    ") == 0)
    {
        const std::string group = line.substr(6, line.find(':') - 6);
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
    }
    EXPECT_EQ(groups,
              std::vector<std::string>({"processing", "automation", "state", "parameters", "host", "latency"}))
        << run.out;
    EXPECT_EQ(line, "17 passed, 0 failed") << run.out;
    EXPECT_FALSE(std::getline(lines, line)) << run.out;

    const SRun help = Run({"validate", "--help"});
    EXPECT_NE(help.out.find("--no-editor"), std::string::npos) << help.out;
}

} // namespace
