/*
 * Builds a property's description by starting from a blank continuous one and filling in name,
 * range, texts, default and type.
 */
#include "Orvex/SkinEngine/Model/PropertyParamInfo.h"

#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

namespace Orvex::SkinEngine {

DataModel::Objects::CParamInfo MakePropertyInfo(const char* name, int type, float min, float max, float defaultValue,
                                                const char* unit, EPropertyTexts kind, const char* texts)
{
    DataModel::Objects::CParamInfo info(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false);
    info.SetName(name);
    info.SetMin(min);
    info.SetMax(max);
    if (unit != nullptr)
        info.SetUnit(unit);
    // The first text belongs to the minimum: from 0, "Off;On" gives "Off" for 0 and "On" for 1.
    // The cast drops any fraction. For `Default` neither branch runs.
    if (kind == EPropertyTexts::Enumerated)
        info.SetValueToText(new DataModel::Objects::CEnumToText(texts, static_cast<int>(min)), true);
    else if (kind == EPropertyTexts::Number)
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
    info.SetDefault(defaultValue);
    info.SetType(type);
    return info;
}

} // namespace Orvex::SkinEngine
