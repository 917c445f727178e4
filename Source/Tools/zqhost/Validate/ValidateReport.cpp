/*
 * Prints and counts the results of checks. A check gathers its failed cases in CValidateFailures,
 * whose text is empty when none failed, and Record takes that empty text as a pass.
 */
#include "Tools/zqhost/Validate/ValidateReport.h"

namespace ZQHost {

CValidateReport::CValidateReport(std::FILE* stream) : m_Stream(stream)
{
}

void CValidateReport::Record(const std::string& name, const std::string& failure)
{
    if (failure.empty())
    {
        ++m_Passed;
        std::fprintf(m_Stream, "ok    %s\n", name.c_str());
    }
    else
    {
        ++m_Failed;
        std::fprintf(m_Stream, "FAIL  %s: %s\n", name.c_str(), failure.c_str());
    }
    // Flushed after each line, so results already printed survive if a later check crashes.
    std::fflush(m_Stream);
}

void CValidateReport::PrintSummary() const
{
    std::fprintf(m_Stream, "%d passed, %d failed\n", m_Passed, m_Failed);
    std::fflush(m_Stream);
}

void CValidateFailures::Add(const std::string& description)
{
    if (m_Count++ == 0)
        m_First = description;
}

std::string CValidateFailures::GetText() const
{
    if (m_Count == 0)
        return std::string();
    if (m_Count == 1)
        return m_First;
    // Three failures read as the first one plus "(and 2 more)".
    return m_First + " (and " + std::to_string(m_Count - 1) + " more)";
}

} // namespace ZQHost
