// What zqhost editor does to its outputs when they cannot be written, when
// the run ends early, and when one file is named for two of them; and the
// answers a script gives that nothing takes.

#include "Support/Tools/ZQHostRun.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ZQHostTests;

/// The temporary files in `folder`: an output's name with a suffix
/// ("out.png.Ab3dE9").
std::size_t CountTemporaryFiles(const fs::path& folder)
{
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.find(".png.") != std::string::npos || name.find(".chunk.") != std::string::npos)
            ++count;
    }
    return count;
}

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

// Every temporary file goes when an interrupt ends the run, however many
// outputs the run has.
TEST_F(ZQHostTest, AnInterruptRemovesTheTemporaryFilesOfEveryOutput)
{
    constexpr int Snapshots = 24;
    std::string script = "wait 600000\n";
    for (int index = 0; index < Snapshots; ++index)
        script += "snapshot shot" + std::to_string(index) + ".png\n";
    WriteText(File("many.txt"), script);
    CZQHostProcess zqhost(m_Folder, {"editor", "--script", "many.txt", "--chunk-out", "out.chunk"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (CountTemporaryFiles(m_Folder) < Snapshots + 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(CountTemporaryFiles(m_Folder), Snapshots + 1u);
    kill(zqhost.GetPid(), SIGTERM);
    const SRun run = zqhost.Finish();
    EXPECT_EQ(run.signal, SIGTERM) << run.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.wav", "many.txt", "stderr.txt", "stdout.txt"}));
}

// A reader that closes its end early makes the write fail: zqhost says so and
// exits with status 1 instead of dying of the broken pipe, and the other
// outputs' temporary files go.
TEST_F(ZQHostTest, AReaderThatStopsEarlyFailsTheRunWithAMessage)
{
    ASSERT_EQ(mkfifo(File("pipe.png").c_str(), 0600), 0);
    // The reader: "head" takes the first byte and goes.
    const std::string fifo = File("pipe.png").string();
    std::vector<char*> argv = {const_cast<char*>("head"), const_cast<char*>("-c"), const_cast<char*>("1"),
                               const_cast<char*>(fifo.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t reader = 0;
    ASSERT_EQ(posix_spawnp(&reader, "head", &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const SRun run = Run({"editor", "--factory", "Flat", "--snapshot", "pipe.png", "--chunk-out", "out.chunk"});
    // A reader still waiting for zqhost to open the FIFO is let go.
    const int release = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0)
        close(release);
    waitpid(reader, nullptr, 0);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write \"pipe.png\": Broken pipe"), std::string::npos) << run.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.wav", "pipe.png", "stderr.txt", "stdout.txt"}));
}

// Standard output is an output too: a reader gone before zqhost writes fails
// the run with a message, where the broken pipe used to end zqhost silently.
TEST_F(ZQHostTest, AStandardOutputNoOneReadsFailsTheRunWithAMessage)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const std::string errors = File("stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = {const_cast<char*>(ZQHOST_EXECUTABLE), const_cast<char*>("--help"), nullptr};
    pid_t zqhost = 0;
    ASSERT_EQ(posix_spawn(&zqhost, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(zqhost, &status, 0), zqhost);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadText(errors).find("zqhost: cannot write the standard output: Broken pipe"), std::string::npos)
        << ReadText(errors);
}

// Memory running out ends the run with a message and status 1, the
// temporary files of the outputs removed on the way out.
TEST_F(ZQHostTest, MemoryRunningOutFailsTheRunAndLeavesNothing)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the allocation limit is the address sanitizer's";
#endif
    // The sanitizer's allocator refuses any block over 1 MiB, as a full
    // memory would: the editor window's pixels take more.
    const char* previous = getenv("ASAN_OPTIONS");
    const std::string kept = previous != nullptr ? previous : "";
    const std::string limit = "allocator_may_return_null=1:max_allocation_size_mb=1";
    setenv("ASAN_OPTIONS", (kept.empty() ? limit : kept + ":" + limit).c_str(), 1);
    const SRun run = Run({"editor", "--factory", "Flat", "--snapshot", "out.png", "--chunk-out", "out.chunk"});
    if (previous != nullptr)
        setenv("ASAN_OPTIONS", kept.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zqhost: out of memory"), std::string::npos) << run.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.wav", "stderr.txt", "stdout.txt"}));
}

// Two outputs on one file, by any spelling that reaches it, are refused
// before anything runs, naming both; so is an output on the script itself;
// a device takes them all.
TEST_F(ZQHostTest, OneFileNamedForTwoOutputsIsRefusedBeforeTheRun)
{
    WriteText(File("old.chunk"), "old");
    fs::create_symlink("old.chunk", File("link.chunk"));
    fs::create_symlink("new.png", File("dangling.png"));
    fs::create_directory(File("sub"));
    WriteText(File("twice.txt"), "snapshot a.png\nwait 10\nsnapshot sub/../a.png\n");
    WriteText(File("once.txt"), "snapshot a.png\n");
    WriteText(File("null.txt"), "snapshot /dev/null\n");
    WriteText(File("self.txt"), "snapshot ./self.txt\n");
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"editor", "--snapshot", "a.png", "--chunk-out", "a.png"},
         "--snapshot \"a.png\" and --chunk-out \"a.png\" name the same file"},
        {{"editor", "--script", "once.txt", "--snapshot", "./a.png"},
         "the snapshot of line 1 \"a.png\" and --snapshot \"./a.png\" name the same file"},
        {{"editor", "--script", "twice.txt"},
         "the snapshot of line 1 \"a.png\" and the snapshot of line 3 \"sub/../a.png\" name the same file"},
        {{"editor", "--snapshot", "dangling.png", "--chunk-out", "new.png"},
         "--snapshot \"dangling.png\" and --chunk-out \"new.png\" name the same file"},
        {{"editor", "--snapshot", "old.chunk", "--chunk-out", "link.chunk"},
         "--snapshot \"old.chunk\" and --chunk-out \"link.chunk\" name the same file"},
        {{"process", "in.wav", "out.wav", "--chunk-out", "out.wav"},
         "OUT \"out.wav\" and --chunk-out \"out.wav\" name the same file"},
        {{"process", "in.wav", "out.wav", "--chunk-out", "link.chunk", "--edits-log", "old.chunk"},
         "--chunk-out \"link.chunk\" and --edits-log \"old.chunk\" name the same file"},
        {{"editor", "--script", "self.txt"},
         "--script \"self.txt\" and the snapshot of line 1 \"./self.txt\" name the same file"},
        {{"editor", "--script", "once.txt", "--chunk-out", "once.txt"},
         "--script \"once.txt\" and --chunk-out \"once.txt\" name the same file"},
    };
    for (const auto& c : cases)
    {
        const SRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadText(File("old.chunk")), "old");
    EXPECT_EQ(ReadText(File("self.txt")), "snapshot ./self.txt\n");
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"dangling.png", "in.wav", "link.chunk", "null.txt", "old.chunk", "once.txt",
                                        "self.txt", "stderr.txt", "stdout.txt", "sub", "twice.txt"}));

    const SRun toDevice =
        Run({"editor", "--script", "null.txt", "--snapshot", "/dev/null", "--chunk-out", "/dev/null"});
    EXPECT_EQ(toDevice.status, 0) << toDevice.err;
}

// An answer that no menu, alert or panel took means the script missed what it
// meant to answer: the run fails, naming the answer's line, and writes nothing.
TEST_F(ZQHostTest, AnAnswerNothingTookFailsTheScriptAtItsLine)
{
    const struct
    {
        const char* script;
        const char* message;
    } cases[] = {
        {"click 10 10\nalert 1\n", "line 2: no alert came to take this answer"},
        {"menu 10\nwait 10\n", "line 1: no pop-up menu came to take this answer"},
        {"# the panel is never opened\nfile cancel\nmenu 0\n", "line 2: no file panel came to take this answer"}};
    for (const auto& c : cases)
    {
        WriteText(File("answers.txt"), c.script);
        const SRun run = Run({"editor", "--script", "answers.txt", "--chunk-out", "out.chunk"});
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(std::string("zqhost editor: ") + c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(File("out.chunk"))) << c.script;
    }
}

} // namespace
