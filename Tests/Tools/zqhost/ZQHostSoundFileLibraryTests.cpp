// libsndfile and the codecs under it are opened by the commands that read or
// write sound files only; where it cannot be loaded those say so and the
// others go on.

#include "Support/Tools/ZQHostRun.h"

#include <cstdlib>

namespace {

using namespace ZQHostTests;

/// LD_DEBUG or LD_LIBRARY_PATH set for the programs the test starts, and
/// taken away again. The test programs start no threads, so nothing else
/// reads the environment meanwhile.
class CLoaderSetting
{
public:
    CLoaderSetting(const char* name, const std::string& value) : m_Name(name) { setenv(name, value.c_str(), 1); }
    CLoaderSetting(const CLoaderSetting&) = delete;
    CLoaderSetting& operator=(const CLoaderSetting&) = delete;
    ~CLoaderSetting() { unsetenv(m_Name); }

private:
    const char* m_Name;
};

/// Whether the dynamic loader's report (LD_DEBUG=files) says it loaded a
/// library whose file name starts with `prefix`: its "file=" line names the
/// library as it was asked for, by name or by path.
bool LoaderOpened(const std::string& loaderReport, const std::string& prefix)
{
    return loaderReport.find("file=" + prefix) != std::string::npos ||
           loaderReport.find("/" + prefix) != std::string::npos;
}

TEST_F(ZQHostTest, OnlyTheCommandsWithSoundFilesLoadTheSoundFileLibrary)
{
    const CLoaderSetting loaderReport("LD_DEBUG", "files");
    const struct
    {
        std::vector<std::string> command;
        bool loads;
    } cases[] = {
        {{"info"}, false},
        {{"generate", "tone.flac", "--seconds", "0.1"}, true},
        {{"process", "in.wav", "out.wav"}, true},
    };
    for (const auto& run : cases)
    {
        const SRun result = Run(run.command);
        EXPECT_EQ(result.status, 0) << run.command[0] << "\n" << result.err;
        EXPECT_EQ(LoaderOpened(result.err, "libsndfile.so"), run.loads) << run.command[0];
        EXPECT_EQ(LoaderOpened(result.err, "libFLAC.so"), run.loads) << run.command[0];
    }
}

TEST_F(ZQHostTest, WithoutTheSoundFileLibraryOnlyTheSoundFileCommandsFail)
{
    // A file that is no library, found first under libsndfile's name.
    const fs::path broken = File("broken");
    fs::create_directory(broken);
    WriteText(broken / "libsndfile.so.1", "not a library\n");
    const CLoaderSetting searchPath("LD_LIBRARY_PATH", broken.string());

    for (const std::vector<std::string>& command : {std::vector<std::string>{"process", "in.wav", "out.wav"},
                                                    std::vector<std::string>{"generate", "tone.wav"}})
    {
        const SRun run = Run(command);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(
            run.err.rfind("zqhost " + command[0] + ": the sound file library libsndfile.so.1 cannot be loaded: ", 0),
            0u)
            << run.err;
    }
    EXPECT_FALSE(fs::exists(File("out.wav")));
    EXPECT_FALSE(fs::exists(File("tone.wav")));
    EXPECT_EQ(Run({"info"}).status, 0);
}

} // namespace
