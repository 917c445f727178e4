#pragma once

#include "Orvex/Core/CharString.h"

namespace Orvex::Core {

/// Walks the fields of a string forwards or backwards. Fields are the texts
/// between separators, the text before the first and after the last separator
/// included, so a source with k separators has k + 1 fields (adjacent separators
/// enclose an empty field) and an empty source has none.
///
/// The tokenizer's own string is the current field. A walk starts with `First`
/// or `Last`; `Next` and `Previous` may be mixed, each moving one field from the
/// current one. Running off either end enters the end state (`IsEnd`, token "")
/// until the next `First` or `Last`.
///
/// Ownership: the source is borrowed; it must outlive the tokenizer and stay
/// unchanged during a walk. Thread: one at a time. Real-time safe: no (allocates).
class CCharStringTokenizer : public CCharString
{
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    /// Moves to the first field (the end state for an empty source).
    void First();
    /// Moves to the field after the current one.
    void Next();
    /// Moves to the last field (the end state for an empty source).
    void Last();
    /// Moves to the field before the current one.
    void Previous();

    bool IsEnd() const { return m_End; }
    const CCharString& GetToken() const { return *this; }

private:
    enum EDirection : int
    {
        Backward = -1,
        None = 0,
        Forward = 1
    };

    void StepForward();
    void StepBackward();
    void EnterEnd();

    const CCharString* m_Source;
    char m_Separator;
    // After a forward step, the index of the separator that ends the current
    // field (the source length for the last field); after a backward step, the
    // index of the separator before it (-1 for the first field).
    int m_Position = 0;
    int m_Direction = None;
    bool m_End = false;
};

} // namespace Orvex::Core
