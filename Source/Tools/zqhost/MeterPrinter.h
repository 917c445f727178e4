#pragma once

#include "ControlTable.h"

#include "Platform/HostSDK/Host/HostInstance.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace ZQHost {

/// Prints the plug-in's output controls (its meters) whenever the plug-in has
/// updated them: the host sees an output update as new values of those
/// controls. One line per update:
///     "meters at 1.234 s: NAME TEXT | NAME TEXT | ..."
/// Thread: one at a time. Real-time safe: no (output).
/// Ownership: the host instance and the control table stay the caller's and
/// must outlive the printer; the stream too.
class CMeterPrinter
{
public:
    CMeterPrinter(const Platform::HostSDK::CHostInstance& host, const CControlTable& controls, std::FILE* stream);

    /// Reads the output controls; true when any of them changed since the
    /// last look.
    bool Poll();

    /// Prints the output controls as last read, at `seconds`.
    void Print(double seconds);

private:
    const Platform::HostSDK::CHostInstance& m_Host;
    const CControlTable& m_Controls;
    std::FILE* m_Stream;
    std::vector<const SControlInfo*> m_Outputs;
    std::vector<std::int32_t> m_Values;
};

} // namespace ZQHost
