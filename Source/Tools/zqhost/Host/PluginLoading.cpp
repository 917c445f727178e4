/*
 * Finds the plug-in module, picks one of its effect types and makes an instance. The stem format
 * table links the steps: ChooseEffectType compares a type's input format with the source's
 * channels through it, and CreatePluginInstance takes the output channel count from it. The index
 * that the first yields is the one the second expects.
 */
#include "Tools/zqhost/Host/PluginLoading.h"

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;
using Platform::HostSDK::SEffectTypeInfo;
using Platform::HostSDK::SHostInstanceSettings;

namespace {

struct SStemFormat
{
    std::int32_t code;
    int channels;
    const char* name;
};

// The codes have gaps and do not equal the channel counts (code 8 has 7 channels), so the table is
// searched by code, not indexed. A code without an entry, such as 4, counts as no format.
constexpr SStemFormat StemFormats[] = {{0, 1, "mono"}, {1, 2, "stereo"}, {2, 3, "LCR"}, {3, 4, "quad"},
                                       {5, 5, "5.0"},  {6, 6, "5.1"},    {8, 7, "6.1"}, {10, 8, "7.1"}};

const SStemFormat* FindStemFormat(std::int32_t code)
{
    for (const SStemFormat& format : StemFormats)
        if (format.code == code)
            return &format;
    return nullptr;
}

} // namespace

std::string ResolvePluginPath(const std::string& path)
{
    return path.empty() ? std::string(ZQHOST_DEFAULT_PLUGIN) : path;
}

std::unique_ptr<CPluginModule> LoadPluginModule(const std::string& path, std::string& error)
{
    return CPluginModule::Load(ResolvePluginPath(path), error);
}

int GetStemFormatChannels(std::int32_t code)
{
    const SStemFormat* format = FindStemFormat(code);
    return format != nullptr ? format->channels : 0;
}

const char* GetStemFormatName(std::int32_t code)
{
    const SStemFormat* format = FindStemFormat(code);
    return format != nullptr ? format->name : "none";
}

// The exact match needs a pass of its own: with inputs of 2 and then 1 channels, a mono source
// gets index 1, not 0. The second pass takes the first wider type in list order, not the
// narrowest. Types of unknown format count as 0 channels, so a source with at least one channel
// passes them over.
bool ChooseEffectType(const CPluginModule& module, int inputChannels, std::int32_t& typeIndex, std::string& error)
{
    const std::vector<SEffectTypeInfo>& types = module.GetEffectTypes();
    for (std::size_t index = 0; index < types.size(); ++index)
        if (GetStemFormatChannels(types[index].inputStemFormat) == inputChannels)
        {
            typeIndex = static_cast<std::int32_t>(index);
            return true;
        }
    for (std::size_t index = 0; index < types.size(); ++index)
        if (GetStemFormatChannels(types[index].inputStemFormat) > inputChannels)
        {
            typeIndex = static_cast<std::int32_t>(index);
            return true;
        }
    error = "the plug-in takes no input of " + std::to_string(inputChannels) + " channels";
    return false;
}

std::unique_ptr<CHostInstance> CreatePluginInstance(CPluginModule& module, std::int32_t typeIndex, int sampleRate,
                                                    int inputChannels, std::string& error)
{
    // The index is not checked here: it must lie within GetEffectTypes(), as one from
    // ChooseEffectType does.
    const SEffectTypeInfo& type = module.GetEffectTypes()[static_cast<std::size_t>(typeIndex)];
    SHostInstanceSettings settings;
    settings.sampleRate = sampleRate;
    // The input count is the source's own, which may be below the type's; the output count follows
    // the type's stem format.
    settings.inputChannels = static_cast<std::int16_t>(inputChannels);
    settings.outputChannels = static_cast<std::int16_t>(GetStemFormatChannels(type.outputStemFormat));
    SDKResult result = kSDKNoError;
    std::unique_ptr<CHostInstance> instance = module.CreateInstance(typeIndex, settings, &result);
    if (!instance)
        error = "the plug-in makes no instance (error " + std::to_string(result) + ")";
    return instance;
}

} // namespace ZQHost
