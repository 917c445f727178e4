#pragma once

namespace Orvex::CoreUtilities {

// Functions on NUL-terminated C strings. Every text argument may be null; the
// result for a null text is given per function. Indexes and lengths count
// characters (bytes) from 0.
// Thread: any. Real-time safe: yes. Ownership: nothing is taken or returned.

/// strlen of `text`; 0 for null.
int StrLength(const char* text);

/// True when both texts are null, or both are non-null and equal (strcmp).
bool StrEquals(const char* a, const char* b);

/// The first index >= `from` holding `c`, the terminator at index length
/// included (so c = 0 finds the length); -1 when there is none, when `from`
/// lies beyond the length or when the text is null. `from` must not be negative.
int StrFindChar(const char* text, char c, int from);

/// Scans from index `from` down to 0 for `c` and returns the index or -1.
/// A `from` <= 0 or beyond the length starts at the terminator, that is, 0
/// searches the whole text. -1 for a null text.
int StrReverseFindChar(const char* text, char c, int from);

/// How many characters from `start` on come before the first one that belongs
/// to `characters` (the rest's length when none does): an offset relative to
/// `start`, as strcspn. -1 when `start` is not below the length (a null text
/// has length 0). `start` must not be negative.
int StrFindFirstOf(const char* text, const char* characters, int start);

/// strtol of `text` in `base` into `out`, saturated to the int range. Returns
/// the number of characters consumed: 0 when there is no number (`out` then 0)
/// and for a null text (`out` left alone).
int StrToInt(const char* text, int& out, int base);

/// strtod of `text` into `out`, in the "C" locale whatever the process locale
/// ("1.5" is one and a half also where the user writes "1,5"). Returns the
/// number of characters consumed: 0 when there is no number (`out` then 0) and
/// for a null text (`out` left alone).
int StrToDouble(const char* text, double& out);

/// True when `text` is non-null and contains "*".
bool StrHasWildcard(const char* text);

/// Matches `text` against `pattern`, in which "*" stands for any run of
/// characters (the empty run included); there is no other wildcard. Both end at
/// their NUL or at the first `terminator` character. Without `caseSensitive`
/// the letters A to Z equal a to z. A null text or pattern counts as "".
bool StrMatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator);

} // namespace Orvex::CoreUtilities
