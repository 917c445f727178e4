#pragma once

#include <cstdio>

namespace ZQHost {

/// A one-line progress bar redrawn in place, shown only when its stream is a
/// terminal: a redirected stream stays free of carriage returns.
/// Thread: one at a time. Real-time safe: no (terminal output).
/// Ownership: the stream stays the caller's. Units: frames.
class CProgressBar
{
public:
    /// A bar for `totalFrames` frames (0 when unknown: no bar) on `stream`.
    CProgressBar(std::FILE* stream, long long totalFrames);

    /// Shows `doneFrames` of the total; redraws only when the shown percentage
    /// changes or the bar was cleared.
    void Update(long long doneFrames);

    /// Removes the bar from its line, so that other output starts on a clean
    /// line; the next Update draws it again.
    void Clear();

    /// Draws the full bar and ends its line.
    void Finish();

private:
    void Draw(int percent);

    std::FILE* m_Stream;
    long long m_TotalFrames;
    bool m_Shown;
    int m_ShownPercent = -1;
};

} // namespace ZQHost
