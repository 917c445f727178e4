#pragma once

#include "Orvex/Core/CharString.h"

#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace Orvex::SkinEngine {

// Texts of the XML library (UTF-16) as UTF-8, the encoding of every text of
// the program. The library's own transcoders are looked up by name and made
// anew for each text, which costs more than the rest of reading an element;
// the encoding itself is a few lines. An unpaired surrogate, which the reader
// does not let through, would become U+FFFD.
// Thread: any. Real-time safe: no (allocates).

/// Replaces `out` with `text` in UTF-8; null gives "".
void EncodeUTF8(const XMLCh* text, std::string& out);

/// `text` in UTF-8; null gives "".
Core::CCharString TranscodeToUTF8(const XMLCh* text);

} // namespace Orvex::SkinEngine
