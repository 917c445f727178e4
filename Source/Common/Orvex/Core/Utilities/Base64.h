#pragma once

namespace Orvex::CoreUtilities {

// Base64 with the standard alphabet (A-Z, a-z, 0-9, "+", "/"), "=" filling the
// last group, no line breaks: how byte blocks are written into text files.
// Thread: any. Real-time safe: no (allocates).

/// The Base64 text of `count` bytes with its NUL: 4 * ceil(count / 3)
/// characters; no bytes (or null `bytes`) give the empty text.
/// Ownership: the caller frees the returned array with delete[].
char* Base64Encode(const void* bytes, unsigned count);

/// The bytes of a Base64 text, their number in `count`. Null, with `count` left
/// alone, when the text is null, its length is not a multiple of 4, it holds a
/// character outside the alphabet, or "=" stands anywhere but in the last two
/// places of the last group (a third "=" must be followed by a fourth). The
/// empty text gives a zero-length array and count 0.
/// Ownership: the caller frees the returned array with delete[].
unsigned char* Base64Decode(const char* text, int& count);

} // namespace Orvex::CoreUtilities
