/*
 * Derives the plug-in's file locations from two folders: one named after the image and lying
 * beside it, one below the preferences folder. Constructing CAudioPluginDllFilePaths finds both,
 * and SetFolders joins the fixed names onto them once, so the getters later return stored text
 * without touching the disk. The folder functions build on each other: the overloads without an
 * image path ask the module for its own, and GetUserDataFolder ends in JoinDataPath, which also
 * creates the folders.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"

#include "Orvex/Core/System/FilePath.h"
#include "Orvex/Core/System/ModuleInfo.h"
#include "Platform/System/PreferencesFolder.h"

#include <memory>
#include <string>

namespace Orvex::Audio::Plugin {

namespace {

/// folder / first / second (a null component is left out).
Core::CCharString JoinPath(const char* folder, const char* first, const char* second = nullptr)
{
    System::CFilePath path(folder);
    path.AppendComponent(first);
    // The manual, settings and legal paths pass null here, so this relies on AppendComponent
    // leaving the path unchanged for null.
    path.AppendComponent(second);
    return path;
}

} // namespace

void CAudioPluginFilePathsBase::SetFolders(const char* dataFolder, const char* userFolder)
{
    m_ModelPath = JoinPath(dataFolder, "Model", "model.model");
    m_SharedModelPath = JoinPath(dataFolder, "Model", "shared.model");
    m_ManualPath = JoinPath(dataFolder, "manual.pdf");
    m_GlobalSettingsPath = JoinPath(userFolder, "global.pref");
    m_FactorySkinPath = JoinPath(dataFolder, "Skins", "default.xml");
    m_FactoryPresetsPath = JoinPath(dataFolder, "Presets", "factory.presets");
    m_LegalPath = JoinPath(dataFolder, "Legal");
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    char* dataFolder = nullptr;
    GetPluginDataFolder(dataFolder);
    const std::unique_ptr<char[]> dataFolderOwner(dataFolder);
    char* userFolder = nullptr;
    GetUserDataFolder(MakerName, userFolder);
    const std::unique_ptr<char[]> userFolderOwner(userFolder);
    SetFolders(dataFolder, userFolder);
}

void GetPluginDataFolder(const char* imagePath, char*& out)
{
    const System::CFilePath image(imagePath);
    Core::CCharString folder;
    folder.Attach(image.GetDirectory());
    const std::unique_ptr<char[]> name(image.GetFileNameWithoutExtension());
    // Append adds no separator, so the directory text must end with its own: "/a/" and "Synth"
    // give "/a/Synth data".
    folder.Append(name.get());
    folder.Append(" data");
    out = folder.Duplicate();
}

void GetPluginDataFolder(char*& out)
{
    const System::CModuleInfo module = System::CModuleInfo::GetModule();
    GetPluginDataFolder(module.GetPath(), out);
}

void GetUserDataFolder(const char* makerName, char*& out)
{
    const System::CModuleInfo module = System::CModuleInfo::GetModule();
    const System::CFilePath image(module.GetPath());
    const std::unique_ptr<char[]> name(image.GetFileNameWithoutExtension());
    const std::string base = Platform::GetPreferencesFolder();
    JoinDataPath(base.c_str(), makerName, name.get(), out);
}

void JoinDataPath(const char* base, const char* sub, const char* name, char*& out)
{
    System::CFilePath path(base);
    // The path grows by one component between the calls, so each folder's parent has been handled
    // before the folder itself.
    System::CFilePath::CreateDirectory(path.GetString());
    path.AppendComponent(sub);
    System::CFilePath::CreateDirectory(path.GetString());
    path.AppendComponent(name);
    System::CFilePath::CreateDirectory(path.GetString());
    out = path.Duplicate();
}

} // namespace Orvex::Audio::Plugin
