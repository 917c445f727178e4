#pragma once

#include <cstdint>

namespace Orvex::Core {

/// Where parsers and loaders write what went wrong or what they did.
/// Levels: 0 error, 1 warning, 2 information; other values are kept and counted
/// like these. Verbosity: 0 for every message of the program; a message more
/// verbose than the log's threshold is dropped.
/// Thread: one at a time (the loading thread). Real-time safe: no (allocates).
class IMessageLog
{
public:
    static constexpr int Error = 0;
    static constexpr int Warning = 1;
    static constexpr int Information = 2;
    /// Longest text a log keeps, in bytes: a longer one is cut, so a caller
    /// composing a message from a huge value need not copy more than this.
    static constexpr int MaxTextLength = 2048;

    /// Records `text` (null counts as "") at `level`.
    /// Ownership: the log keeps its own copy of the text.
    virtual void Log(int level, const char* text, std::uint32_t verbosity) = 0;
    virtual ~IMessageLog() = default;
    /// Forgets every message.
    virtual void Clear() = 0;
    /// Forgets the messages of `level`; the others keep their order.
    virtual void RemoveMessages(int level) = 0;
    /// The number of messages logged since the last Clear (repeats included).
    virtual int GetCount() const = 0;
    /// The number of messages of `level` logged since it was last removed.
    virtual int GetMessagesCount(int level) const = 0;
};

} // namespace Orvex::Core
