#include "Fuzz/Entries/FuzzEntries.h"
#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/Preset.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <cmath>
#include <memory>
#include <string>

namespace Orvex::Fuzz {

namespace {

using CCoreConfig = Audio::Plugin::TAudioPluginConfig<CFuzzCorePaths>;
using CBankConfig = Audio::Plugin::TAudioPluginConfig<CFuzzBankPaths>;

/// The core every preset is read into, and the state it holds before each
/// input: away from every default, so that a failed read that falls back to
/// a default shows.
class CPresetReader
{
public:
    CPresetReader() : m_Core(m_Config)
    {
        CustomiseState(m_Core.GetCore());
        m_Baseline = m_Core.WriteState();
    }

    CFuzzPluginCore& GetCore() { return m_Core; }
    /// Back to the state before any input, so that an input does the same
    /// whatever ran before it.
    bool Restore() { return m_Core.ReadState(m_Baseline) && m_Core.WriteState() == m_Baseline; }

private:
    CCoreConfig m_Config;
    CFuzzPluginCore m_Core;
    std::string m_Baseline;
};

CPresetReader& GetPresetReader()
{
    static CPresetReader reader;
    return reader;
}

/// A state the core holds after a successful read must be one it reads back
/// as itself: otherwise saving it (in a project, a preset) loses settings.
const char* CheckStateReadsBack(CFuzzPluginCore& core, const std::string& state)
{
    if (state.empty())
        return "the state could not be written";
    if (!core.ReadState(state))
        return "the core refuses the state it wrote";
    if (core.WriteState() != state)
        return "the state read back differs from the state written";
    return nullptr;
}

} // namespace

const char* FuzzPreset(const std::uint8_t* data, std::size_t size)
{
    bool loaded = false;
    return FuzzPresetLoad(data, size, loaded);
}

const char* FuzzPresetLoad(const std::uint8_t* data, std::size_t size, bool& loaded)
{
    loaded = false;
    CPresetReader& reader = GetPresetReader();
    if (!reader.Restore())
        return "the core did not return to its baseline state";
    CFuzzPluginCore& core = reader.GetCore();
    const std::string before = core.WriteState();

    const std::string path = GetFuzzFolder() + "/files/input.preset";
    if (!WriteFuzzFile(path, data, size))
        return "the preset file could not be written";
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    loaded = document.LoadFile(path.c_str()) && core.GetCore().DeSerialize(document);

    const std::string after = core.WriteState();
    if (!loaded)
        return after == before ? nullptr : "a preset that failed to load changed the state";
    return CheckStateReadsBack(core, after);
}

const char* FuzzFactoryBank(const std::uint8_t* data, std::size_t size)
{
    static CBankConfig config;
    if (!WriteFuzzFile(GetFuzzFolder() + "/bank/Presets/factory.presets", data, size))
        return "the bank file could not be written";
    CFuzzPluginCore core(config);
    Containers::IVector<Audio::Plugin::IPreset>& presets = core.GetCore().GetPresets();
    for (int i = 0; i < presets.GetCount(); ++i)
    {
        Audio::Plugin::IPreset& preset = presets.Get(i);
        if (preset.GetName() == nullptr)
            return "a preset of the bank has a null name";
        const std::string before = core.WriteState();
        preset.Apply();
        const std::string after = core.WriteState();
        if (after != before)
        {
            if (const char* fault = CheckStateReadsBack(core, after))
                return fault;
        }
    }
    return nullptr;
}

const char* FuzzGlobalPref(const std::uint8_t* data, std::size_t size)
{
    static CFuzzPrefPaths paths;
    const std::string path = paths.GetGlobalSettingsPath();
    if (!WriteFuzzFile(path, data, size))
        return "the settings file could not be written";

    // Sized to the product's parameters, as the first core of a process does.
    Audio::Plugin::CAudioPluginInternalsBase& core = GetPresetReader().GetCore().GetCore();
    Audio::Plugin::CAudioPluginDefaultSettings settings(&paths);
    settings.SetParamsInfo(core.GetInputParamsInfo(), core.GetOutputParamsInfo());
    settings.Load();
    const double rate = settings.GetOutputRefreshRate();
    if (!std::isfinite(rate) || rate < 0.0)
        return "the settings hold a refresh rate that is not a finite number of at least 0";

    // What was loaded is saved, and a process started next reads it back as it was.
    Serialization::CXmlDataObject loaded("GlobalSettings", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!settings.Serialize(loaded) || !settings.Save())
        return "the loaded settings could not be written";
    Audio::Plugin::CAudioPluginDefaultSettings next(&paths);
    next.SetParamsInfo(core.GetInputParamsInfo(), core.GetOutputParamsInfo());
    next.Load();
    Serialization::CXmlDataObject reloaded("GlobalSettings", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!next.Serialize(reloaded))
        return "the reloaded settings could not be written";
    char* loadedText = nullptr;
    char* reloadedText = nullptr;
    const bool printed = loaded.SaveString(loadedText) && reloaded.SaveString(reloadedText);
    const std::unique_ptr<char[]> loadedOwner(loadedText);
    const std::unique_ptr<char[]> reloadedOwner(reloadedText);
    if (!printed || std::string(loadedText) != reloadedText)
        return "the saved settings read back differently";
    return nullptr;
}

} // namespace Orvex::Fuzz
