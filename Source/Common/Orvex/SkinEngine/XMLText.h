#pragma once

#include "Orvex/Core/CharString.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Orvex::SkinEngine {

/// A text of the XML library (16-bit) as UTF-8, the encoding of every text of
/// the program; null gives "". The library must be initialised.
/// Thread: any. Real-time safe: no (allocates).
Core::CCharString TranscodeToUTF8(const XMLCh* text);

} // namespace Orvex::SkinEngine
