#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Fuzz {

/// The temporary folder of this process's plug-in entries, made on first use
/// and removed with everything in it when the process exits. Its sub-folders:
/// "data" (a data folder without files: built-in presets only), "bank" (the
/// data folder whose factory bank the bank entry writes), "user" (the global
/// settings of the plug-in cores, never written) and "pref" (the global
/// settings file the settings entry writes), "files" (other input files).
/// Thread: one at a time. Ownership: the texts are static.
const std::string& GetFuzzFolder();

/// Points the Preferences folder into the fuzz folder once per process, so
/// that the process-wide global settings are those of a new user and nothing
/// is written to the real user's folders.
/// Thread: one at a time.
void UseFuzzPreferencesFolder();

/// Writes `size` bytes as the whole file `path`; false when it failed.
bool WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size);
/// Writes the bytes as files of `folder` named `names`, the bytes up to each
/// NUL making the next file (the last ones may be empty); false when one
/// could not be written.
bool WriteFuzzFiles(const std::string& folder, std::initializer_list<const char*> names, const std::uint8_t* data,
                    std::size_t size);

/// What one parse of a skin or model input spends at most on played-back or
/// included elements: enough for every path of the parser, few enough for a
/// fast run.
constexpr int FuzzReplayBudget = 5000;

/// The plug-in cores' paths: the data folder "data", the user folder "user".
class CFuzzCorePaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CFuzzCorePaths();
};

/// The paths of the cores that find the written factory bank: the data folder
/// "bank", the user folder "user".
class CFuzzBankPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CFuzzBankPaths();
};

/// The paths of the global settings entry: the data folder "data", the user
/// folder "pref".
class CFuzzPrefPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CFuzzPrefPaths();
};

/// Takes the state of a connected core away from every default: its own
/// program name, bypass on, every filter parameter a third up its range, and
/// MIDI and automation settings of its own that no longer follow the global
/// ones. Through the host-side parameters, as an editor or a host would.
void CustomiseState(Audio::Plugin::CAudioPluginInternalsBase& core);

/// Host-side parameters over a list of descriptions, each a free-standing
/// parameter at its default that keeps itself within its range, as a host's
/// controls do. I is the host-side parameter interface of inputs or outputs.
/// Thread: one at a time. Real-time safe: Get yes.
/// Ownership: the parameters are the vector's.
template <class I>
class THostParams : public virtual Containers::IVector<I>
{
public:
    explicit THostParams(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
        {
            auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
            param->GetInfo() = infos.Get(i);
            param->SetValue(infos.Get(i).GetDefault());
            m_Params.push_back(std::move(param));
        }
    }

    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const I& Get(int index) const override { return *m_Params[static_cast<size_t>(index)]; }
    I& Get(int index) override { return *m_Params[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};

/// The product's plug-in core (around a new `PluginsFilters::CZuroravoQuillon`,
/// without editor and model unless given) over a configuration, connected to
/// host-side parameters, with its state moved in and out as XML text.
/// Thread: one at a time. Real-time safe: no.
/// Ownership: the configuration is borrowed and outlives the core; the core
/// owns the editor and the model.
class CFuzzPluginCore
{
public:
    explicit CFuzzPluginCore(Audio::Plugin::IStaticSettings& config, Audio::Plugin::IPluginGUI* editor = nullptr,
                             Audio::Plugin::IAudioPluginModel* model = nullptr);
    CFuzzPluginCore(const CFuzzPluginCore&) = delete;
    CFuzzPluginCore& operator=(const CFuzzPluginCore&) = delete;

    Audio::Plugin::CAudioPluginInternalsBase& GetCore() { return *m_Core; }

    /// The state as compact XML text; "" when it could not be written.
    std::string WriteState() const;
    /// Parses `text` as a "Preset" document and lets the core read it; the
    /// core's result (false for text that does not parse).
    bool ReadState(const std::string& text);

private:
    // The core goes before the parameters it is connected to.
    std::unique_ptr<THostParams<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>> m_Inputs;
    std::unique_ptr<THostParams<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>>
        m_Outputs;
    std::unique_ptr<Audio::Plugin::CAudioPluginInternalsBase> m_Core;
};

} // namespace Orvex::Fuzz
