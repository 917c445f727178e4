#pragma once

#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel::Objects {

/// A string object whose text gives the value texts of a parameter: each new
/// text becomes the ";"-separated list of an enumeration installed in the target
/// description, starting at the target's minimum rounded to an integer.
/// Thread: one at a time (the thread of its model). Real-time safe: no.
/// Ownership: the target is borrowed and must outlive every new text; the target
/// owns the enumeration it is given, so it stays valid when the builder goes.
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    /// An empty text; the target keeps its converter until the first new text.
    explicit CParamTextEnumValueBuilderString(IParamInfo* target);
    ~CParamTextEnumValueBuilderString() override = default;

protected:
    void StoreValue(const char* text) override;

private:
    CEnumToText m_Enumeration;
    IParamInfo* m_Target;
};

} // namespace Orvex::DataModel::Objects
