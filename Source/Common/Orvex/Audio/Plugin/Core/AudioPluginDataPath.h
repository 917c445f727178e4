#pragma once

#include "Orvex/Core/CharString.h"

namespace Orvex::Audio::Plugin {

/// The files of the plug-in. Data folder files (models, factory skin, factory
/// presets, manual, legal folder) lie beside the plug-in's image and are only
/// read; the global settings file lies in the user's folder.
/// Thread: any (the paths never change once computed). Real-time safe: yes.
/// Ownership: the texts stay the paths object's; an unknown path is "".
class IAudioPluginDataPath
{
public:
    /// Data folder / "Model" / "model.model".
    virtual const char* GetModelPath() const = 0;
    /// Data folder / "Model" / "shared.model".
    virtual const char* GetSharedModelPath() const = 0;
    /// Data folder / "manual.pdf".
    virtual const char* GetManualPath() const = 0;
    /// User folder / "global.pref".
    virtual const char* GetGlobalSettingsPath() const = 0;
    /// Data folder / "Skins" / "default.xml".
    virtual const char* GetFactorySkinPath() const = 0;
    /// Data folder / "Presets" / "factory.presets".
    virtual const char* GetFactoryPresetsPath() const = 0;
    /// Data folder / "Legal".
    virtual const char* GetLegalPath() const = 0;
    virtual ~IAudioPluginDataPath() = default;
};

/// The seven paths, computed from a data folder and a user folder.
/// Thread: any once built. Real-time safe: the getters yes.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    const char* GetModelPath() const override { return m_ModelPath.GetString(); }
    const char* GetSharedModelPath() const override { return m_SharedModelPath.GetString(); }
    const char* GetManualPath() const override { return m_ManualPath.GetString(); }
    const char* GetGlobalSettingsPath() const override { return m_GlobalSettingsPath.GetString(); }
    const char* GetFactorySkinPath() const override { return m_FactorySkinPath.GetString(); }
    const char* GetFactoryPresetsPath() const override { return m_FactoryPresetsPath.GetString(); }
    const char* GetLegalPath() const override { return m_LegalPath.GetString(); }

protected:
    CAudioPluginFilePathsBase() = default;
    /// Computes every path from the two folders (joined with "/" as
    /// `System::CFilePath::AppendComponent` does); touches no file.
    void SetFolders(const char* dataFolder, const char* userFolder);

private:
    Core::CCharString m_ModelPath;
    Core::CCharString m_SharedModelPath;
    Core::CCharString m_ManualPath;
    Core::CCharString m_GlobalSettingsPath;
    Core::CCharString m_FactorySkinPath;
    Core::CCharString m_FactoryPresetsPath;
    Core::CCharString m_LegalPath;
};

/// The paths of the plug-in image this code is linked into: its data folder
/// beside the image, its user folder "<Preferences>/Velmora Audio/<image name>",
/// which construction creates (mode 0700) when missing.
/// Thread: any once built. Real-time safe: the getters yes; construction no.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    /// The maker's folder in the Preferences folder.
    static constexpr const char* MakerName = "Velmora Audio";

    CAudioPluginDllFilePaths();
};

// Finding the folders. Thread: any. Real-time safe: no (system calls,
// allocates).

/// The data folder of the image at `imagePath`: its folder, then its file name
/// without the extension (the part from its last ".") followed by " data", as
/// one component. Ownership: `out` is a new[] text the caller frees.
void GetPluginDataFolder(const char* imagePath, char*& out);
/// The data folder of the image that holds this code.
void GetPluginDataFolder(char*& out);

/// The user folder "<Preferences>/<makerName>/<image name without extension>"
/// of the image that holds this code, created on the way (mode 0700; failures
/// leave the path as computed). Without a Preferences folder the path starts
/// with the maker's name, relative to the current folder.
/// Ownership: `out` is a new[] text the caller frees.
void GetUserDataFolder(const char* makerName, char*& out);

/// base / sub / name, creating the folders base, base / sub and base / sub /
/// name in this order when missing (mode 0700; failures are not reported).
/// Ownership: `out` is a new[] text the caller frees.
void JoinDataPath(const char* base, const char* sub, const char* name, char*& out);

} // namespace Orvex::Audio::Plugin
