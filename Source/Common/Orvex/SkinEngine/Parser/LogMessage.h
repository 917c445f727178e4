#pragma once

#include "Orvex/Core/MessageLog.h"

#include <initializer_list>

namespace Orvex::SkinEngine {

/// Writes the pieces joined into one message of `level` (verbosity 0), the way
/// every message of the skin engine is made ("name", ": ", "text"). Nothing
/// without a log; a null piece counts as "".
/// Thread: the log's. Real-time safe: no (allocates).
void LogMessage(Core::IMessageLog* log, int level, std::initializer_list<const char*> pieces);

} // namespace Orvex::SkinEngine
