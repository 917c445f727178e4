#include "Orvex/Core/Utilities/MemMessageLog.h"

namespace Orvex::CoreUtilities {

void CMemMessageLog::Log(int level, const char* text, std::uint32_t verbosity)
{
    if (verbosity > m_Threshold)
        return;
    CMessage message;
    message.level = level;
    message.text = text;
    message.threshold = m_Threshold;
    m_Messages.Append(message);
}

void CMemMessageLog::Clear()
{
    // A fresh vector frees the block, so no message text lingers beyond the count.
    m_Messages = CMessages();
}

void CMemMessageLog::RemoveMessages(int level)
{
    for (int i = m_Messages.GetCount() - 1; i >= 0; --i)
        if (m_Messages[i].level == level)
            m_Messages.RemoveAt(i);
}

int CMemMessageLog::GetCount() const
{
    int count = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
        if (IsCounted(m_Messages[i]))
            ++count;
    return count;
}

int CMemMessageLog::GetMessagesCount(int level) const
{
    int count = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
        if (m_Messages[i].level == level && IsCounted(m_Messages[i]))
            ++count;
    return count;
}

} // namespace Orvex::CoreUtilities
