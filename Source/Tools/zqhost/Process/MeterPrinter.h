#pragma once

#include "Tools/zqhost/Host/ControlTable.h"

#include "Platform/HostSDK/Host/HostInstance.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace ZQHost {

/// Prints the plug-in's output controls (its meters) whenever one of them
/// changed: the host sees the plug-in's output updates only as new values of
/// those controls. One line per change:
///     "meters at 1.234 s: NAME TEXT | NAME TEXT | ..."
/// and at the end a summary of the whole run: each output's highest and
/// lowest value (a limiter's attenuation, shown below 0 dB, is deepest at its
/// lowest) and, for a two-position output such as a clip light, how often it
/// came on.
/// Thread: one at a time. Real-time safe: no (output).
/// Ownership: the host instance and the control table stay the caller's and
/// must outlive the printer; the stream too.
class CMeterPrinter
{
public:
    CMeterPrinter(const Platform::HostSDK::CHostInstance& host, const CControlTable& controls, std::FILE* stream);

    /// Reads the output controls after a block; true when any of them changed
    /// since the last look.
    bool Poll();

    /// Prints the output controls as last read, at `seconds`.
    void Print(double seconds);

    /// Prints the summary of every value read after a block so far (nothing
    /// for an empty file).
    void PrintSummary();

private:
    struct SOutput
    {
        const SControlInfo* control;
        /// As last read, from before the first block on.
        std::int32_t value;
        /// Over the values read after blocks. Units: control values.
        std::int32_t lowest;
        std::int32_t highest;
        long long timesOn;
    };

    const Platform::HostSDK::CHostInstance& m_Host;
    const CControlTable& m_Controls;
    std::FILE* m_Stream;
    std::vector<SOutput> m_Outputs;
};

} // namespace ZQHost
