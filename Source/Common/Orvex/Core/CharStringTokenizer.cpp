/*
 * Cuts fields out of a borrowed source and stores each in the tokenizer's own string. First and
 * Last set a direction and a starting position, and the two step methods move from separator to
 * separator. The position means a different side of the field in each direction, so a change of
 * direction costs one extra step.
 */
#include "Orvex/Core/CharStringTokenizer.h"

namespace Orvex::Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_Source(&source), m_Separator(separator)
{
}

void CCharStringTokenizer::First()
{
    if (m_Source->IsEmpty())
    {
        EnterEnd();
        return;
    }
    m_Direction = Forward;
    m_End = false;
    if (m_Source->GetString()[0] == m_Separator)
    {
        Clear(false);
        m_Position = 0;
        return;
    }
    m_Position = -1;
    StepForward();
}

void CCharStringTokenizer::Next()
{
    if (m_End)
        return;
    // The position of a backward step lies before the current field: re-read
    // that field forwards first so that this step yields the one after it.
    if (m_Direction == Backward)
    {
        m_Direction = Forward;
        StepForward();
    }
    StepForward();
}

void CCharStringTokenizer::Last()
{
    if (m_Source->IsEmpty())
    {
        EnterEnd();
        return;
    }
    m_Direction = Backward;
    m_End = false;
    m_Position = m_Source->GetLength();
    StepBackward();
}

void CCharStringTokenizer::Previous()
{
    if (m_End)
        return;
    if (m_Direction == Forward)
    {
        // Re-reads the current field backwards before moving on. In "a,b,c", on "b" after a
        // forward step, the position goes from 3 to 1 and then to -1, which yields "a".
        m_Direction = Backward;
        StepBackward();
    }
    StepBackward();
}

void CCharStringTokenizer::StepForward()
{
    const int length = m_Source->GetLength();
    if (m_Position >= length)
    {
        EnterEnd();
        return;
    }
    const int fieldStart = m_Position + 1;
    const int separator = m_Source->FindChar(m_Separator, fieldStart);
    // A NUL separator also matches the terminator at `length`, which counts as the end of the
    // source.
    m_Position = (separator >= 0 && separator < length) ? separator : length;
    AssignSubString(*m_Source, fieldStart, m_Position - 1, false);
}

void CCharStringTokenizer::StepBackward()
{
    if (m_Position < 0)
    {
        EnterEnd();
        return;
    }
    // Handled apart because the field end would be -1, which ReverseFindChar takes as a request to
    // scan from the terminator.
    if (m_Position == 0)
    {
        // A separator at index 0: the first field is empty.
        Clear(false);
        m_Position = -1;
        return;
    }
    const int fieldEnd = m_Position - 1;
    m_Position = m_Source->ReverseFindChar(m_Separator, fieldEnd);
    AssignSubString(*m_Source, m_Position + 1, fieldEnd, false);
}

void CCharStringTokenizer::EnterEnd()
{
    m_Direction = None;
    Clear(false);
    m_End = true;
    m_Position = m_Source->GetLength() + 1;
}

} // namespace Orvex::Core
