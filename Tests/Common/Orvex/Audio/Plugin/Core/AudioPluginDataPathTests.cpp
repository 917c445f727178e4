/*
 * Tests how the plugin derives its file locations. Files shipped with the plugin lie in a folder
 * named after the binary image and placed beside it, while the global settings lie under the
 * Preferences folder. That folder is process-wide state, so tests that depend on it redirect it
 * through `CPreferencesFolderScope`, which puts the old value back. `FolderMode` lets the tests
 * tell folders that were created from folders that were left alone.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Core/System/ModuleInfo.h"
#include "Platform/System/PreferencesFolder.h"

#include "Support/OwnedText.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAudioPluginDllFilePaths;
using Audio::Plugin::GetPluginDataFolder;
using Audio::Plugin::JoinDataPath;

/// The permission bits of a folder, or -1 when there is none.
int FolderMode(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return -1;
    // Keeps the nine permission bits for owner, group and others, so the result compares directly
    // with octal values such as 0700.
    return static_cast<int>(status.st_mode & 0777);
}

/// Points the Preferences folder somewhere else for one test.
class CPreferencesFolderScope
{
public:
    // The old folder is copied in the initializer, before the body replaces it; the destructor
    // needs that copy to restore it.
    explicit CPreferencesFolderScope(const char* path) : m_Previous(Platform::GetPreferencesFolder())
    {
        Platform::SetPreferencesFolder(path);
    }
    ~CPreferencesFolderScope() { Platform::SetPreferencesFolder(m_Previous.c_str()); }

private:
    std::string m_Previous;
};

TEST(AudioPluginDataPath, DataFolderIsNamedAfterTheImage)
{
    struct Case
    {
        const char* image;
        const char* folder;
    };
    // Only the last extension is cut: "Velmora.Quillon.so" gives "Velmora.Quillon data". An image
    // without an extension keeps its whole name, and one without a folder gives a relative result.
    const Case cases[] = {
        {"/Library/Plug-Ins/Quillon", "/Library/Plug-Ins/Quillon data"},
        {"/opt/ZuroravoQuillon.so", "/opt/ZuroravoQuillon data"},
        {"/opt/Velmora.Quillon.so", "/opt/Velmora.Quillon data"},
        {"Quillon.so", "Quillon data"},
    };
    for (const Case& c : cases)
    {
        char* folder = nullptr;
        GetPluginDataFolder(c.image, folder);
        EXPECT_EQ(c.folder, TakeText(folder));
    }
}

TEST(AudioPluginDataPath, PathsOfThisImageLieBesideItAndInTheUserFolder)
{
    // Declared before the scope, so it is destroyed after it: the Preferences folder is switched
    // back before the temporary one goes.
    CTemporaryFolder preferences;
    CPreferencesFolderScope scope(preferences.GetPath().c_str());
    // The module is the one this test runs in, so its name is not fixed and the expected paths are
    // computed from it. For an image /a/b.so, `data` is "/a/b data" and `user` ends in "Velmora
    // Audio/b".
    const std::filesystem::path image = System::CModuleInfo::GetModule().GetPath();
    const std::string data = (image.parent_path() / (image.stem().string() + " data")).string();
    const std::string user = preferences.Join("Velmora Audio/" + image.stem().string());

    // Must come after the scope, so that the user paths are made in the temporary folder.
    const CAudioPluginDllFilePaths paths;
    EXPECT_EQ(data + "/Model/model.model", paths.GetModelPath());
    EXPECT_EQ(data + "/Model/shared.model", paths.GetSharedModelPath());
    EXPECT_EQ(data + "/manual.pdf", paths.GetManualPath());
    EXPECT_EQ(user + "/global.pref", paths.GetGlobalSettingsPath());
    EXPECT_EQ(data + "/Skins/default.xml", paths.GetFactorySkinPath());
    EXPECT_EQ(data + "/Presets/factory.presets", paths.GetFactoryPresetsPath());
    EXPECT_EQ(data + "/Legal", paths.GetLegalPath());

    // The user folder chain is made for its owner only; the data folder is
    // never made.
    EXPECT_EQ(0700, FolderMode(preferences.Join("Velmora Audio")));
    EXPECT_EQ(0700, FolderMode(user));
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(AudioPluginDataPath, ExistingFoldersAreLeftAsTheyAre)
{
    CTemporaryFolder base;
    const std::string chain = base.Join("Maker/Plugin");
    std::filesystem::create_directories(chain);
    // Set explicitly because the mode of a newly created folder depends on the umask. 0755 also
    // differs from the 0700 that new folders get, so a changed mode would be noticed.
    chmod(chain.c_str(), 0755);
    WriteFileBytes(chain + "/global.pref", "kept");

    char* joined = nullptr;
    JoinDataPath(base.GetPath().c_str(), "Maker", "Plugin", joined);
    EXPECT_EQ(chain, TakeText(joined));
    EXPECT_EQ(0755, FolderMode(chain));
    EXPECT_EQ("kept", ReadFileBytes(chain + "/global.pref"));
}

TEST(AudioPluginDataPath, PreferencesFolderIsTheUsersConfigFolder)
{
    // Null drops the redirection, so the platform's own choice of folder is what gets tested.
    CPreferencesFolderScope scope(nullptr);
    // The program keeps its preferences apart through the desktop's variable;
    // without it, the folder is the user's own.
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(nullptr, user);
    const std::filesystem::path expected = std::filesystem::path(user->pw_dir) / ".config";
    // Both sides are normalized, so a doubled separator or a "." part does not count as a
    // difference.
    EXPECT_EQ(expected.lexically_normal(),
              std::filesystem::path(Platform::GetPreferencesFolder()).lexically_normal());
    if (!configHome.empty())
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

} // namespace
} // namespace Orvex::Tests
