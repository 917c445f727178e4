#pragma once

#include "Tools/zqhost/Host/StateLoad.h"

#include "Platform/HostSDK/Host/HostInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZQHost {

class CPendingFile;

/// Saves and restores the whole state of one instance through its chunks, as
/// a host does with a project, and applies the presets the plug-in brings. The
/// plug-in's state chunk is the last chunk the instance lists: the SDK
/// registers its own chunks when the instance is made, the plug-in adds its
/// own after them. A restore is what the plug-in answers: a state it takes
/// may come back in other words (another layout of the text, "30.0" for
/// "30"), so the chunk it writes afterwards is no measure of it.
/// Thread: one at a time (the host's main thread). Real-time safe: no.
/// Ownership: the host instance stays the caller's and must outlive this object.
class CInstanceState
{
public:
    explicit CInstanceState(Platform::HostSDK::CHostInstance& host);

    /// Restores a chunk file: one chunk record, header included, as
    /// `WriteChunkFile` writes it. False, with `error` set, when the file cannot
    /// be read, is no record of one of this instance's chunks, or the instance
    /// does not restore it.
    bool RestoreChunkFile(const std::string& path, std::string& error);

    /// Restores a preset file: the XML text of a plug-in state, handed to the
    /// instance inside its state chunk. False, with `error` set, as above.
    bool RestorePresetFile(const std::string& path, std::string& error);

    /// Applies a preset the plug-in brings, named by `nameOrIndex`: its exact
    /// name, or else its number from 0. False, with `error` set, when the
    /// plug-in brings no such preset or does not apply it.
    bool ApplyFactoryPreset(const std::string& nameOrIndex, std::string& error);

    /// Restores a chunk file, a preset file or a preset the plug-in brings,
    /// as `load` says. False, with `error` set, as above.
    bool Load(const SStateLoad& load, std::string& error);

    /// Writes the state chunk record as the content of `file`, which its
    /// owner commits. False, with `error` set, on failure.
    bool WriteChunkFile(const CPendingFile& file, std::string& error);

private:
    bool GetStateChunk(std::vector<unsigned char>& record, std::string& error);
    bool Restore(const std::vector<unsigned char>& record, const std::string& path, std::string& error);

    Platform::HostSDK::CHostInstance& m_Host;
};

/// The name of preset `index` of `instance`; "" when it gives none.
/// Thread: the host's main thread. Real-time safe: no (allocates).
std::string GetPresetName(IEffectInstance& instance, std::int32_t index);

} // namespace ZQHost
