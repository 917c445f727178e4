// What zqhost does to the files it writes: what it replaces and how, when it
// puts them in place, what it leaves behind when interrupted, and which file
// format it writes.

#include "Support/Tools/ZQHostRun.h"

#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace ZQHostTests;

struct stat StatusOf(const fs::path& path)
{
    struct stat status = {};
    lstat(path.c_str(), &status);
    return status;
}

/// A mono 16-bit sound file of `frames` frames of silence at 44.1 kHz, in
/// `format` (WAV or AIFF), written as its header and a hole: it takes no room
/// on the disk however long it is.
void WriteLongSilence(const fs::path& path, int format, std::uint32_t frames)
{
    const std::uint32_t bytes = frames * 2;
    std::string header;
    const auto little = [&header](std::uint32_t value, int size) {
        for (int index = 0; index < size; ++index)
            header += static_cast<char>(value >> (8 * index));
    };
    const auto big = [&header](std::uint32_t value, int size) {
        for (int index = size - 1; index >= 0; --index)
            header += static_cast<char>(value >> (8 * index));
    };
    if (format == SF_FORMAT_WAV)
    {
        header = "RIFF";
        little(36 + bytes, 4);
        header += "WAVEfmt ";
        little(16, 4);
        little(1, 2);         // PCM
        little(1, 2);         // channels
        little(44100, 4);     // frames per second
        little(44100 * 2, 4); // bytes per second
        little(2, 2);         // bytes per frame
        little(16, 2);        // bits per sample
        header += "data";
        little(bytes, 4);
    }
    else
    {
        header = "FORM";
        big(4 + 26 + 16 + bytes, 4);
        header += "AIFFCOMM";
        big(18, 4);
        big(1, 2); // channels
        big(frames, 4);
        big(16, 2); // bits per sample
        // 44100 as an 80-bit extended number: exponent 16398, mantissa 0xAC44 << 48.
        big(0x400E, 2);
        big(0xAC440000, 4);
        big(0, 4);
        header += "SSND";
        big(8 + bytes, 4);
        big(0, 4); // offset
        big(0, 4); // block size
    }
    WriteText(path, header);
    fs::resize_file(path, header.size() + bytes);
}

/// The first bytes of the temporary file zqhost writes beside `name`, once
/// it holds at least `count`; "" when none appears within a minute.
std::string WaitForTemporaryFile(const fs::path& folder, const std::string& name, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().compare(0, name.size() + 1, name + ".") == 0)
            {
                std::string start(count, '\0');
                std::ifstream file(entry.path(), std::ios::binary);
                if (file.read(&start[0], static_cast<std::streamsize>(count)))
                    return start;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
}

// A symbolic link is written through and stays; the replaced file keeps its
// permissions; a device is written to, not replaced; a folder in OUT's place
// fails the run before anything is written, the other outputs included.
TEST_F(ZQHostTest, OutputsReplaceOnlyWhatAFileReplaces)
{
    WriteText(File("target.wav"), "old");
    ASSERT_EQ(chmod(File("target.wav").c_str(), 0600), 0);
    fs::create_symlink("target.wav", File("link.wav"));
    const SRun throughLink = Run({"process", "in.wav", "link.wav"});
    ASSERT_EQ(throughLink.status, 0) << throughLink.err;
    EXPECT_TRUE(S_ISLNK(StatusOf(File("link.wav")).st_mode));
    EXPECT_EQ(StatusOf(File("target.wav")).st_mode & 07777, 0600u);
    EXPECT_EQ(ReadSound(File("target.wav")).Frames(), ReadSound(File("in.wav")).Frames());

    fs::create_symlink("/dev/null", File("null.wav"));
    const SRun toDevice = Run({"process", "in.wav", "null.wav"});
    EXPECT_EQ(toDevice.status, 0) << toDevice.err;
    EXPECT_TRUE(S_ISLNK(StatusOf(File("null.wav")).st_mode));
    EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));

    fs::create_directory(File("folder.wav"));
    const SRun toFolder =
        Run({"process", "in.wav", "folder.wav", "--chunk-out", "state.chunk", "--edits-log", "edits.txt"});
    EXPECT_EQ(toFolder.status, 1);
    EXPECT_NE(toFolder.err.find("cannot write \"folder.wav\": it is a folder"), std::string::npos) << toFolder.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.wav", "in.wav", "link.wav", "null.wav", "stderr.txt",
                                                   "stdout.txt", "target.wav"}));
}

// A WAV output past the 4 GiB its header counts is written as RF64 (no file
// that long is written here: the input is a hole in the disk, and each run is
// interrupted once its output has its header). An interrupt leaves nothing
// behind and ends zqhost as the signal does.
TEST_F(ZQHostTest, ALongWavBecomesRF64AndAnInterruptLeavesNothingBehind)
{
    // 1.1 billion mono 16-bit frames in, 4.4 GB of stereo out.
    WriteLongSilence(File("long.wav"), SF_FORMAT_WAV, 1100000000u);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        CZQHostProcess zqhost(m_Folder, {"process", "long.wav", "out.wav"});
        EXPECT_EQ(WaitForTemporaryFile(m_Folder, "out.wav", 4), "RF64") << strsignal(signal);
        kill(zqhost.GetPid(), signal);
        const SRun run = zqhost.Finish();
        EXPECT_EQ(run.signal, signal) << run.err;
        EXPECT_EQ(Entries(), (std::vector<std::string>{"in.wav", "long.wav", "stderr.txt", "stdout.txt"}))
            << strsignal(signal);
    }
}

// A format without a larger form is refused before any rendering.
TEST_F(ZQHostTest, ALongAiffIsRefusedBeforeRendering)
{
    WriteLongSilence(File("long.aiff"), SF_FORMAT_AIFF, 1100000000u);
    const SRun run = Run({"process", "long.aiff", "out.aiff"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("more than the 4 GiB a file of AIFF"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("out.aiff")));
}

TEST_F(ZQHostTest, GenerateWritesTheFormatItsExtensionNames)
{
    const struct
    {
        const char* name;
        int format;
    } cases[] = {{"signal.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
                 {"signal.AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
                 {"signal.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
                 {"signal", SF_FORMAT_WAV | SF_FORMAT_PCM_24}};
    for (const auto& c : cases)
    {
        const SRun run = Run({"generate", c.name, "--seconds", "0.1"});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(ReadSound(File(c.name)).format, c.format) << c.name;
    }
    const SRun unknown = Run({"generate", "signal.xyz", "--seconds", "0.1"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("cannot tell a sound file format from the name \"signal.xyz\""), std::string::npos)
        << unknown.err;
    EXPECT_FALSE(fs::exists(File("signal.xyz")));
}

} // namespace
