/*
 * Publishes a plug-in's parameters, curves, strings and surfaces as model objects, and its basic
 * facts as text defines. One template, PublishList, serves all five lists; a small constant per
 * list tells it the identifier prefix, the usage query and the model's registration method. For
 * each used element it creates a timer proxy, hands it to the model, runs a callback and adds the
 * pause switch if that is used. ExposePluginObjects runs the lists in order, attaches listeners to
 * inputs only and ends with the MIDI objects.
 */
#include "Orvex/Audio/Plugin/Model/PluginObjectsExposure.h"

#include "Orvex/Audio/Plugin/Model/ExposureSupport.h"
#include "Orvex/Audio/Plugin/Model/MIDIObjectsExposure.h"
#include "Orvex/DataModel/ConstCaptureObjectTimerProxy.h"
#include "Orvex/DataModel/ModelObjectWrappers.h"
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <string>

namespace Orvex::SkinEngine {

using namespace PluginExposure;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;

namespace {

// Compared with an input's type in ExposePluginObjects, where it keeps the second listener away.
constexpr int TriggerKind = 3;

/// Publishes "<id>.paused" over `proxy`: on/off, named by the whole identifier.
template <class TPausedParam, class TProxy>
void AddPauseSwitch(CSkinModel& model, TProxy& proxy, const std::string& switchId, std::uint32_t usage)
{
    // The switch stores no state of its own: it reads and sets the paused flag of the proxy, which
    // must therefore live as long as the wrapper.
    auto* wrapper =
        new TPausedParam(&proxy, &TProxy::IsPaused, &TProxy::SetPaused, nullptr, nullptr, nullptr, nullptr, nullptr);
    CParamInfo info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false);
    info.SetName(switchId.c_str());
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    // Replaces the type 2 given to the constructor; together with the range 0 to 1 this makes the
    // parameter a two-state switch.
    info.SetType(0);
    wrapper->GetInfo().Copy(info);
    model.AddParam(switchId.c_str(), static_cast<ParamWrapper*>(wrapper), usage, true);
}

/// One list of the plug-in: a proxy of class TProxy per element the model
/// uses, registered as TRegistered, with its pause switch TPausedParam.
template <class TProxy, class TRegistered, class TPausedParam>
struct SPublishedList
{
    const char* prefix;
    CUsageQuery query;
    // The type TRegistered selects the right overload, as AddParam exists for writable and for
    // read-only proxies.
    bool (CSkinModel::*add)(const char*, TRegistered*, std::uint32_t, bool);
};

/// Publishes every used element of `list`; `onProxy` (proxy, index) runs for
/// each proxy created, after its registration.
template <class TProxy, class TRegistered, class TPausedParam, class TList, class OnProxy>
void PublishList(CSkinModel& model, const ISkinModelExposure* usage, TList& list,
                 const SPublishedList<TProxy, TRegistered, TPausedParam>& kind, OnProxy onProxy)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        // Index 2 of the curves gives "dsp.output_curve2" and the switch
        // "dsp.output_curve2.paused".
        const std::string id = IndexedId(kind.prefix, i);
        const std::string switchId = id + ".paused";
        const std::uint32_t idUsage = UsageOf(usage, kind.query, id);
        // The switch is a parameter whatever the list holds, so it is looked up as one even for
        // curves, strings and surfaces.
        const std::uint32_t switchUsage = UsageOf(usage, &ISkinModelExposure::GetParamUsage, switchId);
        if (idUsage == 0 && switchUsage == 0)
            continue;
        auto* proxy = new TProxy(list.Get(i), model.GetTimerProvider());
        // The proxy is the model's in every case, also when only its switch
        // is used.
        if (idUsage != 0)
            (model.*kind.add)(id.c_str(), static_cast<TRegistered*>(proxy), idUsage, true);
        else
            GiveToModel(model, proxy);
        // Also runs when only the pause switch is used, so such an input still gets its listeners.
        onProxy(*proxy);
        if (switchUsage != 0)
            AddPauseSwitch<TPausedParam>(model, *proxy, switchId, switchUsage);
    }
}

constexpr SPublishedList<CCaptureParamTimerProxy, ParamTimerProxy, DataModel::CParamTimerProxyPausedParam>
    InputParams{"dsp.input", &ISkinModelExposure::GetParamUsage, &CSkinModel::AddParam};
constexpr SPublishedList<CConstCaptureParamTimerProxy, ConstParamTimerProxy,
                         DataModel::CConstParamTimerProxyPausedParam>
    OutputParams{"dsp.output", &ISkinModelExposure::GetParamUsage, &CSkinModel::AddParam};
constexpr SPublishedList<DataModel::CConstCurveTimerProxy, ConstCurveTimerProxy,
                         DataModel::CCurveTimerProxyPausedParam>
    OutputCurves{"dsp.output_curve", &ISkinModelExposure::GetCurveUsage, &CSkinModel::AddCurve};
// Strings are looked up with the general GetUsage, unlike the other lists, which have a query for
// their kind.
constexpr SPublishedList<DataModel::CConstStringTimerProxy, ConstStringTimerProxy,
                         DataModel::CStringTimerProxyPausedParam>
    OutputStrings{"dsp.output_string", &ISkinModelExposure::GetUsage, &CSkinModel::AddString};
constexpr SPublishedList<DataModel::CConstSurfaceTimerProxy, ConstSurfaceTimerProxy,
                         DataModel::CSurfaceTimerProxyPausedParam>
    OutputSurfaces{"dsp.output_surface", &ISkinModelExposure::GetSurfaceUsage, &CSkinModel::AddSurface};

// The parameter is generic because each output list passes a different proxy class.
const auto NoMore = [](auto&) {};

} // namespace

void AddPluginDefines(const Audio::Plugin::IPluginGUIConnections& connections, Containers::INamedAttributes& defines)
{
    // Each source is tested separately, so a missing one does not hold back the defines that come
    // from the others.
    if (const Audio::DSP::IProcessInfo* process = connections.GetProcessInfo())
    {
        defines.SetValue("PLUGIN_AUDIO_INPUTS_COUNT", std::to_string(process->GetInputsInfo().GetCount()).c_str());
        defines.SetValue("PLUGIN_AUDIO_OUTPUTS_COUNT", std::to_string(process->GetOutputsInfo().GetCount()).c_str());
    }
    if (const DataModel::Objects::IConstProductInfo* product = connections.GetProductInfo())
        defines.SetValue("PLUGIN_NAME", product->GetName());
    if (const Audio::Plugin::IInputParams* inputs = connections.GetInputParams())
        defines.SetValue("PLUGIN_INPUT_PARAMS_COUNT", std::to_string(inputs->GetCount()).c_str());
    if (const Audio::Plugin::IOutputParams* outputs = connections.GetOutputParams())
        defines.SetValue("PLUGIN_OUTPUT_PARAMS_COUNT", std::to_string(outputs->GetCount()).c_str());
}

void ExposePluginObjects(const Audio::Plugin::IPluginGUIConnections& connections, CSkinModel& model,
                         const ISkinModelExposure* usage, Core::ICommand* first, Core::ICommand* second,
                         Core::ICommand* third, Core::ICommand* fourth)
{
    // The callback captures the listeners by reference, which is fine because PublishList calls it
    // before returning and does not store it.
    if (Audio::Plugin::IInputParams* inputs = connections.GetInputParams())
        PublishList(model, usage, *inputs, InputParams, [&](CCaptureParamTimerProxy& proxy) {
            ListenForModelLife(model, proxy.GetValueChangedEventProvider(), first);
            // An input of type 3 reports its changes to `first` alone; one of type 0, 1 or 2
            // reports to both.
            if (proxy.GetConstInfo().GetType() != TriggerKind)
                ListenForModelLife(model, proxy.GetValueChangedEventProvider(), second);
        });

    Audio::Plugin::IOutputParams* outputs = connections.GetOutputParams();
    // This return also skips the curves, strings, surfaces and MIDI objects below. Anything that
    // must appear without output parameters has to be published above it.
    if (outputs == nullptr)
        return;
    PublishList(model, usage, *outputs, OutputParams, NoMore);
    if (Audio::Plugin::IOutputCurves* curves = connections.GetOutputCurves())
        PublishList(model, usage, *curves, OutputCurves, NoMore);
    if (Audio::Plugin::IOutputStrings* strings = connections.GetOutputStrings())
        PublishList(model, usage, *strings, OutputStrings, NoMore);
    if (Audio::Plugin::IOutputSurfaces* surfaces = connections.GetOutputSurfaces())
        PublishList(model, usage, *surfaces, OutputSurfaces, NoMore);

    // The only place where `third` and `fourth` are used: they go on to the MIDI input and output
    // settings respectively.
    ExposeMIDIObjects(connections, model, usage, first, second, third, fourth);
}

} // namespace Orvex::SkinEngine
