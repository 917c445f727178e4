/*
 * Turns a plug-in's MIDI controller state into parameters of a skin model. ExposeMIDIObjects
 * publishes the last received message first, then the input and output mappings, each list paired
 * by index with the plug-in's parameter list, which supplies names and ranges. For a setting, data
 * runs from the setting through a wrapper that calls its getter and setter, then through a timer
 * proxy that the model registers and the listeners watch. The last message has its proxy at the
 * bottom instead, with read-only wrappers on top. Usage masks decide which parameters are built,
 * and what is built is handed to the model.
 */
#include "Orvex/Audio/Plugin/Model/MIDIObjectsExposure.h"

#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"
#include "Orvex/Audio/Plugin/Core/MIDIController.h"
#include "Orvex/Audio/Plugin/Model/ExposureSupport.h"
#include "Orvex/Audio/Plugin/Model/MIDIWrappers.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/ModelObjectWrappers.h"
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

#include <algorithm>
#include <string>

namespace Orvex::SkinEngine {

using namespace PluginExposure;
using Audio::Plugin::IMIDICCSetting;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// The numbers themselves matter: they go unchanged into SetType and into the first argument of
// CParamInfo, so the values must not be renumbered or reordered.
enum EKind
{
    OnOff = 0,
    Integer = 1,
    Continuous = 2
};

/// A description as the MIDI objects start theirs: continuous, 0 to 0, no
/// texts, its own default converter.
CParamInfo BlankInfo()
{
    return CParamInfo(Continuous, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false);
}

/// An integer description over [min, max] that shows plain whole numbers.
CParamInfo IntegerInfo(const std::string& name, float min, float max, float defaultValue)
{
    CParamInfo info = BlankInfo();
    info.SetName(name.c_str());
    info.SetType(Integer);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(defaultValue);
    // The format prints no decimals, so 65.0 appears as "65". This replaces the default converter
    // that BlankInfo starts with.
    info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
    return info;
}

/// The limits of a mapping move over exactly the range of the parameter they
/// limit.
CParamInfo LimitInfo(const IConstParamInfo& param, const std::string& name)
{
    // Only the name is replaced after the copy, so the lower and the upper limit both also start
    // with the default of the parameter itself.
    CParamInfo info(param);
    info.SetName(name.c_str());
    return info;
}

CParamInfo EnabledInfo(const std::string& name)
{
    CParamInfo info = BlankInfo();
    info.SetName(name.c_str());
    info.SetType(OnOff);
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    info.SetDefault(0.0f);
    // The two texts stand for the two ends of the range set above: 0 shows "Off" and 1 shows "On".
    info.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), true);
    return info;
}

/// The listeners of one direction's setting objects.
struct SListeners
{
    // A null entry is allowed in each place, since ListenForModelLife skips it. The direction
    // entry is what differs between the calls for input and output settings.
    Core::ICommand* first;
    Core::ICommand* second;
    Core::ICommand* direction;
};

/// Publishes `wrapper` (already described) behind a timer proxy under `id`.
/// Ownership: the wrapper becomes the model's.
void PublishSettingObject(CSkinModel& model, const std::string& id, std::uint32_t usage, ParamWrapper* wrapper,
                          const SListeners& listeners)
{
    // The proxy made next works on the wrapper by reference, so the wrapper must stay alive as
    // long as the proxy does. Giving it to the model ties both to the same owner.
    GiveToModel(model, wrapper);
    auto* proxy = new DataModel::Objects::CCaptureParamTimerProxy(*wrapper, model.GetTimerProvider());
    // AddParam has several overloads, and the cast selects the one for a writable timer proxy.
    model.AddParam(id.c_str(), static_cast<ParamTimerProxy*>(proxy), usage, true);
    for (Core::ICommand* listener : {listeners.first, listeners.second, listeners.direction})
        ListenForModelLife(model, proxy->GetValueChangedEventProvider(), listener);
}

/// Publishes the five objects of each setting that has a parameter. A skin
/// names few of them (the factory skins none): a list none of whose
/// identifiers is used is passed over at once, and otherwise each object's
/// usage is asked first, so that an unused one costs neither a wrapper nor a
/// description.
void PublishSettings(CSkinModel& model, const ISkinModelExposure* usage, const char* prefix,
                     Containers::IVector<IMIDICCSetting>& settings,
                     const Containers::IConstVector<IConstParamInfo>& params, const SListeners& listeners)
{
    if (usage != nullptr && !usage->MayUseIdsStartingWith(prefix))
        return;
    // Both lists are read at the same index below, so the shorter one sets the limit. With 5
    // settings and 3 parameters, only indices 0 to 2 are published.
    const int count = std::min(settings.GetCount(), params.GetCount());
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.Get(i);
        const IConstParamInfo& param = params.Get(i);
        // Building a std::string from a null pointer is undefined, so a parameter without a name
        // counts as empty. A parameter called "Gain" gives "Gain Channel", a nameless one "
        // Channel".
        const auto name = [&param](const char* suffix) {
            return std::string(param.GetName() != nullptr ? param.GetName() : "") + suffix;
        };
        // Four of the five wrappers share this event, so a change to the channel, number, minimum
        // or maximum reaches them all through one source.
        Core::IEventProvider* changed = &setting.GetSettingChangedEventProvider();
        // Takes two factories instead of finished objects, so that nothing is allocated before the
        // mask is known. The identifier is prefix, index and suffix: "midi.input", 2 and ".cc"
        // give "midi.input2.cc".
        const auto publish = [&](const char* suffix, const auto& makeWrapper, const auto& makeInfo) {
            const std::string id = IndexedId(prefix, i, suffix);
            const std::uint32_t mask = UsageOf(usage, &ISkinModelExposure::GetParamUsage, id);
            if (mask == 0)
                return;
            auto* wrapper = makeWrapper();
            // The description has to be in place before PublishSettingObject, which builds the
            // proxy over the wrapper and registers it.
            wrapper->GetInfo().Copy(makeInfo());
            PublishSettingObject(model, id, mask, wrapper, listeners);
        };
        publish(
            ".channel",
            [&] {
                return new CMIDISettingIntParam(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                                                nullptr, nullptr, changed, nullptr, nullptr);
            },
            [&] { return IntegerInfo(name(" Channel"), 0.0f, 16.0f, 0.0f); });
        publish(
            ".cc",
            [&] {
                return new CMIDISettingIntParam(&setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                                nullptr, nullptr, changed, nullptr, nullptr);
            },
            [&] { return IntegerInfo(name(" CC"), 0.0f, 127.0f, 65.0f); });
        publish(
            ".min",
            [&] {
                return new CMIDISettingFloatParam(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                                  nullptr, nullptr, changed, nullptr, nullptr);
            },
            [&] { return LimitInfo(param, name(" min")); });
        publish(
            ".max",
            [&] {
                return new CMIDISettingFloatParam(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                                  nullptr, nullptr, changed, nullptr, nullptr);
            },
            [&] { return LimitInfo(param, name(" max")); });
        // Enabling is reached through the setting's enable interface and has a change event of its
        // own, so the shared `changed` event is not used here.
        publish(
            ".enabled",
            [&] {
                return new DataModel::CEnableParam(&setting, &Core::IConstEnable::IsEnabled,
                                                   &Core::IEnable::SetEnabled, nullptr, nullptr,
                                                   &setting.GetEnableChangedEventProvider(), nullptr, nullptr);
            },
            [&] { return EnabledInfo(name(" Enabled")); });
    }
}

/// "midi.last_message" and its two parameters.
void PublishLastMessage(CSkinModel& model, const ISkinModelExposure* usage,
                        Audio::Plugin::IMIDIController& controller)
{
    // Created whatever the usage record says, because the dictionary entry below is added in every
    // case. Both parameters read from this proxy, not from the controller's message directly.
    auto* proxy =
        new Audio::Plugin::CConstMIDICCMessageTimerProxy(controller.GetLastMIDIMessage(), model.GetTimerProvider());
    GiveToModel(model, proxy);
    // The named entry lets the MODEL element's refresh times reach the proxy.
    auto* entry = new Runtime::CDynamicObject;
    // The model already owns the proxy through GiveToModel, so the entry may only borrow it. A
    // second owner would destroy it twice.
    entry->AddInterface(
        new Core::TOwnership<Core::IRefreshTime>(proxy, Core::TOwnership<Core::IRefreshTime>::Borrowed),
        DataModel::TInterfaceId<Core::IRefreshTime>::Value);
    model.GetObjectsDictionary().Add("midi.last_message", entry, true);

    const auto publish = [&](const char* id, int (Audio::Plugin::IConstMIDICCMessage::*getter)() const,
                             const CParamInfo& info) {
        const std::uint32_t mask = UsageOf(usage, &ISkinModelExposure::GetParamUsage, id);
        if (mask == 0)
            return;
        // No timer proxy is put around this wrapper, unlike the settings, because the object it
        // reads is already one. The wrapper also takes its change event from that proxy.
        auto* wrapper = new CMIDIMessageIntParam(proxy, getter, &proxy->GetChangedEventProvider(), nullptr, nullptr);
        wrapper->GetInfo().Copy(info);
        model.AddParam(id, static_cast<ConstParamWrapper*>(wrapper), mask, true);
    };
    // The range starts at 1 here, while the channel of a setting starts at 0.
    publish("midi.last_message.channel", &Audio::Plugin::IConstMIDICCMessage::GetChannel,
            IntegerInfo("Channel", 1.0f, 16.0f, 1.0f));
    publish("midi.last_message.cc", &Audio::Plugin::IConstMIDICCMessage::GetNumber,
            IntegerInfo("CC", 0.0f, 127.0f, 0.0f));
}

/// The descriptions of a parameter list.
template <class TList>
class CInfosOf : public virtual Containers::IConstVector<IConstParamInfo>
{
public:
    // Keeps a reference and copies nothing, so the list must outlive this view. ExposeMIDIObjects
    // passes it as a temporary, which is enough because PublishSettings reads it only during the
    // call.
    explicit CInfosOf(TList& list) : m_List(list) {}
    int GetCount() const override { return m_List.GetCount(); }
    const IConstParamInfo& Get(int index) const override { return m_List.Get(index).GetConstInfo(); }

private:
    TList& m_List;
};

} // namespace

void ExposeMIDIObjects(const Audio::Plugin::IPluginGUIConnections& connections, CSkinModel& model,
                       const ISkinModelExposure* usage, Core::ICommand* first, Core::ICommand* second,
                       Core::ICommand* third, Core::ICommand* fourth)
{
    Audio::Plugin::IMIDIController* controller = connections.GetMIDIController();
    if (controller == nullptr)
        return;
    // Comes before the parameter lists are asked for, so the last message is published even when
    // the connections give neither list.
    PublishLastMessage(model, usage, *controller);
    if (Audio::Plugin::IInputParams* inputs = connections.GetInputParams())
        PublishSettings(model, usage, "midi.input", controller->GetMIDIInputSettings(), CInfosOf(*inputs),
                        {first, second, third});
    if (Audio::Plugin::IOutputParams* outputs = connections.GetOutputParams())
        PublishSettings(model, usage, "midi.output", controller->GetMIDIOutputSettings(), CInfosOf(*outputs),
                        {first, second, fourth});
}

} // namespace Orvex::SkinEngine
