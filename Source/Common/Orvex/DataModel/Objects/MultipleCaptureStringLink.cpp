/*
 * Joins the source texts into one string and hands it to the targets. Update measures first with
 * MeasureJoinedText, so an oversized result is refused before the text is built or a target
 * written.
 */
#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"

#include "Orvex/DataModel/PropagationStep.h"

#include <cstddef>
#include <cstring>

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
    const long long length = MeasureJoinedText();
    if (length > MaxTextLength)
    {
        CPropagationStep::RefuseOversizedValue();
        return;
    }
    Core::CCharString text;
    // The cast loses nothing: length is at most MaxTextLength here, itself an int.
    text.Reserve(static_cast<int>(length));
    bool first = true;
    for (const CItem& item : GetSources())
    {
        if (!first)
            text.AppendString(m_Separator);
        text.Append(item.source->GetValue());
        // Separators follow position, not content: "a", "" and "b" joined with "-" give "a--b".
        // MeasureJoinedText counts by the same rule.
        first = false;
    }
    const CTargets& targets = GetTargets();
    for (std::size_t index = 0; index < targets.size(); ++index)
        targets[index].object->SetValue(text.GetString());
}

long long CMultipleCaptureStringLink::MeasureJoinedText() const
{
    const long long separatorLength = m_Separator.GetLength();
    long long length = 0;
    bool first = true;
    for (const CItem& item : GetSources())
    {
        if (!first)
            length += separatorLength;
        first = false;
        // Tested after the separator is added, so that the subtraction below cannot go negative
        // and turn into a huge size_t.
        if (length > MaxTextLength)
            return length;
        // Scans one character past what the bound leaves at most, so a huge
        // text costs no more to refuse than one at the bound.
        const char* value = item.source->GetValue();
        if (value != nullptr)
            length += static_cast<long long>(strnlen(value, static_cast<std::size_t>(MaxTextLength - length) + 1));
    }
    return length;
}

} // namespace Orvex::DataModel::Objects
