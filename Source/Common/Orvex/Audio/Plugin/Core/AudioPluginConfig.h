#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/StaticSettings.h"
#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/System/CriticalSection.h"

namespace Orvex::Audio::Plugin {

/// The process-wide configuration: the data paths (a `CAudioPluginFilePathsBase`
/// built first) and the global settings over them.
/// Thread: any; Init runs the first call to its end under a lock, so instances
/// created on several threads at once size and load the settings once, and
/// the same lock keeps the count of open instances.
/// Real-time safe: no.
template <class Paths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
    TAudioPluginConfig() : m_Settings(&m_Paths) {}
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;
    ~TAudioPluginConfig() override = default;

    void Init(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
              const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        Core::CAutoLock guard(&m_InitLock);
        ++m_OpenInstances;
        if (m_Initialised)
            return;
        m_Settings.SetParamsInfo(inputs, outputs);
        m_Settings.Load();
        m_Initialised = true;
    }

    void CloseInstance() override
    {
        Core::CAutoLock guard(&m_InitLock);
        if (m_OpenInstances > 0 && --m_OpenInstances == 0)
            m_Settings.SaveOwed(CAudioPluginDefaultSettings::LockPatience);
    }

    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_Settings; }
    IAudioPluginDataPath& GetDataPath() override { return m_Paths; }

private:
    bool m_Initialised = false;
    int m_OpenInstances = 0;
    Paths m_Paths;
    CAudioPluginDefaultSettings m_Settings;
    System::CCriticalSection m_InitLock;
};

/// The process-wide configuration of the plug-in image this code is linked
/// into, built on the first call from any thread (which creates the user
/// folder) and destroyed when the process exits, without saving.
/// Thread: any. Real-time safe: no (the first call allocates and touches disk).
/// Ownership: process-wide; callers never delete it.
TAudioPluginConfig<CAudioPluginDllFilePaths>& GetPluginConfig();

} // namespace Orvex::Audio::Plugin
