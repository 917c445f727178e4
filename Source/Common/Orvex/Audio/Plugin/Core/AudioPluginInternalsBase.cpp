/*
 * Builds and tears down the core of one plug-in instance and carries the filter's outputs to their
 * readers. The constructor ties the filter, the global settings and the presets together;
 * ConnectParams then publishes the addresses of the core's members to the model and the editor,
 * and DetachGUI withdraws them. On the audio thread UpdateOutputs lets the filter refresh its
 * outputs and SyncOutputs announces the changed ones. Both share m_OutputLock with the readers and
 * give up when it is taken, while SetSampleRate waits for it. Changes of the global settings
 * arrive through four listeners.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"

#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginLegacyPresets.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginXMLPresets.h"
#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/System/TryAutoLock.h"
#include "Orvex/Core/Utilities/StringFunctions.h"
#include "Orvex/DataModel/Objects/EnumToText.h"

#include <algorithm>

namespace Orvex::Audio::Plugin {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

/// Marks the factory of every changed function output (curve or surface);
/// returns how many outputs it looked at.
template <class Factories>
int MarkChangedFunctions(Factories& factories, Containers::IVector<Core::IDirty>& dirty)
{
    // The smaller count bounds both lists: 3 factories with 2 flags give 2, and the third factory
    // is left alone. The flags stay set here, since NotifyChangedFunctions finds the same outputs
    // by them.
    const int count = std::min(factories.GetCount(), dirty.GetCount());
    for (int i = 0; i < count; ++i)
        if (dirty.Get(i).IsDirty())
            factories.GetVector()[i].MarkSourceChanged();
    return count;
}

/// Raises the notifications that the factories' providers still owe.
template <class Factories>
void NotifyOwedChanges(Factories& factories)
{
    // Runs over all factories, changed or not, because a debt stems from an earlier sync and the
    // change flag may have been cleared since.
    for (int i = 0; i < factories.GetCount(); ++i)
        factories.GetVector()[i].NotifyOwedChange();
}

/// Clears the change flag of every output marked by `MarkChangedFunctions`
/// and notifies its factory's readers.
template <class Factories>
void NotifyChangedFunctions(Factories& factories, Containers::IVector<Core::IDirty>& dirty, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Relies on the flags that MarkChangedFunctions left standing, so `count` must be the
        // value it returned for the same two lists.
        if (!dirty.Get(i).IsDirty())
            continue;
        dirty.Get(i).ClearDirty();
        factories.GetVector()[i].NotifyValueChanged();
    }
}

} // namespace

// --- The core ----------------------------------------------------------------------

CAudioPluginInternalsBase::CAudioPluginInternalsBase(IStaticSettings& config, DSP::IFilter* filter,
                                                     double defaultOutputRefreshRate, IPluginGUI* gui,
                                                     const DataModel::Objects::IConstProductInfo* productInfo,
                                                     IAudioPluginModel* model)
    : m_Filter(filter), m_Editor(gui), m_BypassInfo(MakeBypassInfo()),
      m_InputParamsInfo(&m_BypassInfo, &filter->GetInputParamsInfo()),
      m_OutputParamsInfo(static_cast<const DSP::IFilter*>(filter)->GetOutputParamsInfo()), m_Model(model),
      m_ProductInfo(productInfo != nullptr ? std::make_unique<DataModel::Objects::CProductInfo>(*productInfo)
                                           : nullptr),
      m_MIDIController(m_InputParamsInfo.GetCount(), m_OutputParamsInfo.GetCount()),
      m_FactoryBank("Presets", Serialization::CXmlBaseDataObject::ElementPerKey), m_ProgramName("User"),
      m_History(this), m_Config(&config),
      m_OutputCurves(filter->GetOutputCurvesInfo(), filter->GetOutputCurvesValues(), &m_OutputLock),
      m_OutputStrings(filter->GetOutputStringsInfo(), filter->GetOutputStringsValues(), &m_OutputLock),
      m_OutputSurfaces(filter->GetOutputSurfacesInfo(), filter->GetOutputSurfacesValues(), &m_OutputLock),
      m_StringChanged(static_cast<size_t>(m_OutputStrings.GetCount()), 1),
      m_InputCCSettingsListener(this, &CAudioPluginInternalsBase::OnInputCCSettingsChanged),
      m_OutputCCSettingsListener(this, &CAudioPluginInternalsBase::OnOutputCCSettingsChanged),
      m_OutputAutomationSettingsListener(this, &CAudioPluginInternalsBase::OnOutputAutomationSettingsChanged),
      m_OutputRefreshRateListener(this, &CAudioPluginInternalsBase::OnOutputRefreshRateChanged)
{
    // Registered in the body, not the initializer list: the callbacks use the filter, the MIDI
    // controller and the output sync, which are all constructed by now.
    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    defaults.GetInputCCSettingsChangedEventProvider().AddListener(&m_InputCCSettingsListener);
    defaults.GetOutputCCSettingsChangedEventProvider().AddListener(&m_OutputCCSettingsListener);
    defaults.GetOutputAutomationSettingsChangedEventProvider().AddListener(&m_OutputAutomationSettingsListener);
    defaults.GetOutputRefreshRateChangedEventProvider().AddListener(&m_OutputRefreshRateListener);

    m_History.SetMaxStates(HistorySize);
    // Has to precede the GetOutputRefreshRate call below, so that the rate read there takes this
    // default into account.
    defaults.SetDefaultOutputRefreshRate(defaultOutputRefreshRate);
    // Must come before the settings are copied below, as this is where they get their size. The
    // input list includes "Bypass", so a filter with 8 inputs passes 9 entries, the same count
    // m_MIDIController was built with.
    m_Config->Init(m_InputParamsInfo, m_OutputParamsInfo);

    defaults.GetInputCCSettings(m_MIDIController.GetMIDIInputSettings());
    defaults.GetOutputCCSettings(m_MIDIController.GetMIDIOutputSettings());
    defaults.GetOutputAutomationSettings(m_MIDIController.GetAutomationOutputSettings());

    // Both syncs get the rate here, the core's own even when the filter brings one; later changes
    // go to the active sync alone.
    const double refreshRate = defaults.GetOutputRefreshRate();
    m_OutputDataSync.SetRefreshRate(refreshRate);
    if (DSP::IOutputDataSync* filterSync = m_Filter->GetOutputDataSync())
        filterSync->SetRefreshRate(refreshRate);

    // Comes last, so the presets object receives a core whose settings are already filled in. A
    // bank that fails to load is no error for the instance: it selects the other preset source.
    if (m_FactoryBank.LoadFile(m_Config->GetDataPath().GetFactoryPresetsPath()))
        m_Presets = std::make_unique<CAudioPluginXMLPresets>(this);
    else
        m_Presets = std::make_unique<CAudioPluginLegacyPresets>(this);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // Must run while the editor and the model still exist, since both hold the address of
    // m_Connections. After an earlier DetachGUI it merely passes null again.
    DetachGUI();
    // The editor goes before the filter, because the output factories it reached through the
    // connections read the filter's values.
    m_Editor.reset();
    m_Filter.reset();
    m_ProductInfo.reset();
    m_Presets.reset();

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    defaults.GetInputCCSettingsChangedEventProvider().RemoveListener(&m_InputCCSettingsListener);
    defaults.GetOutputCCSettingsChangedEventProvider().RemoveListener(&m_OutputCCSettingsListener);
    defaults.GetOutputAutomationSettingsChangedEventProvider().RemoveListener(&m_OutputAutomationSettingsListener);
    defaults.GetOutputRefreshRateChangedEventProvider().RemoveListener(&m_OutputRefreshRateListener);
    // Follows the last use of the default settings, which are reached through m_Config.
    m_Config->CloseInstance();
}

// Static, since it runs in the initializer list before most members exist. m_InputParamsInfo takes
// the address of the resulting m_BypassInfo, so that member has to stay declared first. With the
// range 0 to 1 and the default 0, a new instance starts at "Off".
CAudioPluginInternalsBase::CBypassInfo CAudioPluginInternalsBase::MakeBypassInfo()
{
    const CParamInfo bypass(IConstParamInfo::OnOff, 0.0f, 1.0f, 0.0f, "Bypass", "", "",
                            new DataModel::Objects::CEnumToText("Off;On", 0), true);
    return CBypassInfo(1, &bypass);
}

CAudioPluginDefaultSettings& CAudioPluginInternalsBase::GetDefaultSettings() const
{
    return m_Config->GetDefaultSettings();
}

void CAudioPluginInternalsBase::ConnectParams(IInputParams* inputs, IOutputParams* outputs)
{
    // Every entry is filled before anyone receives the connections, so neither the model nor the
    // editor sees a half-filled set. Most entries point at members of this core and are valid only
    // during its lifetime.
    m_Connections.productInfo = GetProductInfo();
    m_Connections.processInfo = &m_Filter->GetProcessInfo();
    m_Connections.inputParams = inputs;
    m_Connections.outputParams = outputs;
    m_Connections.outputCurves = &m_OutputCurves;
    m_Connections.outputStrings = &m_OutputStrings;
    m_Connections.outputSurfaces = &m_OutputSurfaces;
    m_Connections.pluginModel = m_Model.get();
    m_Connections.pluginState = this;
    m_Connections.historyManager = &m_History;
    m_Connections.midiController = &m_MIDIController;
    m_Connections.defaultSettings = &GetDefaultSettings();
    m_Connections.midiInputDefault = &m_MIDIInputDefault;
    m_Connections.midiOutputDefault = &m_MIDIOutputDefault;
    m_Connections.automationOutputDefault = &m_AutomationOutputDefault;
    m_Connections.presets = m_Presets.get();
    m_Connections.dataPath = &m_Config->GetDataPath();

    // The model comes first, so it already has its connections when the editor starts to use it.
    // DetachGUI goes the opposite way.
    if (m_Model != nullptr)
        m_Model->SetGUIConnections(&m_Connections);
    if (m_Editor != nullptr)
        m_Editor->SetGUIConnections(&m_Connections);
}

void CAudioPluginInternalsBase::SetSampleRate(double rate, const bool& resetParams)
{
    m_OutputDataSync.SetSampleRate(rate);
    m_BypassManager.SetSampleRate(rate);
    // The fade length is in milliseconds: 10 ms at 48000 Hz span 480 samples.
    m_BypassManager.SetFadeTime(BypassFadeTime);
    bool reset = resetParams;
    // Waits for a reader, unlike the audio thread's operations. The lock is held to the end of the
    // method, and meanwhile UpdateOutputs and SyncOutputs return false.
    Core::CAutoLock guard(&m_OutputLock);
    m_Filter->Init(rate, reset);
    // The host says nothing of its block lengths: room for the longest usual
    // one keeps the first bypass fade of a long block from allocating.
    m_BypassManager.PrepareBuffers(*m_Filter, DSP::PreparedBlockLength);
}

const DataModel::Objects::IConstProductInfo* CAudioPluginInternalsBase::GetProductInfo() const
{
    // The caller's copy wins. Without one the pointer leads into the filter and is valid only as
    // long as the filter is.
    if (m_ProductInfo != nullptr)
        return m_ProductInfo.get();
    return &m_Filter->GetProductInfo();
}

void CAudioPluginInternalsBase::DetachGUI()
{
    // The editor lets go first, while the model it may use still has its connections.
    if (m_Editor != nullptr)
        m_Editor->SetGUIConnections(nullptr);
    if (m_Model != nullptr)
        m_Model->SetGUIConnections(nullptr);
}

DSP::IOutputDataSync* CAudioPluginInternalsBase::GetOutputDataSync()
{
    ORVEX_ASSERT_THREAD(m_AudioThread);
    return GetActiveOutputDataSync();
}

// Has no thread check, because OnOutputRefreshRateChanged calls it on whichever thread changed the
// global settings.
DSP::IOutputDataSync* CAudioPluginInternalsBase::GetActiveOutputDataSync()
{
    DSP::IOutputDataSync* filterSync = m_Filter->GetOutputDataSync();
    return filterSync != nullptr ? filterSync : &m_OutputDataSync;
}

void CAudioPluginInternalsBase::AddProcessedSamples(int count)
{
    ORVEX_ASSERT_THREAD(m_AudioThread);
    // The same test as in GetActiveOutputDataSync, so samples are added here only when the core's
    // sync is the active one.
    if (m_Filter->GetOutputDataSync() == nullptr)
        m_OutputDataSync.AddSamples(count);
}

bool CAudioPluginInternalsBase::UpdateOutputs()
{
    ORVEX_ASSERT_THREAD(m_AudioThread);
    const System::CTryAutoLock guard(m_OutputLock);
    // SetSampleRate holding the lock leads here just as a reader does.
    if (!guard.IsLocked())
        return false;
    m_Filter->UpdateOutputs();
    return true;
}

bool CAudioPluginInternalsBase::SyncOutputs()
{
    ORVEX_ASSERT_THREAD(m_AudioThread);
    // The audio thread never waits for a reader's copy: it hands the changes
    // over at the next sync instead.
    const System::CTryAutoLock guard(m_OutputLock);
    // Leaves before any flag is touched, which is what keeps the changes for the next sync.
    if (!guard.IsLocked())
        return false;

    // Settles the debts of earlier syncs before new changes are marked. A notification that
    // becomes owed further down waits for the next call.
    NotifyOwedChanges(m_OutputCurves);
    NotifyOwedChanges(m_OutputSurfaces);
    NotifyOwedChanges(m_OutputStrings);

    DSP::IFilter& filter = *m_Filter;
    Containers::IVector<Core::IDirty>& curvesDirty = filter.GetOutputCurvesDirty();
    Containers::IVector<Core::IDirty>& surfacesDirty = filter.GetOutputSurfacesDirty();
    // All outputs are marked before the first notification goes out, so a listener that reacts to
    // one output and reads another gets the new value of both.
    const int curves = MarkChangedFunctions(m_OutputCurves, curvesDirty);
    const int surfaces = MarkChangedFunctions(m_OutputSurfaces, surfacesDirty);

    // A factory still marked has notified its readers already; they copy the
    // text as it is when they read.
    const Containers::IConstValueVector<const char*>& texts = filter.GetOutputStringsValues();
    // Three lists are indexed together, so the shortest sets the limit. m_StringChanged got its
    // size at construction, which spares the audio thread an allocation.
    const int strings =
        std::min({m_OutputStrings.GetCount(), texts.GetCount(), static_cast<int>(m_StringChanged.size())});
    for (int i = 0; i < strings; ++i)
    {
        auto& factory = m_OutputStrings.GetVector()[i];
        // Strings have no change flag, so the filter's text is compared with the one the factory
        // holds. If it holds "A" and the filter has "B", the factory is marked and notified once;
        // should "C" follow before anyone reads, the mark is still set and no second notification
        // is raised.
        const bool changed = !factory.IsSourceChanged() &&
                             !CoreUtilities::StrEquals(texts.GetValue(i), factory.GetValueMember().PeekValue());
        // Kept apart from the factory's mark, because after this loop that mark no longer tells a
        // new change from one announced in an earlier sync.
        m_StringChanged[static_cast<size_t>(i)] = changed ? 1 : 0;
        if (changed)
            factory.MarkSourceChanged();
    }

    // The counts from the marking pass are reused, so both passes cover the same outputs.
    NotifyChangedFunctions(m_OutputCurves, curvesDirty, curves);
    NotifyChangedFunctions(m_OutputSurfaces, surfacesDirty, surfaces);
    for (int i = 0; i < strings; ++i)
    {
        if (m_StringChanged[static_cast<size_t>(i)] == 0)
            continue;
        m_OutputStrings.GetVector()[i].NotifyValueChanged();
        // Reset right after the notification, so no entry stays set between syncs.
        m_StringChanged[static_cast<size_t>(i)] = 0;
    }
    return true;
}

void CAudioPluginInternalsBase::OnInputCCSettingsChanged()
{
    // The flag is true from the start, so an instance follows the global list until the flag is
    // cleared; from then on a global change leaves its own list untouched.
    if (m_MIDIInputDefault.GetValue())
        GetDefaultSettings().GetInputCCSettings(m_MIDIController.GetMIDIInputSettings());
}

void CAudioPluginInternalsBase::OnOutputCCSettingsChanged()
{
    // Each of the three lists has its own flag: an instance can keep its own output CC list and
    // still follow the global input CC list.
    if (m_MIDIOutputDefault.GetValue())
        GetDefaultSettings().GetOutputCCSettings(m_MIDIController.GetMIDIOutputSettings());
}

void CAudioPluginInternalsBase::OnOutputAutomationSettingsChanged()
{
    if (m_AutomationOutputDefault.GetValue())
        GetDefaultSettings().GetOutputAutomationSettings(m_MIDIController.GetAutomationOutputSettings());
}

void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    // No flag guards the refresh rate, so each instance takes over a global change. Only the sync
    // in use gets it, the filter's own if there is one.
    GetActiveOutputDataSync()->SetRefreshRate(GetDefaultSettings().GetOutputRefreshRate());
}

} // namespace Orvex::Audio::Plugin
