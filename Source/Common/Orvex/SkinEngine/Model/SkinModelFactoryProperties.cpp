/*
 * Sets a skin element's switches and refresh time from its attributes and offers them, with
 * history, link, collection and model state, as parameters. For an element's property, the full
 * name is built as identifier, dot and suffix, and the exposure is asked for its usage. Usage 0
 * ends the call with true before a wrapper is created, since a property nobody uses is no failure.
 * Otherwise a wrapper around the object's own getter, and setter where there is one, goes to
 * `AddPropertyParam` with an info holding range, default and texts.
 */
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/SkinEngine/Model/PropertyParamInfo.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"

#include <climits>
#include <string>

namespace Orvex::SkinEngine {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// A writable parameter on TObject. TGetterClass differs from TObject where the getter is declared
// in a separate const interface, as with `IConstEnable` and `IEnable`.
template <class TObject, class T, class TGetterClass = TObject>
using TPropertyParam = DataModel::TCaptureValueWrapper<TObject, IConstParamInfo, CParamInfo, T, T, TGetterClass>;
template <class TObject, class T>
using TConstPropertyParam = DataModel::TConstCaptureValueWrapper<TObject, IConstParamInfo, CParamInfo, T>;

// Given `texts` mark the property as enumerated; null leaves it with the default texts, as for
// times and counts.
CParamInfo MakeModelPropertyInfo(const char* name, int type, float min, float max, float defaultValue,
                                 const char* unit, const char* texts)
{
    return MakePropertyInfo(name, type, min, max, defaultValue, unit,
                            texts != nullptr ? EPropertyTexts::Enumerated : EPropertyTexts::Default, texts);
}

// A bool as a property of range 0 to 1: false gives the default 0, true gives 1. Callers list the
// text of the off state first, as in "disabled;enabled".
CParamInfo MakeOnOffInfo(const char* name, const char* texts, bool value)
{
    return MakeModelPropertyInfo(name, 0, 0.0f, 1.0f, value ? 1.0f : 0.0f, nullptr, texts);
}

} // namespace

// Gives false both for an element without an identifier and for a name with usage 0, so callers
// treat the two alike. An identifier "knob" with the suffix "paused" gives "knob.paused". `name`
// is already overwritten when the usage turns out to be 0, so it means something only after true.
bool CSkinModelFactory::GetPropertyName(const CAttributes& attributes, const char* suffix, Core::CCharString& name,
                                        std::uint32_t& usage) const
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
        return false;
    name = id;
    name.Append(".");
    name.Append(suffix);
    usage = GetExposure().GetParamUsage(name.GetString());
    return usage != 0;
}

// The attribute is applied first, whether or not the property is exposed; only the parameter
// depends on the usage. The prefixed name serves both as the attribute to read and as the suffix
// of the parameter.
bool CSkinModelFactory::ExposeEnable(Core::IEnable& object, const CAttributes& attributes, const char* prefix)
{
    const std::string attribute = PrefixedName(prefix, "enabled");
    // Only "false" disables; other text enables, and the state the object had before is
    // overwritten either way.
    object.SetEnabled(!Containers::IsAttributeEqual(attributes, attribute.c_str(), "false"));
    Core::CCharString name;
    std::uint32_t usage = 0;
    if (!GetPropertyName(attributes, attribute.c_str(), name, usage))
        return true;
    using CParam = TPropertyParam<Core::IEnable, bool, Core::IConstEnable>;
    auto* param = new CParam(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
                             &object.GetEnableChangedEventProvider(), nullptr, nullptr);
    // The default is read back after `SetEnabled`, so an element with "false" gets the default 0.
    return AddPropertyParam(name.GetString(), usage, param,
                            MakeOnOffInfo(name.GetString(), "disabled;enabled", object.IsEnabled()));
}

// Works as `ExposeEnable` does, with the test turned round: reverse is set only by "true", so
// other text leaves the object running normally.
bool CSkinModelFactory::ExposeReverse(DataModel::IReverse& object, const CAttributes& attributes, const char* prefix)
{
    const std::string attribute = PrefixedName(prefix, "reverse");
    object.SetReverse(Containers::IsAttributeEqual(attributes, attribute.c_str(), "true"));
    Core::CCharString name;
    std::uint32_t usage = 0;
    if (!GetPropertyName(attributes, attribute.c_str(), name, usage))
        return true;
    using CParam = TPropertyParam<DataModel::IReverse, bool>;
    auto* param = new CParam(&object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse, nullptr,
                             nullptr, &object.GetReverseChangedEventProvider(), nullptr, nullptr);
    return AddPropertyParam(name.GetString(), usage, param,
                            MakeOnOffInfo(name.GetString(), "normal;reverse", object.IsReverse()));
}

// A null `attribute` stands for "refresh_time_ms". The chosen name is also the suffix of the
// parameter, so elements with differently named times get differently named parameters.
bool CSkinModelFactory::ExposeRefreshTime(Core::IRefreshTime& object, const CAttributes& attributes,
                                          const char* attribute)
{
    if (attribute == nullptr)
        attribute = "refresh_time_ms";
    const int before = object.GetRefreshTime();
    // The present time is the fallback, so an element that doesn't give the attribute keeps the
    // time its object already has.
    object.SetRefreshTime(Containers::GetIntAttribute(attributes, attribute, before));
    Core::CCharString name;
    std::uint32_t usage = 0;
    if (!GetPropertyName(attributes, attribute, name, usage))
        return true;
    using CParam = TPropertyParam<Core::IRefreshTime, int>;
    // Unlike the enabled and reverse parameters, this one is handed no change event of the object.
    auto* param = new CParam(&object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                             nullptr, nullptr, nullptr, nullptr, nullptr);
    return AddPropertyParam(
        name.GetString(), usage, param,
        MakeModelPropertyInfo(name.GetString(), 1, 0.0f, 1000000.0f, static_cast<float>(before), "ms", nullptr));
}

// Reads no "paused" attribute: the history keeps its state, and that state becomes the default of
// the parameter.
template <class THistory>
bool CSkinModelFactory::AddPausedParam(const CAttributes& attributes, THistory& history)
{
    Core::CCharString name;
    std::uint32_t usage = 0;
    if (!GetPropertyName(attributes, "paused", name, usage))
        return true;
    using CParam = TPropertyParam<THistory, bool>;
    auto* param =
        new CParam(&history, &THistory::IsPaused, &THistory::SetPaused, nullptr, nullptr, nullptr, nullptr, nullptr);
    return AddPropertyParam(name.GetString(), usage, param,
                            MakeOnOffInfo(name.GetString(), "running;paused", history.IsPaused()));
}

// The template's body is in this source file, so other source files can link only against the
// types instantiated here; a further history type needs a line of its own.
template bool CSkinModelFactory::AddPausedParam(const CAttributes&, DataModel::Objects::CCurveFromParamOverTime&);
template bool CSkinModelFactory::AddPausedParam(const CAttributes&,
                                                DataModel::Objects::CCaptureSurfaceFromCurveOverTime&);

// Exposes the diff mode of a link as it stands, without setting it; false is "normal" and true is
// "diff".
template <class TLink>
bool CSkinModelFactory::AddModeParam(const CAttributes& attributes, TLink& link)
{
    Core::CCharString name;
    std::uint32_t usage = 0;
    if (!GetPropertyName(attributes, "mode", name, usage))
        return true;
    using CParam = TPropertyParam<TLink, bool>;
    auto* param =
        new CParam(&link, &TLink::GetDiffMode, &TLink::SetDiffMode, nullptr, nullptr, nullptr, nullptr, nullptr);
    return AddPropertyParam(name.GetString(), usage, param,
                            MakeOnOffInfo(name.GetString(), "normal;diff", link.GetDiffMode()));
}

// As with the paused parameter, each link type used from another source file has to be
// instantiated here.
template bool CSkinModelFactory::AddModeParam(const CAttributes&, DataModel::Objects::CCaptureParamLink&);
template bool CSkinModelFactory::AddModeParam(const CAttributes&, DataModel::Objects::CCaptureParamConnection&);

// `id` must not be null, since it goes straight into a string. `min`, `max` and `count` only
// describe the parameter; the collection is not resized here, but later writes to the parameter
// reach its `SetCount`.
bool CSkinModelFactory::AddCountParam(const char* id, CSkinCollection& collection, int min, int max, int count)
{
    const std::string name = std::string(id) + ".count";
    const std::uint32_t usage = GetExposure().GetParamUsage(name.c_str());
    if (usage == 0)
        return true;
    using CParam = TPropertyParam<Containers::ICount, int, Containers::IConstCount>;
    // The collection's change provider is passed along, as its count can also change without this
    // parameter.
    auto* param = new CParam(&collection, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr,
                             nullptr, &collection.GetChangeProvider(), nullptr, nullptr);
    return AddPropertyParam(name.c_str(), usage, param,
                            MakeModelPropertyInfo(name.c_str(), 1, static_cast<float>(min), static_cast<float>(max),
                                                  static_cast<float>(count), nullptr, nullptr));
}

// The count of this collection can only be read: the const wrapper takes a getter and no setter.
// The default is the count at the time of this call.
bool CSkinModelFactory::AddCountParam(const char* id, CForEachSkinCollection& collection)
{
    const std::string name = std::string(id) + ".count";
    const std::uint32_t usage = GetExposure().GetParamUsage(name.c_str());
    if (usage == 0)
        return true;
    using CParam = TConstPropertyParam<Containers::IConstCount, int>;
    auto* param = new CParam(&collection, &Containers::IConstCount::GetCount, &collection.GetChangeProvider(),
                             nullptr, nullptr);
    return AddPropertyParam(name.c_str(), usage, param,
                            MakeModelPropertyInfo(name.c_str(), 1, 0.0f, 2147483648.0f,
                                                  static_cast<float>(collection.GetCount()), nullptr, nullptr));
}

// The name is fixed and the exposure is not asked, so this parameter is added whatever the skin
// exposes. `m_Model` has to be set before the call, as its event provider is fetched here.
bool CSkinModelFactory::AddAliveParam()
{
    using CParam = TConstPropertyParam<Core::IConstEnable, bool>;
    auto* param = new CParam(m_Model, &Core::IConstEnable::IsEnabled, &m_Model->GetEnableChangedEventProvider(),
                             nullptr, nullptr);
    // The default is "asleep", whatever state the model is in now.
    return AddPropertyParam("alive", 7, param, MakeOnOffInfo("alive", "asleep;alive", false));
}

} // namespace Orvex::SkinEngine
