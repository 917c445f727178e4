#include "Orvex/SkinEngine/Model/ModelSubObjects.h"

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/DataModel/ModelObjectWrappers.h"
#include "Orvex/SkinEngine/Model/ModelObjectRegistration.h"

#include <cfloat>

namespace Orvex::SkinEngine {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamInfo;

/// One of the three range parameters: which field of the description it
/// shows, and under which suffixes.
struct SRangeField
{
    enum EField
    {
        Default,
        Minimum,
        Maximum
    } field;
    std::uint32_t usage;
    const char* idSuffix;
    const char* nameSuffix;
    float (IConstParamInfo::*getter)() const;
    void (IParamInfo::*setter)(float);
};

constexpr SRangeField RangeFields[] = {{SRangeField::Default, ISkinModelExposure::UsedDefault, ".default",
                                        " Default", &IConstParamInfo::GetDefault, &IParamInfo::SetDefault},
                                       {SRangeField::Minimum, ISkinModelExposure::UsedMin, ".min", " Min",
                                        &IConstParamInfo::GetMin, &IParamInfo::SetMin},
                                       {SRangeField::Maximum, ISkinModelExposure::UsedMax, ".max", " Max",
                                        &IConstParamInfo::GetMax, &IParamInfo::SetMax}};

Core::CCharString Suffixed(const char* first, const char* second)
{
    Core::CCharString joined(first);
    joined.Append(second);
    return joined;
}

/// The description of the range parameter `field` of `info`: a copy of
/// `info` named after the field, whose range and default are the field's
/// value alone (read-only form) or any finite float (writable form).
CParamInfo MakeRangeInfo(const IConstParamInfo& info, const SRangeField& field, bool writable)
{
    CParamInfo description(info);
    description.SetName(Suffixed(info.GetName(), field.nameSuffix));
    const float value = (info.*field.getter)();
    if (writable)
    {
        if (field.field != SRangeField::Default)
            description.SetDefault(value);
        description.SetMin(-FLT_MAX);
        description.SetMax(FLT_MAX);
    }
    else if (field.field != SRangeField::Default)
    {
        if (field.field == SRangeField::Minimum)
            description.SetMax(value);
        else
            description.SetMin(value);
        description.SetDefault(value);
    }
    return description;
}

/// For each range field that `usage` asks for: a wrapper from `newWrapper`
/// (field) with the field's description, entered under `id` + the field's
/// suffix with the interfaces given and handed to the model, or deleted at
/// once when the entry is refused. True when every one was entered.
template <class Adapted, class... Interfaces, class NewWrapper>
bool RegisterRangeFields(CSkinModel& model, const char* id, const IConstParamInfo& info, std::uint32_t usage,
                         bool writable, NewWrapper newWrapper)
{
    bool result = true;
    for (const SRangeField& field : RangeFields)
    {
        if ((usage & field.usage) == 0)
            continue;
        auto* wrapper = newWrapper(field);
        wrapper->GetInfo().Copy(MakeRangeInfo(info, field, writable));
        if (model.GetObjectsDictionary().Add(Suffixed(id, field.idSuffix), NewModelEntry<Interfaces...>(*wrapper),
                                             true))
            model.AdoptRangeParam(id, *wrapper, new CoreUtilities::TDestroyAdapter<Adapted>(wrapper));
        else
        {
            delete wrapper;
            result = false;
        }
    }
    return result;
}

} // namespace

bool RegisterInfo(CSkinModel& model, const char* id, IConstParamInfo& info)
{
    return model.GetObjectsDictionary().Add(Suffixed(id, ".info"), NewModelEntry<IConstParamInfo>(info), true);
}

bool RegisterAxisInfos(CSkinModel& model, const char* id, std::initializer_list<IConstParamInfo*> axes)
{
    static const char* const Suffixes[] = {".x_info", ".y_info", ".z_info"};
    const char* const* suffix = Suffixes;
    for (IConstParamInfo* axis : axes)
    {
        if (!model.GetObjectsDictionary().Add(Suffixed(id, *suffix++), NewModelEntry<IConstParamInfo>(*axis), true))
            return false;
    }
    return true;
}

bool RegisterRangeParams(CSkinModel& model, const char* id, IConstParamInfo& info, std::uint32_t usage)
{
    return RegisterRangeFields<ConstParamWrapper, Core::IValueChangedEventProvider, DataModel::ConstParamObject>(
        model, id, info, usage, false, [&info](const SRangeField& field) {
            return new DataModel::CConstParamInfoValueParam(&info, field.getter, &info.GetInfoChangedEventProvider(),
                                                            nullptr, nullptr);
        });
}

bool RegisterWritableRangeParams(CSkinModel& model, const char* id, IParamInfo& info, std::uint32_t usage)
{
    return RegisterRangeFields<ParamWrapper, Core::IValueChangedEventProvider, DataModel::ConstParamObject,
                               DataModel::ParamObject>(
        model, id, info, usage, true, [&info](const SRangeField& field) {
            return new DataModel::CParamInfoValueParam(&info, field.getter, field.setter, nullptr, nullptr,
                                                       &info.GetInfoChangedEventProvider(), nullptr, nullptr);
        });
}

} // namespace Orvex::SkinEngine
