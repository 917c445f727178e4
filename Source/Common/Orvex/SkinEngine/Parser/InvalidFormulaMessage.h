#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"

#include <initializer_list>

namespace Orvex::SkinEngine {

class CSkinParser;

/// Logs, as one error, that the formula of the element being handled does not
/// build, in words a skin author can act on: "<element> (<file>, line <n>): ",
/// then `text` joined (the element's own message, which quotes the formula),
/// a space, and why the formula failed: the first message a formula builder
/// wrote into `why`, or "The formula does not build." when it wrote none.
/// The file and line are where `parser` stands. Nothing without a log.
/// Thread: the log's. Real-time safe: no (allocates).
/// Ownership: everything stays the caller's.
void LogInvalidFormula(Core::IMessageLog* log, const CSkinParser& parser, const char* element,
                       std::initializer_list<const char*> text, const CoreUtilities::CMemMessageLog& why);

} // namespace Orvex::SkinEngine
