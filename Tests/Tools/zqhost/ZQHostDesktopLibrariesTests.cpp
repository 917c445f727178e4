// Which system libraries of the desktop zqhost maps: none for the commands
// that show no editor, as the dynamic loader itself reports them; and the
// editor with one of them missing says so while the audio commands go on.

#include "Support/Tools/ZQHostRun.h"

#include <cstdlib>

namespace {

using namespace ZQHostTests;

/// An environment variable set for the programs the test starts, and taken
/// away again. The test programs start no threads, so nothing else reads
/// the environment meanwhile.
class CEnvironmentVariable
{
public:
    CEnvironmentVariable(const char* name, const std::string& value) : m_Name(name)
    {
        setenv(name, value.c_str(), 1);
    }
    CEnvironmentVariable(const CEnvironmentVariable&) = delete;
    CEnvironmentVariable& operator=(const CEnvironmentVariable&) = delete;
    ~CEnvironmentVariable() { unsetenv(m_Name); }

private:
    const char* m_Name;
};

/// The desktop's libraries among those the dynamic loader says it loaded
/// (its "file=" lines, LD_DEBUG=files) in a run's standard error.
std::vector<std::string> LoadedDesktopLibraries(const std::string& loaderReport)
{
    static const char* const Desktop[] = {"libcairo.",    "libpixman-",    "libfontconfig.", "libfreetype.",
                                          "libharfbuzz.", "libfribidi.",   "libjpeg.",       "libX11.",
                                          "libxcb.",      "libOSMesa.",    "libGLU.",        "libOpenGL.",
                                          "libLLVM",      "libgdk_pixbuf-"};
    std::vector<std::string> found;
    for (std::size_t at = loaderReport.find("file="); at != std::string::npos;
         at = loaderReport.find("file=", at + 1))
    {
        const std::size_t end = loaderReport.find_first_of(" \n", at);
        const std::string path = loaderReport.substr(at + 5, end - at - 5);
        const std::string name = path.substr(path.rfind('/') + 1);
        for (const char* prefix : Desktop)
            if (name.rfind(prefix, 0) == 0 && std::find(found.begin(), found.end(), name) == found.end())
                found.push_back(name);
    }
    return found;
}

TEST_F(ZQHostTest, CommandsThatShowNoEditorLoadNoDesktopLibrary)
{
    const std::vector<std::vector<std::string>> commands = {
        {"info"},
        {"process", "in.wav", "out.wav", "--factory", "Wide Air"},
        {"generate", "tone.wav", "--seconds", "0.1"},
        {"validate", "--strictness", "1", "--no-editor"},
    };
    const CEnvironmentVariable loaderReport("LD_DEBUG", "files");
    for (const std::vector<std::string>& command : commands)
    {
        const SRun run = Run(command);
        EXPECT_EQ(run.status, 0) << command[0] << "\n" << run.err;
        EXPECT_NE(run.err.find("file="), std::string::npos) << command[0] << ": the loader reported nothing";
        EXPECT_EQ(LoadedDesktopLibraries(run.err), std::vector<std::string>()) << command[0];
    }
    // The editor does load them, and the report above would have shown it.
    const SRun editor = Run({"editor", "--snapshot", "editor.png"});
    EXPECT_EQ(editor.status, 0) << editor.err;
    const std::vector<std::string> loaded = LoadedDesktopLibraries(editor.err);
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "libcairo.so.2"), loaded.end());
}

TEST_F(ZQHostTest, EditorWithoutItsDrawingLibrarySaysSoAndTheAudioGoesOn)
{
    // A file that is no library, found first under Cairo's name.
    const fs::path broken = File("broken");
    fs::create_directory(broken);
    WriteText(broken / "libcairo.so.2", "not a library\n");
    const CEnvironmentVariable searchPath("LD_LIBRARY_PATH", broken.string());

    const SRun editor = Run({"editor", "--snapshot", "editor.png"});
    EXPECT_EQ(editor.status, 1) << editor.err;
    EXPECT_EQ(editor.signal, 0);
    EXPECT_NE(editor.err.find("zqhost editor: the desktop library libcairo.so.2 cannot be loaded: "),
              std::string::npos)
        << editor.err;
    EXPECT_FALSE(fs::exists(File("editor.png")));

    const SRun process = Run({"process", "in.wav", "out.wav", "--factory", "Wide Air"});
    EXPECT_EQ(process.status, 0) << process.err;
    EXPECT_EQ(ReadSound(File("out.wav")).Frames(), ReadSound(File("in.wav")).Frames());
    EXPECT_EQ(Run({"info"}).status, 0);
}

} // namespace
