#pragma once

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// A number converter whose template may also show data of a parameter
/// description: "{value}", "{unit}", "{min}", "{max}", "{default}", "{comment}",
/// "{name}" and "{text_value}" (the value as the description's own converter
/// writes it). Missing texts show as nothing.
/// Thread: one at a time. Real-time safe: no (allocates).
class CParamDataToText : public CParamValueToText
{
public:
    /// The description starts continuous, from 0 to 0, with empty texts.
    CParamDataToText(const char* valueFormat, bool valueSuffix, const char* content);
    /// Copies the settings and the description; takes no listener.
    CParamDataToText(const CParamDataToText& other);
    ~CParamDataToText() override = default;

    IParamValueToText* Clone() const override;

    /// The description takes a copy of `info`, then the changed provider fires.
    void SetParamInfo(const IConstParamInfo& info);

protected:
    bool AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const override;

private:
    CParamInfo m_ParamInfo;
};

} // namespace Orvex::DataModel::Objects
