/*
 * Turns a number into one of the texts of a separated list. `SetList` splits the list into entries
 * and stores the number of the first; `GetText` rounds the value, subtracts that number and looks
 * the entry up.
 */
#include "Orvex/DataModel/Objects/EnumToText.h"

#include "Orvex/Core/CharStringTokenizer.h"

#include <cmath>

namespace Orvex::DataModel::Objects {

using Core::CCharString;

namespace {

const CCharString& OutOfBoundsText()
{
    static const CCharString text("Out Of Bounds");
    return text;
}

} // namespace

CEnumToText::CEnumToText(const char* list, int first)
{
    SetList(list, first);
}

CEnumToText::CEnumToText(const CEnumToText& other)
    : IParamValueToText(), m_Entries(other.m_Entries), m_First(other.m_First)
{
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

void CEnumToText::SetList(const char* list, int first)
{
    const CCharString source(list);
    Core::CCharStringTokenizer fields(source, ';');
    int count = 0;
    // Counts first, so that the entries are sized once and then filled by a second walk.
    for (fields.First(); !fields.IsEnd(); fields.Next())
        ++count;
    m_Entries.SetSize(count, true);
    int index = 0;
    for (fields.First(); !fields.IsEnd(); fields.Next())
        m_Entries[index++] = fields.GetToken();
    m_First = first;
}

void CEnumToText::GetText(float value, char** text) const
{
    // Kept in double until the range is known, so that a huge or NaN value
    // cannot overflow the conversion to an index.
    const double index = std::trunc(static_cast<double>(value) + 0.5) - m_First;
    // With `first` 1, a value of 2.4 gives trunc(2.9) - 1 = 1, the second entry. With `first` 0,
    // -1.4 gives trunc(-0.9) = 0 and still shows entry 0. NaN fails the comparison and gets the
    // out-of-bounds text.
    if (index >= 0.0 && index < m_Entries.GetCount())
        *text = m_Entries[static_cast<int>(index)].Duplicate();
    else
        *text = OutOfBoundsText().Duplicate();
}

} // namespace Orvex::DataModel::Objects
