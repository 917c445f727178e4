// `zqhost validate --no-editor`: every check but the editor's, for a host
// that only renders.

#include "ZQHostRun.h"

#include <sstream>

namespace {

using namespace ZQHostTests;

TEST_F(ZQHostTest, ValidateWithoutEditorRunsEveryOtherCheck)
{
    const SRun full = Run({"validate", "--strictness", "1"});
    const SRun noEditor = Run({"validate", "--strictness", "1", "--no-editor"});
    ASSERT_EQ(noEditor.status, 0) << noEditor.out << noEditor.err;

    // The same lines in the same order, the editor's left out.
    std::istringstream fullLines(full.out);
    std::string expected;
    for (std::string line; std::getline(fullLines, line);)
        if (line.find("  editor: ") == std::string::npos && line.find(" passed, ") == std::string::npos)
            expected += line + "\n";
    EXPECT_NE(full.out.find("ok    editor: "), std::string::npos) << full.out;
    EXPECT_EQ(noEditor.out, expected + "17 passed, 0 failed\n");

    const SRun help = Run({"validate", "--help"});
    EXPECT_NE(help.out.find("--no-editor"), std::string::npos) << help.out;
}

} // namespace
