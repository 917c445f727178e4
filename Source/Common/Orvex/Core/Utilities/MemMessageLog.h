#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/MessageLog.h"

#include <cstdint>

namespace Orvex::CoreUtilities {

/// A message log in memory: the messages in the order they were logged, for the
/// caller to count by level and to report (see GetMessages).
/// Thread: one at a time. Real-time safe: no (allocates).
class CMemMessageLog : public Core::IMessageLog
{
public:
    /// One logged message.
    class CMessage
    {
    public:
        int level = Error;
        /// The log's own copy of the text ("" for a null text).
        Core::CCharString text;
        /// The log's threshold when the message was recorded.
        std::uint32_t threshold = 0;
    };

    /// Grows geometrically: a skin with thousands of unknown elements logs a
    /// message each, and growing by one copied every message per append.
    using CMessages = Core::TDynamicVector<CMessage, Core::CExpGrowthStrategy, Core::TEqualOperatorCopier<CMessage>>;

    CMemMessageLog() = default;

    /// Appends the message unless `verbosity` exceeds the threshold, which is the
    /// largest value, so every message is kept.
    void Log(int level, const char* text, std::uint32_t verbosity) override;
    void Clear() override;
    void RemoveMessages(int level) override;
    /// Counts the messages recorded at a threshold not above the current one.
    int GetCount() const override;
    int GetMessagesCount(int level) const override;

    /// The messages in the order they were logged, for reports.
    /// Ownership: stays with the log; valid until the next change.
    const CMessages& GetMessages() const { return m_Messages; }

private:
    bool IsCounted(const CMessage& message) const { return message.threshold <= m_Threshold; }

    const std::uint32_t m_Threshold = UINT32_MAX;
    CMessages m_Messages;
};

} // namespace Orvex::CoreUtilities
