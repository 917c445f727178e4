#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/FilterBypassManager.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Core/ConstMTCaptureObjectFactories.h"
#include "Orvex/Audio/Plugin/Core/MIDIController.h"
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Audio/Plugin/Core/Preset.h"
#include "Orvex/Audio/Plugin/Core/StaticSettings.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Containers/VectorMux.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/IncrementalHistoryManager.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ThreadRole.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include <memory>
#include <vector>

namespace Orvex::Audio::Plugin {

/// The plug-in object of one instance. It owns the DSP filter and puts the
/// "Bypass" parameter ("Off;On") in front of the filter's input parameters, so
/// input parameter 0 is "Bypass" and input parameter i + 1 the filter's
/// parameter i; output parameter i is the filter's. Beside the filter it owns
/// the editor object and the plug-in model (both optional), the bypass manager,
/// the undo history (128 steps), the preset bank (the factory bank file, else
/// the filter's built-in presets), the instance's MIDI and automation settings
/// with the three flags that make them follow the global ones, and one
/// thread-crossing output factory per filter output string, curve and surface.
///
/// Its state (`Serialize` / `DeSerialize`) is what the host chunk, preset files,
/// factory presets and undo steps hold: int "version" 2, "progName", "bypass" and
/// "inputParams" once the parameters are connected, the MIDI and automation
/// flags each followed by its settings list when the flag is false, the editor's
/// "GUI" and the model's "model" parts when there are an editor and a model.
///
/// Calling order: construction, ConnectParams, then any number of
/// SetSampleRate, state operations and blocks; finally DetachGUI, then
/// destruction.
/// Thread: construction, ConnectParams, SetSampleRate, DetachGUI and
/// destruction on the host's thread; Serialize and DeSerialize on the host's or
/// the editor's thread, one at a time; GetOutputDataSync, AddProcessedSamples,
/// UpdateOutputs and SyncOutputs on the audio thread. The global settings'
/// listeners run on the thread that changed the global settings.
/// Real-time safe: GetOutputDataSync, AddProcessedSamples, UpdateOutputs and
/// SyncOutputs yes (they never wait for a reader and copy nothing: readers copy
/// the filter's outputs themselves under the output lock). Everything else: no.
/// Ownership: the filter, the editor object, the model and the product
/// information copy are the core's; the host-side parameters and the
/// configuration are borrowed.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable
{
public:
    using IStaticSettings = Plugin::IStaticSettings;
    using CParamInfos = Containers::IVector<DataModel::Objects::IConstParamInfo>;
    using CConstParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;
    using COutputCurves =
        TConstMTCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
    using COutputStrings = TConstMTCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo>;
    using COutputSurfaces =
        TConstMTCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;

    static constexpr int StateVersion = 2;
    static constexpr int HistorySize = 128;
    /// Milliseconds of the bypass crossfade.
    static constexpr float BypassFadeTime = 10.0f;

    /// The filter's input parameter values inside a state ("inputParams"): int
    /// "paramCount" n, then float "param" + i for each of the filter's n
    /// parameters (input parameters 1 to n). Reading keeps the values until
    /// `Apply`, so a state that turns out corrupt changes nothing.
    /// Thread: one at a time. Real-time safe: no.
    /// Ownership: the parameters are borrowed.
    class CInputParamsSerializer : public virtual Serialization::ISerializable
    {
    public:
        explicit CInputParamsSerializer(IInputParams& params);

        /// Writes nothing for a filter without parameters; true when every
        /// write succeeded.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        /// Reads the values as every list of a state is read: each item the
        /// list holds ("param" and a plain decimal index; of a key held
        /// twice the first) gives its parameter's value, wherever the gaps
        /// are and whatever "paramCount" says; a value outside the
        /// parameter's range is limited to it. A parameter without an item
        /// takes its default. Passed over and named (`GetPassedOver`): each
        /// parameter that took no value (its item missing, or no finite
        /// number), the places past the parameters up to the last item
        /// held, which no parameter takes, and a count that differs from
        /// the number of items held. True when "paramCount" was present and
        /// a number, whatever it says ("-3", "2.5"); one that is no number
        /// makes the read corrupt; without one every parameter takes its
        /// default.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;
        bool IsCorrupt() const { return m_Corrupt; }
        /// What the last read passed over: the count first, then each
        /// parameter by its name ("Gain 3 (M)") in their order, then the
        /// places past the parameters as one run ("inputParams items 66 to
        /// 70"); a count by the list, its text as written and the items held
        /// ("inputParams count 2.5 (holds 66 items)").
        const std::vector<Core::CCharString>& GetPassedOver() const { return m_PassedOver; }
        /// Sets the parameters to the values read (their defaults before any
        /// read).
        void Apply() const;

    private:
        /// The name of the list in the state.
        static constexpr const char* ListName = "inputParams";

        void SetDefaults();

        IInputParams& m_Params;
        std::vector<float> m_Values;
        bool m_Corrupt = false;
        std::vector<Core::CCharString> m_PassedOver;
    };

    /// Takes `filter`, `gui` and `model` (gui and model may be null); copies
    /// `productInfo` when given. Sizes the global settings on the process's
    /// first core, copies the global MIDI and automation settings, and loads the
    /// factory bank. `defaultOutputRefreshRate` is in outputs per second.
    /// Ownership: filter (not null), gui and model become the core's; the
    /// configuration is borrowed and must outlive the core.
    CAudioPluginInternalsBase(IStaticSettings& config, DSP::IFilter* filter, double defaultOutputRefreshRate,
                              IPluginGUI* gui, const DataModel::Objects::IConstProductInfo* productInfo,
                              IAudioPluginModel* model);
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
    /// Detaches the editor and the model, deletes what the core owns and stops
    /// listening to the global settings.
    ~CAudioPluginInternalsBase() override;

    /// The host-side parameters, index-aligned with the input and output
    /// descriptions; fills the connections and hands them to the model, then
    /// to the editor. Called once, right after construction.
    /// Ownership: both stay the caller's and must outlive the core.
    void ConnectParams(IInputParams* inputs, IOutputParams* outputs);
    /// Prepares the output sync, the bypass crossfade (with room for blocks
    /// of `DSP::PreparedBlockLength`) and the filter for `rate` (Hz); with
    /// `resetParams` the filter's parameters go to their defaults. The filter is prepared under the output lock,
    /// since that refreshes the outputs readers copy.
    void SetSampleRate(double rate, const bool& resetParams);
    /// The core's copy of the product information, else the filter's.
    const DataModel::Objects::IConstProductInfo* GetProductInfo() const;
    /// Takes the connections away from the editor and the model.
    void DetachGUI();

    /// The audio thread: the host adapter names the thread that renders, for
    /// each block, and the audio-thread operations below check their caller
    /// against it in debug builds.
    /// Thread: any. Real-time safe: yes.
    System::CThreadRole& GetAudioThread() { return m_AudioThread; }
    /// The filter's own output sync, else the core's. Never null.
    /// Thread: audio. Real-time safe: yes.
    DSP::IOutputDataSync* GetOutputDataSync();
    /// Counts a processed block toward the core's output sync; a filter with an
    /// output sync of its own counts for itself.
    /// Thread: audio. Real-time safe: yes.
    void AddProcessedSamples(int count);
    /// Runs the filter's `UpdateOutputs` under the output lock, so that the
    /// filter never changes an output while a reader copies it. When a reader
    /// holds the lock at that moment the update is skipped and the outputs keep
    /// their values until the next one: false then.
    /// Thread: audio. Real-time safe: yes (never waits).
    bool UpdateOutputs();
    /// Hands the filter's changed output curves, surfaces and strings to their
    /// factories under the output lock: first every changed factory is marked
    /// (each reader copies the filter's value at its next read, under the same
    /// lock), then, still under the lock, each changed factory notifies its
    /// readers and the curve and surface change flags are cleared. When a
    /// reader holds the lock at that moment the sync is skipped, the changes
    /// stay marked and the next sync hands them over: false then.
    /// Notifications never wait for a provider's lock: one that another thread
    /// holds is owed and raised by the next sync.
    /// Thread: audio. Real-time safe: yes (never waits, copies nothing).
    bool SyncOutputs();

    /// Writes the state; true when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads a state. Missing items take their fallbacks ("Default" as program
    /// name, defaults for the parameters, the global settings while the flags
    /// are set, defaults for the editor's and the model's parts); an item that
    /// is present but unreadable makes the whole read fail and leaves the
    /// instance exactly as it was: false then.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // What the host adapter, the preset banks and the editor side reach.

    DSP::IFilter& GetFilter() { return *m_Filter; }
    const DSP::IFilter& GetFilter() const { return *m_Filter; }
    /// Null when the instance has no editor.
    IPluginGUI* GetEditor() { return m_Editor.get(); }
    DSP::CFilterBypassManager& GetBypassManager() { return m_BypassManager; }
    /// "Bypass", then the filter's input parameters.
    CParamInfos& GetInputParamsInfo() { return m_InputParamsInfo; }
    const CConstParamInfos& GetOutputParamsInfo() const { return m_OutputParamsInfo; }
    CMIDIController& GetMIDIController() { return m_MIDIController; }
    const IPluginGUIConnections& GetGUIConnections() const { return m_Connections; }
    /// Null until ConnectParams.
    IInputParams* GetInputParams() const { return m_Connections.inputParams; }
    /// The factory bank file as loaded at construction (empty when it did not).
    const Serialization::CXmlDataObject& GetFactoryBank() const { return m_FactoryBank; }
    Containers::IVector<IPreset>& GetPresets() { return *m_Presets; }
    Serialization::IHistoryManager& GetHistoryManager() { return m_History; }
    const char* GetProgramName() const { return m_ProgramName.GetString(); }
    void SetProgramName(const char* name) { m_ProgramName = name; }

private:
    using CBypassInfo =
        CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo, CParamInfos>;
    class CPendingState;

    static CBypassInfo MakeBypassInfo();
    /// What GetOutputDataSync returns, for the core's own use on any thread.
    DSP::IOutputDataSync* GetActiveOutputDataSync();
    CAudioPluginDefaultSettings& GetDefaultSettings() const;

    void OnInputCCSettingsChanged();
    void OnOutputCCSettingsChanged();
    void OnOutputAutomationSettingsChanged();
    void OnOutputRefreshRateChanged();

    std::unique_ptr<DSP::IFilter> m_Filter;
    std::unique_ptr<IPluginGUI> m_Editor;
    DSP::CFilterBypassManager m_BypassManager;
    CBypassInfo m_BypassInfo;
    Containers::TVectorMux<DataModel::Objects::IConstParamInfo, CParamInfos> m_InputParamsInfo;
    const CConstParamInfos& m_OutputParamsInfo;
    CGUIConnections m_Connections;
    std::unique_ptr<IAudioPluginModel> m_Model;
    std::unique_ptr<DataModel::Objects::CProductInfo> m_ProductInfo;
    CMIDIController m_MIDIController;
    Core::TValue<bool> m_MIDIInputDefault{true};
    Core::TValue<bool> m_MIDIOutputDefault{true};
    Core::TValue<bool> m_AutomationOutputDefault{true};
    Serialization::CXmlDataObject m_FactoryBank;
    Core::CCharString m_ProgramName;
    Serialization::CIncrementalHistoryManager m_History;
    IStaticSettings* m_Config;
    System::CCriticalSection m_OutputLock;
    COutputCurves m_OutputCurves;
    COutputStrings m_OutputStrings;
    COutputSurfaces m_OutputSurfaces;
    /// One per output string, set while its new text waits for notification.
    /// Touched by SyncOutputs only.
    std::vector<char> m_StringChanged;
    Core::TCommand<CAudioPluginInternalsBase> m_InputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_OutputCCSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_OutputAutomationSettingsListener;
    Core::TCommand<CAudioPluginInternalsBase> m_OutputRefreshRateListener;
    DSP::COutputDataSync m_OutputDataSync;
    std::unique_ptr<Containers::IVector<IPreset>> m_Presets;
    System::CThreadRole m_AudioThread;
};

} // namespace Orvex::Audio::Plugin
