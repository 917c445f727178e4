#pragma once

#include "Orvex/Core/DynamicVector.h"

#include <memory>

namespace Orvex::Core {

/// The framework's 8-bit string: the text and its terminating NUL in a dynamic
/// vector with geometric growth.
///
/// A string whose vector holds fewer than two characters reads as the empty text:
/// every read then returns one shared static "" (never null) without touching
/// the heap. Two strings never share a block.
///
/// Indexes are character positions from 0; lengths exclude the NUL. Arguments
/// out of range give the empty or "not found" (-1) results described per
/// operation; nothing is reported and nothing throws.
///
/// A text never grows past `MaxLength` characters: an operation whose result
/// would be longer changes nothing (the appending ones then return false), so
/// a length, and the block's growth over it, always fits an int.
/// Thread: one at a time. Real-time safe: no (operations that write allocate).
class CCharString
{
public:
    using Vector = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

    /// The longest text, in characters (512 Mi). The vector grows to 1.5 times
    /// its capacity in int arithmetic, which overflows past a third of
    /// INT_MAX; this bound stays below that with room to spare, and far above
    /// any text the program handles.
    static constexpr int MaxLength = 1 << 29;

    /// A copy of `text`; null, or a text longer than `MaxLength`, gives the
    /// empty string without block.
    CCharString(const char* text = nullptr);
    CCharString(const CCharString& other);
    CCharString(CCharString&& other) noexcept;
    /// With `takeOwnership` adopts `text` (from array new) as `Attach` does;
    /// without it copies the text.
    CCharString(char* text, bool takeOwnership);
    ~CCharString() = default;

    // --- Access ---------------------------------------------------------------

    /// The text, or "" when empty; the pointer stays valid until the next change.
    const char* GetString() const;
    operator const char*() const { return GetString(); }
    int GetLength() const;
    bool IsEmpty() const { return GetLength() == 0; }
    /// Pointer to character `index` for 0 <= index <= length (length: the NUL),
    /// null otherwise.
    const char* GetPointerAt(int index) const;
    /// A new array with the text and its NUL; the caller frees it with delete[].
    char* Duplicate() const;
    /// Hands the block (possibly null) to the caller, who frees it with delete[];
    /// the string is left empty without block.
    char* Detach();
    /// Frees the current block and adopts `text` (from array new, owned from
    /// now on); null leaves the string empty without block. A text longer than
    /// `MaxLength` cannot be held: it is freed and the string stays as it was.
    void Attach(char* text);

    /// The underlying vector, for code that measures or reuses the block.
    const Vector& GetVector() const { return m_Text; }

    // --- Assignment -----------------------------------------------------------

    CCharString& operator=(const char* text);
    CCharString& operator=(const CCharString& other);
    CCharString& operator=(CCharString&& other) noexcept;
    /// A copy of `text` (null: empty without block, whatever `allowShrink`); a
    /// text longer than `MaxLength` leaves the string as it was.
    void Assign(const char* text, bool allowShrink = true);
    void AssignString(const CCharString& other, bool allowShrink = true);
    /// The first min(n, length) characters of `source`; n <= 0 empties the
    /// string and frees its block.
    void AssignLeft(const CCharString& source, int n, bool allowShrink = true);
    /// Characters `first` to `last` inclusive of `source` (last clipped to its
    /// end). first beyond the end: empty, block freed; last < first: empty.
    void AssignSubString(const CCharString& source, int first, int last, bool allowShrink = true);
    /// Assigns characters `first` to `last` of this string to `out`.
    void GetSubString(int first, int last, CCharString& out) const;

    // --- Changing the text in place --------------------------------------------

    /// Appends `text` (null or "" changes nothing); `text` may point into this
    /// string. False, with nothing changed, when the result would be longer
    /// than `MaxLength`.
    bool Append(const char* text, bool allowShrink = false);
    bool AppendString(const CCharString& other, bool allowShrink = false);
    /// Appends exactly `n` bytes (NULs among them too) and a NUL. False, with
    /// nothing changed and nothing read, for a negative `n`, null `chars` with
    /// n > 0, or a result longer than `MaxLength`.
    bool AppendChars(const char* chars, int n, bool allowShrink = false);
    /// Inserts `text` before character `position` (length appends). False, with
    /// nothing changed, when `text` is null, `position` lies outside
    /// 0..length, or the result would be longer than `MaxLength`.
    bool Insert(const char* text, int position);
    /// Empties the text; without `allowShrink` the block is kept for reuse.
    void Clear(bool allowShrink = true);
    /// Makes room for `length` characters and a NUL without changing the text;
    /// nothing for a length beyond `MaxLength`.
    void Reserve(int length, bool allowShrink = false);
    /// Cuts the text to `length` characters when longer (negative counts as 0).
    void Truncate(int length, bool allowShrink = true);
    /// printf-style formatting; the result replaces the text. The block grows to
    /// whatever the result needs, so nothing is ever written past it. An output
    /// error, or a result longer than `MaxLength`, empties the text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Lower-cases every character with the C library (current C locale).
    void MakeLower();
    /// Replaces every non-overlapping occurrence of `pattern`, left to right; a
    /// null replacement counts as "". Returns the number of replacements; 0,
    /// with nothing changed, when the result would be longer than `MaxLength`.
    int Replace(const char* pattern, const char* replacement);

    // --- Searching, converting, comparing ----------------------------------------

    /// Index of the first occurrence of `pattern` at or after `start`, or -1.
    /// An empty pattern is found at `start` (when start < length).
    int Find(const char* pattern, int start = 0) const;
    /// First index >= `from` holding `c`, scanning the NUL too (c = 0 finds the
    /// length); -1 when none or when from is outside 0..length.
    int FindChar(char c, int from = 0) const;
    /// Scans down from `from` (from the NUL when from < 0 or beyond the length)
    /// to index 0; the index found or -1.
    int ReverseFindChar(char c, int from = -1) const;
    /// Number of non-overlapping occurrences of `pattern`; 0 for null or "".
    int CountOccurrences(const char* pattern) const;
    /// strtod of the text into `out`, in the "C" locale whatever the process
    /// locale; true when at least one character was used.
    bool ToDouble(double* out) const;

    bool operator==(const CCharString& other) const;
    bool operator!=(const CCharString& other) const { return !(*this == other); }
    /// A null C string compares as "".
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator<(const CCharString& other) const;

private:
    /// Replaces the text by `length` characters from `chars` (which may point
    /// into this string's own block) and a NUL.
    void AssignRange(const char* chars, int length, bool allowShrink);
    /// Resizes dropping the old contents (the caller overwrites them at once).
    void ResizeDiscarding(int count, bool allowShrink);
    bool IsInsideBlock(const char* pointer) const;
    /// A copy of `length` bytes at `chars` when they lie in our block (a resize
    /// could free them before they are read), otherwise null.
    std::unique_ptr<char[]> CopyIfInsideBlock(const char* chars, int length) const;
    char* Block() { return m_Text.GetData(); }

    Vector m_Text;
};

} // namespace Orvex::Core
