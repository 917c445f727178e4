#pragma once

#include <cstdio>
#include <string>

namespace ZQHost {

/// The outcome of `zqhost validate`: one line per check as it ends, "ok" or
/// "FAIL" with the first case that went wrong, then the closing count.
/// Thread: one at a time. Real-time safe: no (prints).
/// Ownership: the stream stays the caller's and must outlive the report.
class CValidateReport
{
public:
    explicit CValidateReport(std::FILE* stream);

    /// Prints the check `name` as passed when `failure` is "", else as failed
    /// with `failure` as the reason.
    void Record(const std::string& name, const std::string& failure);

    /// Prints "N passed, N failed".
    void PrintSummary() const;

    int GetPassedCount() const { return m_Passed; }
    int GetFailedCount() const { return m_Failed; }

private:
    std::FILE* m_Stream;
    int m_Passed = 0;
    int m_Failed = 0;
};

/// The first failure of a check that looks at many cases, and how many failed.
/// Thread: one at a time. Real-time safe: no (allocates).
class CValidateFailures
{
public:
    /// Notes the failure of one case, `description` saying which and how.
    void Add(const std::string& description);

    /// "" when no case failed; else the first failure and the count of the others.
    std::string GetText() const;

private:
    std::string m_First;
    int m_Count = 0;
};

} // namespace ZQHost
