#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// One text per integer value, from a ";"-separated list such as "Off;On" or
/// "Shelf;Cut": the value `first` shows entry 0, `first` + 1 entry 1, and so
/// on; a value is rounded to the entry by adding 0.5 and truncating toward zero.
/// Values without an entry show "Out Of Bounds".
/// Thread: one at a time. Real-time safe: no (allocates).
class CEnumToText : public virtual IParamValueToText
{
public:
    CEnumToText(const char* list, int first);
    CEnumToText(const CEnumToText& other);
    CEnumToText& operator=(const CEnumToText&) = delete;
    ~CEnumToText() override = default;

    void GetText(float value, char** text) const override;
    IParamValueToText* Clone() const override;

    /// One entry per field of `list`, empty fields included ("a;" gives "a" and
    /// ""); an empty or null list gives no entry.
    void SetList(const char* list, int first);

    int GetCount() const { return m_Entries.GetCount(); }

private:
    Core::TDynamicVector<Core::CCharString> m_Entries;
    int m_First = 0;
};

} // namespace Orvex::DataModel::Objects
