/*
 * Presents the states stored in the factory bank document as presets. The bank's constructor reads
 * the count, probes which items exist and makes one entry for each. GetName reads just the program
 * name out of an entry's item, while Apply hands the whole item to the core's DeSerialize, which
 * reads a state in full before it changes the instance.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginXMLPresets.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/StreamItem.h"

namespace Orvex::Audio::Plugin {

namespace {

const char* const PresetItemName = "Preset";

/// The number of presets the bank document backs: those stored from index 0 up
/// to the first missing one, at most `count`.
int CountStoredPresets(const Serialization::IReadDataStream& bank, int count)
{
    int stored = 0;
    // With a count of 5 and items 0, 1 and 3 stored, the result is 2. A negative count never
    // enters the loop and gives 0, so the bank's SetSize gets no negative size.
    while (stored < count)
    {
        Serialization::CItemProbe probe;
        bank.Read(Serialization::MakeIndexedItemName(PresetItemName, stored), probe);
        if (!probe.IsFound())
            break;
        ++stored;
    }
    return stored;
}

} // namespace

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    if (!stream.Read("progName", name))
        return false;
    m_Name.Attach(name);
    return true;
}

Core::CCharString CAudioPluginXMLPreset::MakeItemName() const
{
    return Serialization::MakeIndexedItemName(PresetItemName, m_Index);
}

const char* CAudioPluginXMLPreset::GetName()
{
    if (m_Core == nullptr)
        return "";
    CProgramNameDeSerializer reader;
    // The text goes into m_Name because the reader that holds it ends with this call.
    if (m_Core->GetFactoryBank().Read(MakeItemName(), reader) && reader.GetName() != nullptr)
        m_Name = reader.GetName();
    return m_Name.GetString();
}

void CAudioPluginXMLPreset::Apply()
{
    if (m_Core == nullptr)
        return;
    Serialization::IDeSerialize& state = *m_Core;
    // A state the core finds corrupt leaves the instance unchanged.
    m_Core->GetFactoryBank().Read(MakeItemName(), state);
}

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase* core)
{
    if (core == nullptr)
        return;
    const Serialization::IReadDataStream& bank = core->GetFactoryBank();
    int count = 0;
    if (!bank.Read("PresetCount", count))
        return;
    count = CountStoredPresets(bank, count);
    GetVector().SetSize(count, true);
    for (int i = 0; i < count; ++i)
        GetVector()[i] = CAudioPluginXMLPreset(core, i);
}

} // namespace Orvex::Audio::Plugin
