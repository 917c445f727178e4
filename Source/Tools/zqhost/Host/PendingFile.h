#pragma once

#include <string>

namespace ZQHost {

/// An output file that appears only when the whole job succeeds. A regular
/// file, or a new one, gets its content in a temporary file beside it (beside
/// the file a symbolic link leads to), which Commit renames over it: the
/// replaced file's permissions and owner stay, a new file gets the
/// permissions any new file of the user gets. Until then, after any failure,
/// and when an interrupt ends zqhost, the destination stays as it was and the
/// temporary file goes. Anything else that takes writes (a device such as
/// /dev/null, a FIFO) is written to directly: there is nothing to replace. A
/// folder is refused.
/// Thread: one at a time (the main thread). Real-time safe: no (file system).
/// Ownership: the object owns its temporary file and removes it when
/// destroyed uncommitted.
class CPendingFile
{
public:
    CPendingFile() = default;
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    ~CPendingFile();

    /// Prepares the output at `destination`. False, with `error` set, when it
    /// is a folder or its folder does not take a new file.
    bool Create(const std::string& destination, std::string& error);

    /// Opens the file the content goes to, for writing. Returns its
    /// descriptor (the caller's to close), or -1 with `error` set.
    int Open(std::string& error) const;

    /// The path given to Create, which messages name.
    const std::string& GetDestination() const { return m_Destination; }

    /// Puts the content in place of the destination. False, with `error` set,
    /// on failure; the temporary file is gone either way.
    bool Commit(std::string& error);

private:
    void Discard();

    std::string m_Destination;
    /// "" when the destination is written directly.
    std::string m_TemporaryPath;
};

} // namespace ZQHost
