#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"

namespace Orvex::Audio::Plugin {

TAudioPluginConfig<CAudioPluginDllFilePaths>& GetPluginConfig()
{
    // Built once under the compiler's first-use guard, destroyed by the exit
    // handler that the first use registers.
    static TAudioPluginConfig<CAudioPluginDllFilePaths> config;
    return config;
}

} // namespace Orvex::Audio::Plugin
