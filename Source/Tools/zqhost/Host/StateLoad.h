#pragma once

#include <string>

namespace ZQHost {

/// Where a whole plug-in state comes from.
enum class EStateSource
{
    Chunk,        // a host chunk file, as --chunk-out writes it
    PresetFile,   // a preset file, an XML document with the root "Preset"
    FactoryPreset // a preset of the plug-in's own bank, by name or index
};

/// One whole-state load a command line asked for.
struct SStateLoad
{
    EStateSource source = EStateSource::Chunk;
    std::string argument;
};

} // namespace ZQHost
