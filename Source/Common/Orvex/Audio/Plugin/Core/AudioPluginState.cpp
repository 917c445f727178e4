#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/ListItems.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex::Audio::Plugin {

using DataModel::Objects::IConstParamInfo;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

/// Whether the stream holds an item `name` of any kind.
bool IsPresent(const IReadDataStream& stream, const char* name)
{
    Serialization::CItemProbe probe;
    stream.Read(name, probe);
    return probe.IsFound();
}

/// Reads the int or flag `name` into `value`, which holds the value as it
/// was: a number whose text is damaged leaves it so, and the rest of the
/// state still applies. A missing item gives `fallback`; an item that holds
/// no value at all (an object, an empty element) gives `fallback` and marks
/// the state corrupt.
template <class V>
void ReadValue(const IReadDataStream& stream, const char* name, V& value, V fallback, bool& corrupt)
{
    if (stream.Read(name, value))
        return;
    value = fallback;
    if (IsPresent(stream, name))
        corrupt = true;
}

/// Reads the value of a parameter described by `info` from the number item
/// `name` as the rest of the state is read: a whole finite number gives it,
/// anything else (a damaged text, "nan", an empty item, an object) is passed
/// over as if the state did not hold it, which gives the default, and its
/// parameter's name goes to `passedOver`.
float ReadParamValue(const IReadDataStream& stream, const char* name, const IConstParamInfo& info,
                     std::vector<Core::CCharString>& passedOver)
{
    float value = info.GetDefault();
    if (Serialization::CFiniteNumbersReadStream(stream).Read(name, value))
        return value;
    float held = 0.0f;
    if (stream.Read(name, held) || IsPresent(stream, name))
        passedOver.emplace_back(info.GetName());
    return info.GetDefault();
}

/// Calls `read` with the items of an object of the state, when there is one.
template <class Read>
class TPartItems final : public virtual Serialization::IDeSerialize
{
public:
    explicit TPartItems(Read read) : m_Read(std::move(read)) {}
    bool DeSerialize(const IReadDataStream& items) override { return m_Read(items); }

private:
    Read m_Read;
};

/// `value` kept within the parameter's range (when the range is one).
float LimitToRange(float value, const IConstParamInfo& info)
{
    const float min = info.GetMin();
    const float max = info.GetMax();
    if (!(min <= max))
        return value;
    return std::clamp(value, min, max);
}

/// The settings list item name of the plug-in state.
constexpr const char* SettingItemName = "setting";

template <class List>
bool WriteList(IWriteDataStream& stream, const char* name, const List& list)
{
    using Vector = std::remove_reference_t<decltype(list.GetVector())>;
    return stream.Write(name, Serialization::TVectorSerializer<Vector>(list.GetVector(), SettingItemName));
}

/// Reads the records the list has from the list object `name`; records without
/// a stored entry keep their values, and the list's size never changes.
template <class List>
void ReadList(const IReadDataStream& stream, const char* name, List& list)
{
    using Vector = std::remove_reference_t<decltype(list.GetVector())>;
    Serialization::TVectorDeSerializer<Vector> reader(list.GetVector(), SettingItemName);
    stream.Read(name, reader);
}

/// Reads the part `name` into `part`; when it is missing or its reader fails,
/// `part` reads an empty data object, which gives its defaults.
void ReadPartOrDefaults(const IReadDataStream& stream, const char* name, Serialization::IDeSerialize& part)
{
    if (stream.Read(name, part))
        return;
    Serialization::CMemDataObject empty;
    part.DeSerialize(empty);
}

} // namespace

// --- Input parameter values ------------------------------------------------------

CAudioPluginInternalsBase::CInputParamsSerializer::CInputParamsSerializer(IInputParams& params) : m_Params(params)
{
    SetDefaults();
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(IWriteDataStream& stream) const
{
    const int count = m_Params.GetCount() - 1;
    if (count < 1)
        return true;
    Serialization::CItemWriter write(stream);
    write("paramCount", count);
    for (int i = 0; i < count; ++i)
    {
        const float value = m_Params.Get(i + 1).GetValue();
        write(Serialization::MakeIndexedItemName("param", i).GetString(), value);
    }
    return write.AllWritten();
}

bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(const IReadDataStream& stream)
{
    SetDefaults();
    m_Corrupt = false;
    m_PassedOver.clear();
    const int count = static_cast<int>(m_Values.size());
    if (count == 0)
        return true;
    // The count says nothing of which items the list holds: any number is
    // one, and the items give the values.
    const Serialization::CListCount storedCount(stream, "paramCount");
    if (!storedCount.IsNumber())
    {
        m_Corrupt = storedCount.IsPresent();
        return false;
    }
    const std::vector<long long> held = Serialization::ReadHeldListIndices(stream, "param");
    if (!storedCount.Says(held.size()))
        m_PassedOver.push_back(Serialization::NameListCount(ListName, storedCount, held.size()));
    const Serialization::CFiniteNumbersReadStream numbers(stream);
    std::vector<bool> given(m_Values.size(), false);
    for (const long long index : held)
    {
        // The indices ascend: the rest are past the parameters.
        if (index >= count)
            break;
        const std::string key = "param" + std::to_string(index);
        float value = 0.0f;
        if (!numbers.Read(key.c_str(), value))
            continue;
        m_Values[static_cast<size_t>(index)] =
            LimitToRange(value, m_Params.Get(static_cast<int>(index) + 1).GetConstInfo());
        given[static_cast<size_t>(index)] = true;
    }
    // A parameter that took no value is named by its name, wherever the
    // list leaves it out or damaged it; the places past the parameters,
    // held or not, give none, and are named as one run.
    for (int index = 0; index < count; ++index)
    {
        if (!given[static_cast<size_t>(index)])
            m_PassedOver.emplace_back(m_Params.Get(index + 1).GetConstInfo().GetName());
    }
    if (!held.empty() && held.back() >= count)
        m_PassedOver.push_back(Serialization::NameListPlaces(ListName, count, held.back()));
    return true;
}

void CAudioPluginInternalsBase::CInputParamsSerializer::SetDefaults()
{
    const int count = std::max(m_Params.GetCount() - 1, 0);
    m_Values.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i)
        m_Values[static_cast<size_t>(i)] = m_Params.Get(i + 1).GetConstInfo().GetDefault();
}

void CAudioPluginInternalsBase::CInputParamsSerializer::Apply() const
{
    const int count = std::min(static_cast<int>(m_Values.size()), m_Params.GetCount() - 1);
    for (int i = 0; i < count; ++i)
        m_Params.Get(i + 1).SetValue(m_Values[static_cast<size_t>(i)]);
}

// --- A state read, before it is applied ------------------------------------------

/// Everything a state read gives the instance, read in full before any of it
/// is applied, so that a corrupt state changes nothing. The settings lists
/// start as copies of the global ones, as the instance's own do before a read.
class CAudioPluginInternalsBase::CPendingState
{
public:
    explicit CPendingState(CAudioPluginInternalsBase& core)
        : m_Core(core), m_MIDIInput(core.m_MIDIController.GetMIDIInputSettings().GetCount()),
          m_MIDIOutput(core.m_MIDIController.GetMIDIOutputSettings().GetCount()),
          m_Automation(core.m_MIDIController.GetAutomationOutputSettings().GetCount())
    {
        if (core.m_Connections.inputParams != nullptr && core.m_Connections.inputParams->GetCount() > 0)
            m_Params = std::make_unique<CInputParamsSerializer>(*core.m_Connections.inputParams);
    }

    /// False when the state holds an unreadable item.
    bool Read(const IReadDataStream& stream)
    {
        int version = 0;
        ReadValue(stream, "version", version, 0, m_Corrupt);

        if (!Serialization::ReadItem(stream, "progName", m_ProgramName))
            m_ProgramName = "Default";

        if (m_Params != nullptr)
        {
            const IConstParamInfo& bypassInfo = m_Core.m_Connections.inputParams->Get(0).GetConstInfo();
            m_Bypass = LimitToRange(ReadParamValue(stream, "bypass", bypassInfo, m_PassedOver), bypassInfo);
            // A missing object, or one without "paramCount", leaves every
            // value at its default.
            stream.Read("inputParams", *m_Params);
            m_Corrupt = m_Params->IsCorrupt() || m_Corrupt;
            const std::vector<Core::CCharString>& params = m_Params->GetPassedOver();
            m_PassedOver.insert(m_PassedOver.end(), params.begin(), params.end());
        }
        if (m_Core.m_Model != nullptr)
        {
            // A model state that cannot be read makes the state unreadable,
            // as a list of the plug-in's own does.
            TPartItems model([this](const IReadDataStream& part) {
                m_Corrupt = !m_Core.m_Model->ListPassedOver(part, m_PassedOver) || m_Corrupt;
                return true;
            });
            stream.Read("model", model);
        }

        const CAudioPluginDefaultSettings& defaults = m_Core.GetDefaultSettings();
        defaults.GetInputCCSettings(m_MIDIInput);
        m_MIDIInputDefault = m_Core.m_MIDIInputDefault.GetValue();
        ReadValue(stream, "MIDIInputDefault", m_MIDIInputDefault, true, m_Corrupt);
        if (!m_MIDIInputDefault)
            ReadList(stream, "MIDIInputSettings", m_MIDIInput);

        defaults.GetOutputCCSettings(m_MIDIOutput);
        m_MIDIOutputDefault = m_Core.m_MIDIOutputDefault.GetValue();
        ReadValue(stream, "MIDIOutputDefault", m_MIDIOutputDefault, true, m_Corrupt);
        if (!m_MIDIOutputDefault)
            ReadList(stream, "MIDIOutputSettings", m_MIDIOutput);

        // States before version 2 know no automation settings: the instance
        // follows the global ones.
        defaults.GetOutputAutomationSettings(m_Automation);
        m_AutomationDefault = true;
        if (version > 1)
        {
            m_AutomationDefault = m_Core.m_AutomationOutputDefault.GetValue();
            ReadValue(stream, "AutomationOutputDefault", m_AutomationDefault, true, m_Corrupt);
            if (!m_AutomationDefault)
                ReadList(stream, "AutomationOutputSettings", m_Automation);
        }
        return !m_Corrupt;
    }

    /// Gives the instance what was read; the editor and the model read their
    /// parts from `stream` now.
    void Apply(const IReadDataStream& stream)
    {
        m_Core.m_ProgramName = m_ProgramName;
        if (m_Params != nullptr)
        {
            m_Core.m_Connections.inputParams->Get(0).SetValue(m_Bypass);
            m_Params->Apply();
        }

        CMIDIController& controller = m_Core.m_MIDIController;
        CopyMIDICCSettings(m_MIDIInput, controller.GetMIDIInputSettings());
        m_Core.m_MIDIInputDefault.SetValue(m_MIDIInputDefault);
        CopyMIDICCSettings(m_MIDIOutput, controller.GetMIDIOutputSettings());
        m_Core.m_MIDIOutputDefault.SetValue(m_MIDIOutputDefault);

        if (m_Core.m_Editor != nullptr)
        {
            // The editor tells what the whole state passed over, with what
            // its own part passed over.
            TPartItems editor([this](const IReadDataStream& part) {
                return m_Core.m_Editor->DeSerializeRestored(part, m_PassedOver);
            });
            ReadPartOrDefaults(stream, "GUI", editor);
        }
        if (m_Core.m_Model != nullptr)
            ReadPartOrDefaults(stream, "model", *m_Core.m_Model);

        CopyAutomationSettings(m_Automation, controller.GetAutomationOutputSettings());
        m_Core.m_AutomationOutputDefault.SetValue(m_AutomationDefault);
    }

private:
    CAudioPluginInternalsBase& m_Core;
    bool m_Corrupt = false;
    /// What the plug-in's values and the model's part passed over, in the
    /// order read: parameters and the model's items that gave no value,
    /// places their lists do not hold, counts that differ from them.
    std::vector<Core::CCharString> m_PassedOver;
    Core::CCharString m_ProgramName;
    float m_Bypass = 0.0f;
    std::unique_ptr<CInputParamsSerializer> m_Params;
    bool m_MIDIInputDefault = true;
    bool m_MIDIOutputDefault = true;
    bool m_AutomationDefault = true;
    CMIDICCSettings m_MIDIInput;
    CMIDICCSettings m_MIDIOutput;
    CAutomationSettings m_Automation;
};

bool CAudioPluginInternalsBase::Serialize(IWriteDataStream& stream) const
{
    Serialization::CItemWriter write(stream);
    write("version", StateVersion);
    write("progName", m_ProgramName.GetString());

    IInputParams* inputs = m_Connections.inputParams;
    if (inputs != nullptr && inputs->GetCount() > 0)
    {
        const float bypass = inputs->Get(0).GetValue();
        write("bypass", bypass);
        write("inputParams", CInputParamsSerializer(*inputs));
    }

    const bool midiInputDefault = m_MIDIInputDefault.GetValue();
    write("MIDIInputDefault", midiInputDefault);
    if (!midiInputDefault)
        write.Count(WriteList(stream, "MIDIInputSettings", m_MIDIController.GetMIDIInputSettingsList()));

    const bool midiOutputDefault = m_MIDIOutputDefault.GetValue();
    write("MIDIOutputDefault", midiOutputDefault);
    if (!midiOutputDefault)
        write.Count(WriteList(stream, "MIDIOutputSettings", m_MIDIController.GetMIDIOutputSettingsList()));

    if (m_Editor != nullptr)
        write("GUI", *m_Editor);
    if (m_Model != nullptr)
        write("model", *m_Model);

    const bool automationDefault = m_AutomationOutputDefault.GetValue();
    write("AutomationOutputDefault", automationDefault);
    if (!automationDefault)
        write.Count(
            WriteList(stream, "AutomationOutputSettings", m_MIDIController.GetAutomationOutputSettingsList()));
    return write.AllWritten();
}

bool CAudioPluginInternalsBase::DeSerialize(const IReadDataStream& stream)
{
    CPendingState state(*this);
    if (!state.Read(stream))
        return false;
    state.Apply(stream);
    return true;
}

} // namespace Orvex::Audio::Plugin
