// What zqhost editor does to its outputs when they cannot be written, when
// the run ends early, and when one file is named for two of them; and the
// answers a script gives that nothing takes.

#include "ZQHostRun.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ZQHostTests;

// A picture goes where every other output goes: through a link, onto a
// device. A write that fails names the file and the reason, and the link or
// device it went to stays.
TEST_F(ZQHostTest, APictureThatCannotBeWrittenLeavesTheLinkOrDeviceInPlace)
{
    fs::create_symlink("/dev/full", File("full.png"));
    fs::create_symlink("/dev/null", File("null.png"));
    WriteText(File("full.txt"), "snapshot full.png\n");
    WriteText(File("null.txt"), "snapshot null.png\n");
    const struct
    {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {{{"editor", "--factory", "Flat", "--snapshot", "full.png"}, 1},
                 {{"editor", "--script", "full.txt"}, 1},
                 {{"editor", "--factory", "Flat", "--snapshot", "null.png"}, 0},
                 {{"editor", "--script", "null.txt"}, 0}};
    for (const auto& c : cases)
    {
        const SRun run = Run(c.arguments);
        const std::string given = c.arguments.back();
        EXPECT_EQ(run.status, c.status) << given << ": " << run.err;
        if (c.status != 0)
        {
            EXPECT_NE(run.err.find("cannot write \"full.png\": No space left on device"), std::string::npos)
                << run.err;
        }
        for (const char* link : {"full.png", "null.png"})
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File(link)))) << link << " after " << given;
    }
    struct stat device = {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

} // namespace
