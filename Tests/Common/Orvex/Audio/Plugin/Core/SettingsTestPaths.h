#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include "Support/TemporaryFolder.h"

#include <memory>
#include <string>

namespace Orvex::Tests {

/// The data folder of this program's image (never created: it is only read)
/// and a temporary user folder of its own, made for each object.
class CSettingsTestPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CSettingsTestPaths()
    {
        char* dataFolder = nullptr;
        Audio::Plugin::GetPluginDataFolder(dataFolder);
        const std::unique_ptr<char[]> owner(dataFolder);
        m_DataFolder = dataFolder;
        SetFolders(dataFolder, m_UserFolder.GetPath().c_str());
    }

    const std::string& GetDataFolder() const { return m_DataFolder; }
    const std::string& GetUserFolder() const { return m_UserFolder.GetPath(); }

private:
    CTemporaryFolder m_UserFolder{"orvex-plugin-user"};
    std::string m_DataFolder;
};

/// A list of parameter descriptions.
class CSettingsParamInfoList
    : public CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
{
public:
    /// `count` continuous parameters; parameter k spans -k to k.
    explicit CSettingsParamInfoList(int count = 0)
    {
        GetVector().SetSize(count, true);
        for (int k = 0; k < count; ++k)
            Set(k, static_cast<float>(-k), static_cast<float>(k), "Param");
    }

    CSettingsParamInfoList& Add(float min, float max, const char* name)
    {
        const int index = GetCount();
        GetVector().SetSize(index + 1, false);
        Set(index, min, max, name);
        return *this;
    }

private:
    void Set(int index, float min, float max, const char* name)
    {
        GetVector()[index] =
            DataModel::Objects::CParamInfo(2, min, max, min, name, nullptr, nullptr, nullptr, false);
    }
};

/// "Bypass", "Gain" (-24 to 24 dB) and "Mode" (0 to 3).
inline CSettingsParamInfoList MakeInputInfos()
{
    CSettingsParamInfoList infos;
    infos.Add(0.0f, 1.0f, "Bypass").Add(-24.0f, 24.0f, "Gain").Add(0.0f, 3.0f, "Mode");
    return infos;
}

/// "Level" (-60 to 0 dB) and "Clip" (0 to 1).
inline CSettingsParamInfoList MakeOutputInfos()
{
    CSettingsParamInfoList infos;
    infos.Add(-60.0f, 0.0f, "Level").Add(0.0f, 1.0f, "Clip");
    return infos;
}

} // namespace Orvex::Tests
