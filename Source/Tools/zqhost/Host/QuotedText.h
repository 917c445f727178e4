#pragma once

#include <string>

namespace ZQHost {

// Texts that came from the command line or from a file (names, paths,
// values, a library's message about them) as messages show them. A control
// character (below 32, 127, and the UTF-8 forms of 128 to 159) would move the
// terminal's cursor, change its colours or retitle its window, so it is shown
// escaped ("\n", "\t", "\x1b"); every other byte is kept.
// Thread: any. Real-time safe: no (allocates).

/// `text` with its control characters escaped.
std::string EscapeControls(const std::string& text);

/// `text` for a terminal: control characters escaped, each line after the
/// first on a line of its own below the first, indented.
std::string IndentLines(const std::string& text);

/// `text` in double quotes, its control characters, quotes and backslashes
/// escaped, as a message names a path or a value.
std::string QuoteText(const std::string& text);

} // namespace ZQHost
