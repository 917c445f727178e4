/*
 * Holds a text and its NUL in one growable char vector whose count is the length plus one; a count
 * of 0 or 1 is the empty text. Assignments that copy end in AssignRange and appends in
 * AppendChars. Both first duplicate a source that lies in the string's own block, because the
 * resize may free it. Lengths are tested against MaxLength before the vector is resized, which
 * keeps the int sums in range. Reads go through GetString and GetLength, so callers need no
 * special case for a string without a block.
 */
#include "Orvex/Core/CharString.h"

#include "Orvex/Core/Utilities/StringFunctions.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orvex::Core {

namespace {

const char kEmptyText[] = "";

// Scans at most one character past `CCharString::MaxLength`: enough to tell a
// text too long to hold, and an int holds the result.
int TextLength(const char* text)
{
    // An over-long text comes back as exactly MaxLength + 1, which FitsMaxLength then refuses.
    return text != nullptr ? static_cast<int>(strnlen(text, CCharString::MaxLength + 1u)) : 0;
}

// Takes long long so that callers can add two lengths in the wider type and have the sum tested
// before it is narrowed to int.
bool FitsMaxLength(long long length)
{
    return length <= CCharString::MaxLength;
}

} // namespace

CCharString::CCharString(const char* text)
{
    Assign(text, true);
}

CCharString::CCharString(const CCharString& other)
{
    // An empty source is skipped so that the copy has no block either; assigning "" would need one
    // for the lone NUL.
    if (!other.IsEmpty())
        Assign(other.GetString(), true);
}

CCharString::CCharString(CCharString&& other) noexcept : m_Text(std::move(other.m_Text))
{
}

CCharString::CCharString(char* text, bool takeOwnership)
{
    if (takeOwnership)
        Attach(text);
    else
        Assign(text, true);
}

const char* CCharString::GetString() const
{
    // The count decides, not the pointer: after Clear(false) the vector can have a count of 0 and
    // still keep a block with old characters in it.
    return m_Text.GetCount() < 2 ? kEmptyText : m_Text.GetData();
}

int CCharString::GetLength() const
{
    return m_Text.GetCount() <= 0 ? 0 : m_Text.GetCount() - 1;
}

const char* CCharString::GetPointerAt(int index) const
{
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

char* CCharString::Duplicate() const
{
    const int length = GetLength();
    char* copy = new char[length + 1];
    std::memcpy(copy, GetString(), static_cast<size_t>(length) + 1);
    return copy;
}

char* CCharString::Detach()
{
    return m_Text.DetachData();
}

void CCharString::Attach(char* text)
{
    const int length = TextLength(text);
    if (!FitsMaxLength(length))
    {
        // Ownership has passed to the string even when the text is refused, so the array must be
        // freed here or it would leak.
        delete[] text;
        return;
    }
    // The count includes the NUL; null gives 0 and not 1 because there is no array to hold one.
    m_Text.AttachData(text, text != nullptr ? length + 1 : 0);
}

CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    if (this != &other)
        Assign(other.GetString(), true);
    return *this;
}

CCharString& CCharString::operator=(CCharString&& other) noexcept
{
    if (this != &other)
        m_Text = std::move(other.m_Text);
    return *this;
}

void CCharString::Assign(const char* text, bool allowShrink)
{
    if (text == nullptr)
    {
        m_Text.SetSize(0, true);
        return;
    }
    const int length = TextLength(text);
    if (FitsMaxLength(length))
        AssignRange(text, length, allowShrink);
}

void CCharString::AssignString(const CCharString& other, bool allowShrink)
{
    if (this != &other)
        Assign(other.GetString(), allowShrink);
}

void CCharString::AssignLeft(const CCharString& source, int n, bool allowShrink)
{
    if (n <= 0)
    {
        m_Text.SetSize(0, true);
        return;
    }
    const int length = n < source.GetLength() ? n : source.GetLength();
    AssignRange(source.GetString(), length, allowShrink);
}

void CCharString::AssignSubString(const CCharString& source, int first, int last, bool allowShrink)
{
    const int sourceLength = source.GetLength();
    if (first < 0)
        first = 0;
    // An empty source ends here whatever `last` is, so below this test there is at least one
    // character to clip against.
    if (first >= sourceLength)
    {
        m_Text.SetSize(0, true);
        return;
    }
    if (last > sourceLength - 1)
        last = sourceLength - 1;
    if (last < first)
    {
        m_Text.SetSize(0, allowShrink);
        return;
    }
    // For "abcdef" with first 2 and last 9, last has become 5 and the length is 5 - 2 + 1 = 4,
    // which gives "cdef".
    AssignRange(source.GetString() + first, last - first + 1, allowShrink);
}

void CCharString::GetSubString(int first, int last, CCharString& out) const
{
    out.AssignSubString(*this, first, last, true);
}

void CCharString::AssignRange(const char* chars, int length, bool allowShrink)
{
    const std::unique_ptr<char[]> copy = CopyIfInsideBlock(chars, length);
    const char* from = copy ? copy.get() : chars;
    // The old contents may be dropped, since the whole text is rewritten and `from` no longer
    // points into the block.
    ResizeDiscarding(length + 1, allowShrink);
    std::memcpy(Block(), from, static_cast<size_t>(length));
    Block()[length] = '\0';
}

bool CCharString::Append(const char* text, bool allowShrink)
{
    if (text == nullptr || *text == '\0')
        return true;
    // A text beyond MaxLength arrives as MaxLength + 1, so AppendChars refuses it whatever the
    // present length.
    return AppendChars(text, TextLength(text), allowShrink);
}

bool CCharString::AppendString(const CCharString& other, bool allowShrink)
{
    return Append(other.GetString(), allowShrink);
}

bool CCharString::AppendChars(const char* chars, int n, bool allowShrink)
{
    if (n < 0 || (chars == nullptr && n > 0) || !FitsMaxLength(static_cast<long long>(GetLength()) + n))
        return false;
    const std::unique_ptr<char[]> copy = CopyIfInsideBlock(chars, n);
    const char* from = copy ? copy.get() : chars;
    // Read before SetSize, because GetLength follows the vector's count. Appending "cde" to "ab"
    // takes the count from 3 to 6: the new characters start at index 2, over the old NUL, and the
    // new NUL lands at 5.
    const int oldLength = GetLength();
    m_Text.SetSize(oldLength + n + 1, allowShrink);
    if (n > 0)
        std::memcpy(Block() + oldLength, from, static_cast<size_t>(n));
    Block()[oldLength + n] = '\0';
    return true;
}

bool CCharString::Insert(const char* text, int position)
{
    const int length = GetLength();
    if (text == nullptr || position < 0 || position > length)
        return false;
    const int insertLength = TextLength(text);
    if (!FitsMaxLength(static_cast<long long>(length) + insertLength))
        return false;
    if (insertLength == 0)
        return true;
    const std::unique_ptr<char[]> copy = CopyIfInsideBlock(text, insertLength);
    const char* from = copy ? copy.get() : text;
    // The tail is saved before its place is overwritten. Inserting "cd" at 2 into "abef" saves
    // "ef", sets the count to 4 + 2 + 1 = 7, then writes "cd" at 2 and "ef" with its NUL at 4.
    const CCharString tail(GetString() + position);
    m_Text.SetSize(length + insertLength + 1, false);
    std::memcpy(Block() + position, from, static_cast<size_t>(insertLength));
    std::memcpy(Block() + position + insertLength, tail.GetString(), static_cast<size_t>(tail.GetLength()) + 1);
    return true;
}

void CCharString::Clear(bool allowShrink)
{
    m_Text.SetSize(0, allowShrink);
}

void CCharString::Reserve(int length, bool allowShrink)
{
    if (!FitsMaxLength(length))
        return;
    // Never below the current text: a smaller reservation with shrinking allowed
    // would otherwise reallocate and lose the text it must keep.
    if (length < GetLength())
        length = GetLength();
    const int oldCount = m_Text.GetCount();
    // The first call makes the room and the second restores the count without giving the room
    // back. For "abc", Reserve(100) sets the count to 101 and then to 4.
    m_Text.SetSize(length + 1, allowShrink);
    m_Text.SetSize(oldCount > 0 ? oldCount : 1, false);
    if (oldCount <= 0)
        Block()[0] = '\0';
}

void CCharString::Truncate(int length, bool allowShrink)
{
    if (length < 0)
        length = 0;
    if (length >= GetLength())
        return;
    // The text is longer than `length` here, so a block exists and this index lies inside it.
    Block()[length] = '\0';
    m_Text.SetSize(length + 1, allowShrink);
}

void CCharString::Format(const char* format, ...)
{
    if (format == nullptr)
        return;
    // Formatted into a buffer of its own first: the arguments may point into our
    // block, and the result may be longer than any room reserved for it.
    char small[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (length < 0 || !FitsMaxLength(length))
    {
        Clear(false);
        return;
    }
    // The returned length excludes the NUL, so 255 characters still fit in `small` and 256 need
    // the heap buffer.
    if (static_cast<size_t>(length) < sizeof small)
    {
        AssignRange(small, length, false);
        return;
    }
    const std::unique_ptr<char[]> large(new char[static_cast<size_t>(length) + 1]);
    // The first vsnprintf leaves the argument list indeterminate, so it is started again for the
    // second pass.
    va_start(arguments, format);
    std::vsnprintf(large.get(), static_cast<size_t>(length) + 1, format, arguments);
    va_end(arguments);
    AssignRange(large.get(), length, false);
}

void CCharString::MakeLower()
{
    const int length = GetLength();
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and char may be signed.
    for (int i = 0; i < length; ++i)
        Block()[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(Block()[i])));
}

int CCharString::Replace(const char* pattern, const char* replacement)
{
    if (replacement == nullptr)
        replacement = kEmptyText;
    const int occurrences = CountOccurrences(pattern);
    // A null or empty pattern also counts 0, so strstr below gets neither; an empty one would
    // match without end.
    if (occurrences == 0 || IsEmpty())
        return 0;
    const int patternLength = TextLength(pattern);
    const int replacementLength = TextLength(replacement);
    // The exact size is known before anything is written: replacing "-" by "::" in "a-b-c" gives 5
    // + (2 - 1) * 2 = 7. The product can exceed an int, hence the wider type.
    const long long wideLength =
        GetLength() + static_cast<long long>(replacementLength - patternLength) * occurrences;
    if (!FitsMaxLength(wideLength))
        return 0;
    const int newLength = static_cast<int>(wideLength);
    if (newLength == 0)
    {
        m_Text.SetSize(0, true);
        return occurrences;
    }
    // The result is built in a separate block while the old one stays in place, so `pattern` and
    // `replacement` may point into this string.
    char* block = new char[newLength + 1];
    char* out = block;
    const char* in = GetString();
    for (const char* match = std::strstr(in, pattern); match != nullptr; match = std::strstr(in, pattern))
    {
        std::memcpy(out, in, static_cast<size_t>(match - in));
        out += match - in;
        std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
        out += replacementLength;
        in = match + patternLength;
    }
    std::memcpy(out, in, std::strlen(in) + 1);
    m_Text.AttachData(block, newLength + 1);
    return occurrences;
}

int CCharString::Find(const char* pattern, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    if (pattern == nullptr)
        pattern = kEmptyText;
    const char* text = GetString();
    // The search begins at `start`, but the index counts from the beginning of the text: "b" from
    // 2 in "abcb" gives 3.
    const char* match = std::strstr(text + start, pattern);
    return match != nullptr ? static_cast<int>(match - text) : -1;
}

int CCharString::FindChar(char c, int from) const
{
    if (from < 0)
        from = 0;
    const int length = GetLength();
    if (from > length)
        return -1;
    const char* text = GetString();
    for (int i = from; i <= length; ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::ReverseFindChar(char c, int from) const
{
    const int length = GetLength();
    if (from < 0 || from > length)
        from = length;
    const char* text = GetString();
    for (int i = from; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int CCharString::CountOccurrences(const char* pattern) const
{
    if (pattern == nullptr || *pattern == '\0')
        return 0;
    const int patternLength = TextLength(pattern);
    int count = 0;
    // Resumes after the whole match, as Replace does, so that its size calculation agrees with its
    // copying: "aa" occurs once in "aaa".
    for (const char* match = std::strstr(GetString(), pattern); match != nullptr;
         match = std::strstr(match + patternLength, pattern))
        ++count;
    return count;
}

bool CCharString::ToDouble(double* out) const
{
    // A local takes the result so that `*out` keeps its value on failure; a null `out` just tests
    // the text.
    double value = 0.0;
    if (CoreUtilities::StrToDouble(GetString(), value) == 0)
        return false;
    if (out != nullptr)
        *out = value;
    return true;
}

bool CCharString::operator==(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator==(const char* text) const
{
    return std::strcmp(GetString(), text != nullptr ? text : kEmptyText) == 0;
}

bool CCharString::operator<(const CCharString& other) const
{
    // The order is by unsigned byte value, not by locale, so "Z" comes before "a".
    return std::strcmp(GetString(), other.GetString()) < 0;
}

void CCharString::ResizeDiscarding(int count, bool allowShrink)
{
    // The qualified name selects the base class's SetSize instead of the one that the other
    // methods call to keep the text.
    m_Text.Vector::TNCDynamicVector::SetSize(count, allowShrink);
}

bool CCharString::IsInsideBlock(const char* pointer) const
{
    const char* block = m_Text.GetData();
    // Compares with the capacity, not the count, because a resize can free the unused part of the
    // block too.
    return block != nullptr && pointer >= block && pointer < block + m_Text.GetCapacity();
}

std::unique_ptr<char[]> CCharString::CopyIfInsideBlock(const char* chars, int length) const
{
    if (!IsInsideBlock(chars) || length <= 0)
        return nullptr;
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(length)]);
    std::memcpy(copy.get(), chars, static_cast<size_t>(length));
    return copy;
}

} // namespace Orvex::Core
