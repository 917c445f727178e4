#pragma once

#include "Orvex/Core/CharString.h"

#include <vector>

namespace Orvex::Core {

// Fitting a text into a maximum number of characters, the way plug-in names are
// shortened for hosts that list them in 31, 16 and 8 characters: spaces go
// first, the right-most first; when that is not enough, the words lose
// punctuation, then inner vowels, then repeated characters, then inner
// lower-case letters, always from the last word and its last character on, until
// the text fits; if even that is not enough, the end is cut.
//
// Character classes are those of 7-bit ASCII text: punctuation is ispunct except
// "(" and ")", vowels are the lower-case a, e, i, o, u and y, lower-case letters
// are a to z; characters above 127 belong to no class.
//
// The word passes take the excess (the number of characters that still have to
// go) and return what is left of it; zero or less means that the text fits.
// Thread: any. Real-time safe: no (allocates).

/// `text` cut down to at most `maxLength` characters (a negative maximum counts
/// as 0); a text that fits comes back unchanged.
CCharString ShortenString(const CCharString& text, int maxLength);

/// `text` without its right-most spaces, as many as the text is longer than
/// `maxLength`; every other space stays where it was.
CCharString RemoveSpaces(const CCharString& text, int maxLength);

/// Appends the non-empty space-separated words of `text` to `words`, in order.
void SplitWords(const CCharString& text, std::vector<CCharString>& words);

/// Drops punctuation, any position, the first included.
int ShortenWordsDropPunctuation(CCharString& word, int excess);
/// Drops vowels after the first character.
int ShortenWordsDropVowels(CCharString& word, int excess);
/// Drops each character after the first that equals the character before it in
/// the word as it was, so a run of equal characters shrinks to its first.
int ShortenWordsDropDoubles(CCharString& word, int excess);
/// Drops lower-case letters and punctuation after the first character: the
/// inner characters from the right first, the last character after them.
int ShortenWordsDropLowerCase(CCharString& word, int excess);

} // namespace Orvex::Core
