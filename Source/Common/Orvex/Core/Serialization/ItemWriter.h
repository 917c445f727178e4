#pragma once

#include "Orvex/Core/Serialization/DataStream.h"

namespace Orvex::Serialization {

/// Writes the items of one object into a stream for its `Serialize`: every
/// write is made even after one failed (the stream keeps what it could), and
/// `AllWritten` tells whether each one succeeded.
/// Ownership: the stream is borrowed for the writer's life.
/// Thread: the stream's. Real-time safe: as the stream's writes.
class CItemWriter
{
public:
    explicit CItemWriter(IWriteDataStream& stream) : m_Stream(stream) {}

    /// Writes `value` under `name` with the stream's `Write` of its kind.
    template <class... Value>
    void operator()(const char* name, const Value&... value)
    {
        Count(m_Stream.Write(name, value...));
    }

    /// Counts the result of a write made otherwise (an item helper, a list).
    void Count(bool written) { m_AllWritten = written && m_AllWritten; }

    bool AllWritten() const { return m_AllWritten; }

private:
    IWriteDataStream& m_Stream;
    bool m_AllWritten = true;
};

} // namespace Orvex::Serialization
