/*
 * Draws a percentage bar over itself on one terminal line. Draw records the percentage it drew in
 * m_ShownPercent; Update compares against that, and Clear sets it to -1, which no percentage
 * equals, so the next Update draws.
 */
#include "Tools/zqhost/Process/ProgressBar.h"

#include <string>
#include <unistd.h>

namespace ZQHost {

namespace {

constexpr int BarWidth = 40;

} // namespace

CProgressBar::CProgressBar(std::FILE* stream, long long totalFrames)
    : m_Stream(stream), m_TotalFrames(totalFrames), m_Shown(totalFrames > 0 && isatty(fileno(stream)) != 0)
{
}

void CProgressBar::Update(long long doneFrames)
{
    if (!m_Shown)
        return;
    // Capped because a percentage past 100 could make Draw's count of dots negative.
    const long long clamped = doneFrames < m_TotalFrames ? doneFrames : m_TotalFrames;
    const int percent = static_cast<int>(clamped * 100 / m_TotalFrames);
    if (percent != m_ShownPercent)
        Draw(percent);
}

void CProgressBar::Clear()
{
    if (!m_Shown || m_ShownPercent < 0)
        return;
    // Draw writes 47 characters (two brackets, 40 cells, a space, four for the percentage), so 48
    // spaces cover them.
    std::fprintf(m_Stream, "\r%*s\r", BarWidth + 8, "");
    std::fflush(m_Stream);
    m_ShownPercent = -1;
}

void CProgressBar::Finish()
{
    if (!m_Shown)
        return;
    Draw(100);
    std::fputc('\n', m_Stream);
    m_Shown = false;
}

void CProgressBar::Draw(int percent)
{
    const int filled = percent * BarWidth / 100;
    const std::string bar = std::string(filled, '#') + std::string(BarWidth - filled, '.');
    std::fprintf(m_Stream, "\r[%s] %3d%%", bar.c_str(), percent);
    std::fflush(m_Stream);
    m_ShownPercent = percent;
}

} // namespace ZQHost
