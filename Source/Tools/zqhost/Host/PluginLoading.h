#pragma once

#include "Platform/HostSDK/Host/PluginModule.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZQHost {

// Loading the plug-in module and making an instance of it, shared by the
// commands. Thread: the host's main thread. Real-time safe: no.

/// `path`, or the module built with zqhost when `path` is "".
std::string ResolvePluginPath(const std::string& path);

/// The module at ResolvePluginPath(`path`).
/// Null, with `error` set, when it does not load. Ownership: the caller's.
std::unique_ptr<Platform::HostSDK::CPluginModule> LoadPluginModule(const std::string& path, std::string& error);

/// The number of audio channels of a stem format code; 0 for no format.
int GetStemFormatChannels(std::int32_t code);

/// "stereo", "5.1", ... for a stem format code; "none" for no format.
const char* GetStemFormatName(std::int32_t code);

/// The effect type for a source of `inputChannels` channels: the first whose
/// input has exactly that many, else the first that has more (the host feeds
/// the missing channels silence). False, with `error` set, when every type
/// takes fewer channels.
bool ChooseEffectType(const Platform::HostSDK::CPluginModule& module, int inputChannels, std::int32_t& typeIndex,
                      std::string& error);

/// A new initialised instance of effect type `typeIndex` at `sampleRate`
/// (frames per second), fed `inputChannels` channels. Null, with `error` set,
/// on failure. Ownership: the caller's; it keeps the module loaded.
std::unique_ptr<Platform::HostSDK::CHostInstance> CreatePluginInstance(Platform::HostSDK::CPluginModule& module,
                                                                       std::int32_t typeIndex, int sampleRate,
                                                                       int inputChannels, std::string& error);

} // namespace ZQHost
