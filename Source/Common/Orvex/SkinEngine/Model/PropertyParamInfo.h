#pragma once

#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::SkinEngine {

/// How a published property shows its value as text.
enum class EPropertyTexts
{
    Default,    // the description's own converter
    Enumerated, // one text per whole value from the minimum on, from ";"-separated texts
    Number      // "%.0f" in the template "{value}"
};

/// The description of a property a skin publishes as a parameter (of a model
/// object or of a skin element). The type is set last: setting it keeps the
/// continuous value-to-text conversion the description was built with, which
/// integer properties rely on. `texts` is read only for `Enumerated`; `unit`
/// may be null.
/// Thread: the parsing thread. Real-time safe: no.
DataModel::Objects::CParamInfo MakePropertyInfo(const char* name, int type, float min, float max, float defaultValue,
                                                const char* unit, EPropertyTexts kind, const char* texts);

} // namespace Orvex::SkinEngine
