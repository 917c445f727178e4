#pragma once

namespace Orvex::Audio::Plugin {

/// One entry of a plug-in's preset bank: a factory preset from the bank file or
/// one of the filter's built-in presets.
/// Thread: the editor's (one at a time). Real-time safe: no.
class IPreset
{
public:
    /// The preset's name, "" when it has none. Ownership: the entry's text,
    /// valid until the next call.
    virtual const char* GetName() = 0;
    /// Puts the preset's values into the plug-in; nothing when the entry has
    /// nothing to apply.
    virtual void Apply() = 0;
    virtual ~IPreset() = default;
};

} // namespace Orvex::Audio::Plugin
