#pragma once

#include <cstddef>

namespace Orvex::Serialization {

// Checks that XML text read from outside is made before TinyXML parses it.
// TinyXML's parser recurses once per nested element, so a hostile text of
// nested tags would exhaust the stack; it compares each attribute of an
// element with all before it, so an element of many attributes would take
// time in the square of their count; in its UTF-8 mode it also steps over
// whole multi-byte sequences, which in malformed text skips markup and the end
// of the text.
// Thread: any. Real-time safe: yes.

/// True when the `length` bytes of `text` are well-formed UTF-8 (shortest
/// forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(const char* text, size_t length);

/// The largest shape of a text that TinyXML is given to parse.
struct SXmlBounds
{
    /// How deep elements may nest.
    int maximumDepth;
    /// How many attributes one element may hold.
    int maximumAttributes;
};

/// True when no element of the NUL-terminated `text` lies deeper than
/// `bounds.maximumDepth` as TinyXML's parser would nest it, and none holds
/// more than `bounds.maximumAttributes` attributes: start tags, end tags,
/// comments, CDATA sections, declarations and other markup are recognised as
/// TinyXML recognises them, with `utf8` telling whether it skips the UTF-8
/// byte-order marks as white space. The result errs towards deeper and more.
bool IsXmlWithinBounds(const char* text, bool utf8, const SXmlBounds& bounds);

} // namespace Orvex::Serialization
