#pragma once

#include "Orvex/Audio/Plugin/Core/Preset.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::Plugin {

class CAudioPluginInternalsBase;

/// Reads only the program name ("progName") of a stored plug-in state.
/// Thread: one at a time. Real-time safe: no.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    /// True when "progName" was present; the name keeps its text otherwise.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const char* GetName() const { return m_Name.GetString(); }

private:
    Core::CCharString m_Name;
};

/// One preset of the factory bank file: the plug-in state stored under
/// "Preset" + its index in the core's bank document. Its name and content are
/// read from the document whenever they are asked for.
/// Thread: the editor's. Real-time safe: no.
/// Ownership: the core is borrowed and outlives the entry.
class CAudioPluginXMLPreset : public virtual IPreset
{
public:
    /// An entry of no core, which names and applies nothing.
    CAudioPluginXMLPreset() = default;
    CAudioPluginXMLPreset(CAudioPluginInternalsBase* core, int index) : m_Core(core), m_Index(index) {}
    CAudioPluginXMLPreset(const CAudioPluginXMLPreset& other) = default;
    CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset& other) = default;

    /// The stored "progName"; the name read last when the preset has none now,
    /// "" when it never had one.
    const char* GetName() override;
    /// Reads the stored state into the core, with all of the core's fallbacks;
    /// nothing when the document has no such preset.
    void Apply() override;

private:
    Core::CCharString MakeItemName() const;

    CAudioPluginInternalsBase* m_Core = nullptr;
    int m_Index = 0;
    Core::CCharString m_Name;
};

/// The factory preset bank: the presets of the file "factory.presets" loaded
/// into the core's bank document, an int "PresetCount" n and the states
/// "Preset0" to "Preset" + (n - 1).
///
/// The stored count is not trusted beyond the file: the bank holds the presets
/// stored from "Preset0" on up to the first index that is missing, at most n
/// of them. A missing, negative or unreadable count gives an empty bank.
/// Thread: the editor's. Real-time safe: no.
/// Ownership: the core is borrowed and outlives the bank.
class CAudioPluginXMLPresets : public CoreUtilities::TDynamicCollection<
                                   CAudioPluginXMLPreset, IPreset, Containers::IVector<IPreset>,
                                   Core::TDynamicVector<CAudioPluginXMLPreset, Core::CStepGrowthStrategy,
                                                        Core::TEqualOperatorCopier<CAudioPluginXMLPreset>>>
{
public:
    explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase* core);
};

} // namespace Orvex::Audio::Plugin
