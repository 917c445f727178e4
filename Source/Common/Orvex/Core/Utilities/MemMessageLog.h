#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/MessageLog.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace Orvex::CoreUtilities {

/// A message log in memory: each different message once, in the order it was
/// first logged, with how often it was logged, for the caller to count by
/// level and to report (see GetMessages).
/// A skin can log without end (a loop that redefines a variable warns once a
/// pass, a generated name makes every warning different), so the log keeps
/// a bounded amount: a message logged again only counts, a text is cut to
/// MaxTextLength, and past MaxMessagesPerLevel different messages of a level
/// further ones are only counted (GetDroppedCount). The counts by level
/// include every message logged.
/// Thread: one at a time. Real-time safe: no (allocates).
class CMemMessageLog : public Core::IMessageLog
{
public:
    /// Different messages kept per level.
    static constexpr int MaxMessagesPerLevel = 1024;
    /// Ends a text that was cut to MaxTextLength (which it counts in).
    static constexpr const char* CutMark = " [...]";

    /// One message and how often it was logged.
    class CMessage
    {
    public:
        int level = Error;
        /// The log's own copy of the text ("" for a null text), cut to
        /// MaxTextLength.
        Core::CCharString text;
        /// The log's threshold when the message was recorded.
        std::uint32_t threshold = 0;
        /// How often this level and text were logged (at least once).
        int count = 1;
    };

    /// Grows geometrically: a skin with thousands of unknown elements logs a
    /// message each, and growing by one copied every message per append.
    using CMessages = Core::TDynamicVector<CMessage, Core::CExpGrowthStrategy, Core::TEqualOperatorCopier<CMessage>>;

    CMemMessageLog() = default;

    /// Unless `verbosity` exceeds the threshold (the largest value, so every
    /// message counts): counts the message again when its level and text
    /// (once cut) were logged before, else appends it, or only counts it when
    /// its level holds MaxMessagesPerLevel messages already.
    void Log(int level, const char* text, std::uint32_t verbosity) override;
    void Clear() override;
    void RemoveMessages(int level) override;
    /// Every message logged at a threshold not above the current one, repeats
    /// and dropped messages included.
    int GetCount() const override;
    int GetMessagesCount(int level) const override;
    /// The messages of `level` that were logged but not kept.
    int GetDroppedCount(int level) const;

    /// The messages in the order each was first logged, for reports.
    /// Ownership: stays with the log; valid until the next change.
    const CMessages& GetMessages() const { return m_Messages; }

private:
    /// Per level: the messages kept and those only counted.
    struct SLevelTally
    {
        int kept = 0;
        int dropped = 0;
    };

    bool IsCounted(const CMessage& message) const { return message.threshold <= m_Threshold; }
    /// The index of the message of `level` with `text`, or -1.
    int Find(int level, const Core::CCharString& text, std::size_t key) const;
    void IndexMessages();

    const std::uint32_t m_Threshold = UINT32_MAX;
    CMessages m_Messages;
    /// Message indexes by a hash of level and text.
    std::unordered_multimap<std::size_t, int> m_Index;
    std::map<int, SLevelTally> m_Tallies;
};

} // namespace Orvex::CoreUtilities
