#pragma once

#include <string>

namespace ZQHost {

/// An output file that appears only when the whole job succeeds: its content
/// goes to a temporary file beside the destination, which Commit renames over
/// it. Until then, and after any failure, the destination stays as it was.
/// Thread: one at a time. Real-time safe: no (file system).
/// Ownership: the object owns its temporary file and removes it when
/// destroyed uncommitted.
class CPendingFile
{
public:
    CPendingFile() = default;
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    ~CPendingFile();

    /// Makes the temporary file beside `destination`. False, with `error` set,
    /// when its folder does not take a new file.
    bool Create(const std::string& destination, std::string& error);

    /// The path to write the content to; "" before Create.
    const std::string& GetTemporaryPath() const { return m_TemporaryPath; }

    /// Gives the file the permissions of a newly created file and renames it
    /// over the destination. False, with `error` set, on failure; the
    /// temporary file is gone either way.
    bool Commit(std::string& error);

private:
    std::string m_Destination;
    std::string m_TemporaryPath;
};

} // namespace ZQHost
