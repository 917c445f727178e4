#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"

#include <cstddef>

namespace Orvex::DataModel::Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() = default;

CMultipleCaptureStringLink::~CMultipleCaptureStringLink() = default;

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (m_Separator == separator)
        return;
    m_Separator = separator;
    UpdateAfterSettingChanged();
}

void CMultipleCaptureStringLink::Update(Source*)
{
    Core::CCharString text;
    bool first = true;
    for (const CItem& item : GetSources())
    {
        if (!first)
            text.AppendString(m_Separator);
        text.Append(item.source->GetValue());
        first = false;
    }
    const CTargets& targets = GetTargets();
    for (std::size_t index = 0; index < targets.size(); ++index)
        targets[index].object->SetValue(text.GetString());
}

} // namespace Orvex::DataModel::Objects
