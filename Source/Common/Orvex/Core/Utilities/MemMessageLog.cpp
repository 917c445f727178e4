#include "Orvex/Core/Utilities/MemMessageLog.h"

#include <climits>
#include <cstring>
#include <string_view>

namespace Orvex::CoreUtilities {

namespace {

/// `text` as the log keeps it: at most MaxTextLength bytes, a longer one cut
/// at a character boundary and marked. Reads no further than it keeps, so a
/// huge text costs no more than a long one.
Core::CCharString KeptText(const char* text)
{
    if (text == nullptr)
        return Core::CCharString();
    const std::size_t limit = CMemMessageLog::MaxTextLength;
    const std::size_t length = strnlen(text, limit + 1);
    if (length <= limit)
        return Core::CCharString(text);
    std::size_t kept = limit - std::strlen(CMemMessageLog::CutMark);
    // A UTF-8 character cut in two would reach the reader as a broken one.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0u) == 0x80u)
        --kept;
    Core::CCharString cut;
    cut.AppendChars(text, static_cast<int>(kept));
    cut.Append(CMemMessageLog::CutMark);
    return cut;
}

std::size_t KeyOf(int level, const Core::CCharString& text)
{
    return std::hash<std::string_view>()(text.GetString()) ^
           (static_cast<std::size_t>(static_cast<unsigned int>(level)) * 0x9E3779B9u);
}

/// Counts stop at the largest int instead of wrapping to a negative count.
void CountOneMore(int& count)
{
    if (count < INT_MAX)
        ++count;
}

int SaturatedSum(int a, int b)
{
    return a > INT_MAX - b ? INT_MAX : a + b;
}

} // namespace

void CMemMessageLog::Log(int level, const char* text, std::uint32_t verbosity)
{
    if (verbosity > m_Threshold)
        return;
    CMessage message;
    message.level = level;
    message.text = KeptText(text);
    message.threshold = m_Threshold;
    const std::size_t key = KeyOf(level, message.text);
    const int found = Find(level, message.text, key);
    if (found >= 0)
    {
        CountOneMore(m_Messages[found].count);
        return;
    }
    SLevelTally& tally = m_Tallies[level];
    if (tally.kept >= MaxMessagesPerLevel)
    {
        CountOneMore(tally.dropped);
        return;
    }
    ++tally.kept;
    m_Index.emplace(key, m_Messages.GetCount());
    m_Messages.Append(message);
}

void CMemMessageLog::Clear()
{
    // A fresh vector frees the block, so no message text lingers beyond the count.
    m_Messages = CMessages();
    m_Index.clear();
    m_Tallies.clear();
}

void CMemMessageLog::RemoveMessages(int level)
{
    int kept = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        if (m_Messages[i].level == level)
            continue;
        if (kept != i)
            m_Messages[kept] = std::move(m_Messages[i]);
        ++kept;
    }
    // The block stays; the texts past the kept messages go now.
    for (int i = kept; i < m_Messages.GetCount(); ++i)
        m_Messages[i] = CMessage();
    m_Messages.SetSize(kept, false);
    m_Tallies.erase(level);
    IndexMessages();
}

int CMemMessageLog::GetCount() const
{
    int count = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
        if (IsCounted(m_Messages[i]))
            count = SaturatedSum(count, m_Messages[i].count);
    for (const auto& tally : m_Tallies)
        count = SaturatedSum(count, tally.second.dropped);
    return count;
}

int CMemMessageLog::GetMessagesCount(int level) const
{
    int count = GetDroppedCount(level);
    for (int i = 0; i < m_Messages.GetCount(); ++i)
        if (m_Messages[i].level == level && IsCounted(m_Messages[i]))
            count = SaturatedSum(count, m_Messages[i].count);
    return count;
}

int CMemMessageLog::GetDroppedCount(int level) const
{
    const auto tally = m_Tallies.find(level);
    return tally != m_Tallies.end() ? tally->second.dropped : 0;
}

int CMemMessageLog::Find(int level, const Core::CCharString& text, std::size_t key) const
{
    const auto candidates = m_Index.equal_range(key);
    for (auto candidate = candidates.first; candidate != candidates.second; ++candidate)
    {
        const CMessage& message = m_Messages[candidate->second];
        if (message.level == level && std::strcmp(message.text.GetString(), text.GetString()) == 0)
            return candidate->second;
    }
    return -1;
}

void CMemMessageLog::IndexMessages()
{
    m_Index.clear();
    for (int i = 0; i < m_Messages.GetCount(); ++i)
        m_Index.emplace(KeyOf(m_Messages[i].level, m_Messages[i].text), i);
}

} // namespace Orvex::CoreUtilities
