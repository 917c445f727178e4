// zqhost editor when the editor cannot do what it was asked: a preset that
// cannot be saved, model files that are damaged, and the alerts that tell
// the user so, printed where an off-screen run can be seen.

#include "Support/Tools/ZQHostRun.h"

#include "Support/Occurrences.h"

#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ZQHostTests;
using Orvex::Tests::CountOccurrences;

// Far more than an editor run takes under the sanitizers; a run still going
// then waits for something that never comes.
constexpr double FailureWatchdogSeconds = 120.0;

// The editor menu's "Save Preset..." (after "Factory Presets", a separator,
// the two skin items, a separator, "Undo", "Redo", a separator and "Load
// Preset..."), and the factory skin's menu button.
constexpr const char* SavePresetScript = "menu 9\nfile %s\nclick 823 20\n";

std::string SavePresetScriptFor(const std::string& path)
{
    std::string script = SavePresetScript;
    script.replace(script.find("%s"), 2, "\"" + path + "\"");
    return script;
}

/// A folder nobody may write in, also the superuser: its permissions say so,
/// and where they do not hold (the superuser) the folder is made immutable
/// (where the file system allows it).
class CLockedFolder
{
public:
    explicit CLockedFolder(const fs::path& path) : m_Path(path)
    {
        fs::create_directory(path);
        chmod(path.c_str(), 0555);
        if (IsWritable())
            SetImmutable(true);
    }
    ~CLockedFolder()
    {
        SetImmutable(false);
        chmod(m_Path.c_str(), 0755);
    }
    CLockedFolder(const CLockedFolder&) = delete;
    CLockedFolder& operator=(const CLockedFolder&) = delete;

    bool IsWritable() const
    {
        const fs::path probe = m_Path / "probe";
        const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (file < 0)
            return false;
        close(file);
        fs::remove(probe);
        return true;
    }

private:
    void SetImmutable(bool immutable)
    {
        const int folder = open(m_Path.c_str(), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
            return;
        int flags = 0;
        if (ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(folder, FS_IOC_SETFLAGS, &flags);
        }
        close(folder);
    }

    fs::path m_Path;
};

// A preset saved where it cannot be written says which file and why, below
// the editor's own text, and fails the run; /dev/full stays the device and
// no "/dev/full.preset" appears.
TEST_F(ZQHostTest, AFailedPresetSaveNamesTheFileAndTheReasonAndFailsTheRun)
{
    struct SCase
    {
        std::string path;
        std::string reason; // "" where it depends on who runs the test
    };
    std::vector<SCase> cases = {{"/dev/full", "No space left on device"}};
    const CLockedFolder locked(File("locked"));
    if (!locked.IsWritable())
        cases.push_back({File("locked").string() + "/mine.preset", ""});
    for (const SCase& saveCase : cases)
    {
        SCOPED_TRACE(saveCase.path);
        WriteText(File("save.txt"), SavePresetScriptFor(saveCase.path));
        CZQHostProcess zqhost(m_Folder, {"editor", "--script", "save.txt"});
        ASSERT_TRUE(zqhost.WaitForEnd(FailureWatchdogSeconds));
        const SRun run = zqhost.Finish();
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("zqhost editor: Save Preset Error: Could not save preset file.\n  " + saveCase.path +
                               ": " + saveCase.reason),
                  std::string::npos)
            << run.err;
    }
    struct stat status = {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_FALSE(fs::exists("/dev/full.preset"));
    EXPECT_FALSE(fs::exists(File("locked") / "mine.preset"));
}

/// A copy of the plug-in module with a copy of its data folder beside it,
/// whose model files a test may damage.
class ZQHostDamagedModelTest : public ZQHostTest
{
protected:
    void SetUp() override
    {
        ZQHostTest::SetUp();
        const fs::path module(ZQHOST_PLUGIN_MODULE);
        fs::create_directory(m_Copy);
        fs::copy_file(module, Module());
        fs::copy(module.parent_path() / "ZuroravoQuillon data", m_Copy / "ZuroravoQuillon data",
                 fs::copy_options::recursive);
    }

    std::string Module() const { return (m_Copy / "ZuroravoQuillon.so").string(); }
    fs::path ModelFile(const char* name) const { return m_Copy / "ZuroravoQuillon data" / "Model" / name; }

    /// zqhost with `arguments`, stopped when it outlasts the watchdog.
    SRun RunWatched(const std::vector<std::string>& arguments, bool& ended)
    {
        CZQHostProcess zqhost(m_Folder, arguments);
        ended = zqhost.WaitForEnd(FailureWatchdogSeconds);
        if (!ended)
            kill(zqhost.GetPid(), SIGKILL);
        return zqhost.Finish();
    }

    const fs::path m_Copy = m_Folder / "module";
};

// Whatever the damage to a model file, the editor first says which file
// could not be loaded and why (not how far the parser got), before the
// skin's messages that follow from it; each alert comes once, though the
// host opens the editor twice (to learn its size, then in its window); with
// no skin built the run fails, and nothing waits on a FIFO or on /dev/zero.
TEST_F(ZQHostDamagedModelTest, ADamagedModelFileIsReportedFirstAndFailsTheRun)
{
    struct SCase
    {
        const char* damage;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::string original = ReadText(ModelFile("model.model"));
    const std::vector<SCase> cases = {
        {"missing", [](const fs::path&) {}, "the file does not exist"},
        {"empty", [](const fs::path& path) { WriteText(path, ""); }, "Fatal error line 1"},
        {"garbage", [](const fs::path& path) { WriteText(path, "\x01\xfe not a model <<"); }, "Fatal error line 1"},
        {"folder", [](const fs::path& path) { fs::create_directory(path); }, "it is a folder, not a file"},
        {"FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, "it is a device or a FIFO, not a file"},
        {"/dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         "it is a device or a FIFO, not a file"},
        {"truncated",
         [&original](const fs::path& path) { WriteText(path, original.substr(0, original.size() / 2)); },
         "Fatal error line "},
        {"entity bomb",
         [](const fs::path& path) {
             std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE MODEL [\n<!ENTITY e0 \"boom\">\n";
             for (int level = 1; level <= 8; ++level)
                 bomb += "<!ENTITY e" + std::to_string(level) + " \"" + [&] {
                     std::string refs;
                     for (int copy = 0; copy < 16; ++copy)
                         refs += "&e" + std::to_string(level - 1) + ";";
                     return refs;
                 }() + "\">\n";
             WriteText(path, bomb + "]>\n<MODEL><PARAM id=\"p\" name=\"&e8;\"/></MODEL>\n");
         },
         "more than '1000' entity expansions"},
        {"include cycle",
         [](const fs::path& path) {
             WriteText(path, "<MODEL><INCLUDE file=\"other.model\"/></MODEL>\n");
             WriteText(path.parent_path() / "other.model",
                       "<MODEL><INCLUDE file=\"" + path.filename().string() + "\"/></MODEL>\n");
         },
         "file includes itself"}};
    // Every damage to the instance's file; the shared file is read by the
    // same code, so a few of them show it is reported alike.
    const std::vector<std::string> sharedDamages = {"missing", "FIFO", "truncated", "include cycle"};
    for (const char* name : {"model.model", "shared.model"})
        for (const SCase& damageCase : cases)
        {
            if (std::string(name) == "shared.model" &&
                std::find(sharedDamages.begin(), sharedDamages.end(), damageCase.damage) == sharedDamages.end())
                continue;
            SCOPED_TRACE(std::string(name) + ", " + damageCase.damage);
            const fs::path file = ModelFile(name);
            const std::string kept = ReadText(file);
            fs::remove(file);
            damageCase.make(file);
            bool ended = false;
            const SRun run = RunWatched({"editor", "--plugin", Module(), "--snapshot", "shown.png"}, ended);
            EXPECT_TRUE(ended);
            EXPECT_EQ(run.status, 1) << run.err;
            const std::string heading =
                "zqhost editor: Plug-in Model Error: \"" + file.string() + "\" was not loaded:\n  ";
            // The first alert names the file and gives the reason; the
            // skin's complaints come after it.
            const std::size_t first = run.err.find("zqhost editor: ");
            EXPECT_EQ(run.err.find(heading), first) << run.err;
            const std::string firstAlert = run.err.substr(first, run.err.find("zqhost editor: ", first + 1) - first);
            EXPECT_NE(firstAlert.find(damageCase.reason), std::string::npos) << run.err;
            for (const char* progress : {"Pre-Parsing the model...", "Parsing the model...", "Cleaning..."})
                EXPECT_EQ(firstAlert.find(progress), std::string::npos) << run.err;
            EXPECT_LT(run.err.find(heading), run.err.find("Unknown identifier")) << run.err;
            for (const char* alert : {"Plug-in Model Error: ", "Error: Could not load skin. Please choose",
                                      "Error: Could not load factory default skin."})
                EXPECT_EQ(1, CountOccurrences(run.err, std::string("zqhost editor: ") + alert)) << run.err;
            fs::remove_all(file);
            fs::remove(file.parent_path() / "other.model");
            WriteText(file, kept);
        }
}

// zqhost validate meets a damaged model file as a user would: the editor's
// check fails and names the file.
TEST_F(ZQHostDamagedModelTest, ValidateFailsTheEditorCheckOnADamagedModelFile)
{
    WriteText(ModelFile("shared.model"), "<MODEL");
    const SRun damaged = Run({"validate", "--strictness", "1", "--plugin", Module()});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.out.find("FAIL  editor: builds its skin from the installed data folder without an error: "
                               "Plug-in Model Error: \"" +
                               ModelFile("shared.model").string() + "\" was not loaded: Fatal error line "),
              std::string::npos)
        << damaged.out;
}

// An editor whose skin falls back tells why on standard error, as a host's
// log shows its alerts, though nobody sees the alert itself.
TEST_F(ZQHostTest, AnOffScreenRunPrintsTheAlertsOfASkinFallback)
{
    const SRun saved = Run({"editor", "--factory", "Flat", "--snapshot", "flat.png", "--chunk-out", "flat.chunk"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The chunk is a header of 56 bytes, then the state's XML text.
    std::string preset(ReadText(File("flat.chunk")).c_str() + 56);
    const std::size_t start = preset.find("<GUI>");
    const std::size_t end = preset.find("</GUI>");
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << preset;
    preset.replace(start, end - start,
                   "<GUI><useDefault>0</useDefault><skinFile>" + File("gone.xml").string() + "</skinFile>");
    WriteText(File("gone.preset"), preset);
    const SRun run = Run({"editor", "--preset", "gone.preset", "--snapshot", "shown.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("zqhost editor: Error: Could not load skin. Please choose a valid skin file.\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("zqhost editor: Information: Loading global skin.\n"), std::string::npos) << run.err;
}

} // namespace
