/*
 * Writes the host's event log as text lines into a pending file. The order is Open, Take for each
 * block, Close, Commit: text can sit in the stream's buffer until Close, so committing earlier
 * could put a cut-off file in place. A null m_File marks the log as not open, which Take and Close
 * check first.
 */
#include "Tools/zqhost/Process/EditsLog.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ZQHost {

using Platform::HostSDK::CHostEventLog;
using Platform::HostSDK::EHostEventKind;
using Platform::HostSDK::EHostEventOrigin;
using Platform::HostSDK::SHostEvent;

CEditsLog::~CEditsLog()
{
    if (m_File != nullptr)
        std::fclose(m_File);
}

bool CEditsLog::Open(const std::string& path, std::string& error)
{
    if (!m_Pending.Create(path, error))
        return false;
    const int descriptor = m_Pending.Open(error);
    if (descriptor < 0)
        return false;
    // On success the stream owns the descriptor and closes it. On failure it is still ours, and
    // the error text is built before close can change errno.
    m_File = fdopen(descriptor, "w");
    if (m_File == nullptr)
    {
        error = "cannot write " + QuoteText(path) + ": " + std::strerror(errno);
        close(descriptor);
        return false;
    }
    return true;
}

void CEditsLog::Take(CHostEventLog& events, double seconds, const CControlTable& controls)
{
    if (m_File != nullptr)
    {
        for (const SHostEvent& event : events.GetEvents())
        {
            if (event.origin != EHostEventOrigin::Plugin || event.kind == EHostEventKind::Echo)
                continue;
            const SControlInfo* control = controls.Get(event.control);
            // Whatever is neither touch nor release is called "set", but only an automation event
            // gets the two value fields below.
            const char* kind = event.kind == EHostEventKind::Touch     ? "touch"
                               : event.kind == EHostEventKind::Release ? "release"
                                                                       : "set";
            // A control missing from the table gets an empty name, so the later fields keep their
            // columns.
            std::fprintf(m_File, "%.6f\t%s\t%d\t%s", seconds, kind, static_cast<int>(event.control),
                         control != nullptr ? control->name.c_str() : "");
            if (event.kind == EHostEventKind::Automation)
                std::fprintf(m_File, "\t%d\t%s", static_cast<int>(event.value),
                             controls.GetValueText(event.control, event.value).c_str());
            std::fputc('\n', m_File);
        }
    }
    events.Clear();
}

bool CEditsLog::Close(std::string& error)
{
    if (m_File == nullptr)
        return true;
    // Read before fclose, after which the stream may not be used. The result of fclose counts as
    // well, since it writes out the last buffered text.
    const bool written = std::ferror(m_File) == 0;
    const bool closed = std::fclose(m_File) == 0;
    // Cleared on failure too, or the destructor would close the stream a second time.
    m_File = nullptr;
    if (!written || !closed)
    {
        error = "cannot write " + QuoteText(m_Pending.GetDestination()) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool CEditsLog::Commit(std::string& error)
{
    return m_Pending.Commit(error);
}

} // namespace ZQHost
