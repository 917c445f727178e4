#pragma once

#include <string>

namespace Orvex::Serialization {

// How item names become element and attribute names of an XML document.
// Thread: any. Real-time safe: the character tests yes; MakeXmlItemName no
// (allocates).

/// Whether TinyXML and the stream extraction take `c` for white space: a
/// space, tab, line feed, vertical tab, form feed or carriage return.
bool IsXmlSpace(char c);

/// Whether TinyXML reads `c` as the first character of an element or
/// attribute name: a letter, "_" or a byte from 127 on.
bool IsXmlNameStart(char c);

/// Whether TinyXML reads `c` inside a name: a name start, a digit, "-", "."
/// or ":".
bool IsXmlNameCharacter(char c);

/// The element or attribute name that stores the item `name` (not null), so
/// that every item name can be stored and each is stored under its own XML
/// name. A name TinyXML reads back as a name is stored as it stands, unless it
/// begins with "xml." (XML keeps names beginning with "xml" for itself);
/// every other name, the empty one included, is stored as "xml." followed by
/// the name with each byte other than an ASCII letter, a digit, "-" or "."
/// written as "_" and two upper-case hexadecimal digits: "0" is stored as
/// "xml.0", "a b" as "xml.a_20b", "xml.x" as "xml.xml.x".
std::string MakeXmlItemName(const char* name);

/// The item name that the element or attribute name `xmlName` stores: the
/// one name for which MakeXmlItemName gives `xmlName` ("xml.0" gives "0",
/// "param2" itself). False, with `name` untouched, when it stores none: a
/// broken code ("xml.a_ZZ"), or a name stored otherwise ("xml.abc", since
/// "abc" stands as it is).
bool ReadXmlItemName(const char* xmlName, std::string& name);

} // namespace Orvex::Serialization
