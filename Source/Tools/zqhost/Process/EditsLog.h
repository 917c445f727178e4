#pragma once

#include "Tools/zqhost/Host/ControlTable.h"
#include "Tools/zqhost/Host/PendingFile.h"

#include "Platform/HostSDK/Host/HostEventLog.h"

#include <cstdio>
#include <string>

namespace ZQHost {

/// The file of the control edits the plug-in made: one line per touch, set
/// (a value recorded as automation) and release, in the order the host
/// received them, with tab-separated fields
///     seconds  "touch"    control  name
///     seconds  "set"      control  name  control value  value text
///     seconds  "release"  control  name
/// where seconds is the start of the block in which the plug-in made the edit
/// (0 for edits made before processing). The host's own edits and its echoes
/// of the plug-in's edits are left out.
/// Thread: one at a time. Real-time safe: no (file output).
/// Ownership: the object owns its file; the host's event log and the control
/// table stay the caller's.
class CEditsLog
{
public:
    CEditsLog() = default;
    CEditsLog(const CEditsLog&) = delete;
    CEditsLog& operator=(const CEditsLog&) = delete;
    ~CEditsLog();

    /// Starts the file that Commit puts at `path`. False, with `error` set,
    /// when it cannot be made.
    bool Open(const std::string& path, std::string& error);

    /// Writes the plug-in's edits among `events` at `seconds`, then empties
    /// `events` so that the host's log never fills. Without an open file, only
    /// empties it.
    void Take(Platform::HostSDK::CHostEventLog& events, double seconds, const CControlTable& controls);

    /// Completes the file. False, with `error` set, on failure. Without an
    /// open file, true.
    bool Close(std::string& error);

    /// Puts the completed file at its path, once everything else the job
    /// makes succeeded. False, with `error` set, on failure (nothing is put
    /// there then). Without a file, true.
    bool Commit(std::string& error);

private:
    CPendingFile m_Pending;
    std::FILE* m_File = nullptr;
};

} // namespace ZQHost
