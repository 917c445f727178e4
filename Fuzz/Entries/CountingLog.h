#pragma once

#include "Orvex/Core/MessageLog.h"

#include <cstdint>

namespace Orvex::Fuzz {

/// A message log that counts messages by level. The entries read no text, and
/// a run may log tens of thousands of messages.
/// Thread: one at a time. Real-time safe: yes.
class CCountingLog : public Core::IMessageLog
{
public:
    void Log(int level, const char*, std::uint32_t) override
    {
        if (level >= Error && level <= Information)
            ++m_Counts[level];
    }
    void Clear() override { m_Counts[0] = m_Counts[1] = m_Counts[2] = 0; }
    void RemoveMessages(int level) override
    {
        if (level >= Error && level <= Information)
            m_Counts[level] = 0;
    }
    int GetCount() const override { return m_Counts[0] + m_Counts[1] + m_Counts[2]; }
    int GetMessagesCount(int level) const override
    {
        return level >= Error && level <= Information ? m_Counts[level] : 0;
    }

private:
    int m_Counts[3] = {0, 0, 0};
};

} // namespace Orvex::Fuzz
