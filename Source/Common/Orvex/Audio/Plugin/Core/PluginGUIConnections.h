#pragma once

#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Serialization/HistoryManager.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectFactory.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Audio::Plugin {

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPreset;

/// The host-side parameter objects of a plug-in instance: input parameter 0 is
/// "Bypass", input parameter i + 1 the filter's parameter i.
using IInputParams = Containers::IVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using IOutputParams =
    Containers::IVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
/// The thread-crossing output factories of a filter, as readers see them.
using IOutputCurves = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>;
using IOutputStrings =
    Containers::IVector<DataModel::TIConstCaptureObjectFactory<const char*, DataModel::Objects::IConstStringInfo>>;
using IOutputSurfaces = Containers::IVector<
    DataModel::TIConstCaptureObjectFactory<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>>;

/// Everything of one plug-in instance that the editor object and the plug-in
/// model reach: descriptions, parameters, outputs, state, undo, MIDI and
/// automation settings, the process-wide settings and files, the preset bank.
/// Every getter returns null until the plug-in core has connected its
/// parameters; the plug-in model is null when the instance has none.
/// Thread: any (the pointers never change once filled); what they point to
/// keeps its own rules. Real-time safe: yes.
/// Ownership: everything stays the plug-in core's (or the process's).
class IPluginGUIConnections
{
public:
    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    virtual IInputParams* GetInputParams() const = 0;
    virtual IOutputParams* GetOutputParams() const = 0;
    virtual IOutputCurves* GetOutputCurves() const = 0;
    virtual IOutputStrings* GetOutputStrings() const = 0;
    virtual IOutputSurfaces* GetOutputSurfaces() const = 0;
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    /// The whole state of the instance, for preset files and undo steps. A
    /// read it refuses (false) has changed nothing, so callers keep no copy
    /// to roll back to.
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    /// True: the instance follows the global MIDI input settings.
    virtual Core::TIValue<bool>* GetMIDIInputDefault() const = 0;
    virtual Core::TIValue<bool>* GetMIDIOutputDefault() const = 0;
    virtual Core::TIValue<bool>* GetAutomationOutputDefault() const = 0;
    virtual Containers::IVector<IPreset>* GetPresets() const = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
    virtual ~IPluginGUIConnections() = default;
};

/// The connections as plain pointers, filled by the plug-in core.
/// Thread: filled once before anybody reads them; then any. Real-time safe: yes.
/// Ownership: borrowed pointers only.
class CGUIConnections : public virtual IPluginGUIConnections
{
public:
    CGUIConnections() = default;
    /// A copy of what `other` returns now.
    explicit CGUIConnections(const IPluginGUIConnections& other)
        : productInfo(other.GetProductInfo()), processInfo(other.GetProcessInfo()),
          inputParams(other.GetInputParams()), outputParams(other.GetOutputParams()),
          outputCurves(other.GetOutputCurves()), outputStrings(other.GetOutputStrings()),
          outputSurfaces(other.GetOutputSurfaces()), pluginModel(other.GetPluginModel()),
          pluginState(other.GetPluginState()), historyManager(other.GetHistoryManager()),
          midiController(other.GetMIDIController()), defaultSettings(other.GetDefaultSettings()),
          midiInputDefault(other.GetMIDIInputDefault()), midiOutputDefault(other.GetMIDIOutputDefault()),
          automationOutputDefault(other.GetAutomationOutputDefault()), presets(other.GetPresets()),
          dataPath(other.GetDataPath())
    {
    }

    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return productInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return processInfo; }
    IInputParams* GetInputParams() const override { return inputParams; }
    IOutputParams* GetOutputParams() const override { return outputParams; }
    IOutputCurves* GetOutputCurves() const override { return outputCurves; }
    IOutputStrings* GetOutputStrings() const override { return outputStrings; }
    IOutputSurfaces* GetOutputSurfaces() const override { return outputSurfaces; }
    IAudioPluginModel* GetPluginModel() const override { return pluginModel; }
    Serialization::ISerializable* GetPluginState() const override { return pluginState; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return historyManager; }
    IMIDIController* GetMIDIController() const override { return midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return defaultSettings; }
    Core::TIValue<bool>* GetMIDIInputDefault() const override { return midiInputDefault; }
    Core::TIValue<bool>* GetMIDIOutputDefault() const override { return midiOutputDefault; }
    Core::TIValue<bool>* GetAutomationOutputDefault() const override { return automationOutputDefault; }
    Containers::IVector<IPreset>* GetPresets() const override { return presets; }
    const IAudioPluginDataPath* GetDataPath() const override { return dataPath; }

    const DataModel::Objects::IConstProductInfo* productInfo = nullptr;
    const DSP::IProcessInfo* processInfo = nullptr;
    IInputParams* inputParams = nullptr;
    IOutputParams* outputParams = nullptr;
    IOutputCurves* outputCurves = nullptr;
    IOutputStrings* outputStrings = nullptr;
    IOutputSurfaces* outputSurfaces = nullptr;
    IAudioPluginModel* pluginModel = nullptr;
    Serialization::ISerializable* pluginState = nullptr;
    Serialization::IHistoryManager* historyManager = nullptr;
    IMIDIController* midiController = nullptr;
    IAudioPluginDefaultSettings* defaultSettings = nullptr;
    Core::TIValue<bool>* midiInputDefault = nullptr;
    Core::TIValue<bool>* midiOutputDefault = nullptr;
    Core::TIValue<bool>* automationOutputDefault = nullptr;
    Containers::IVector<IPreset>* presets = nullptr;
    const IAudioPluginDataPath* dataPath = nullptr;
};

} // namespace Orvex::Audio::Plugin
