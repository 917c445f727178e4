/*
 * Lets output be written in full before it replaces the destination. Create picks the route, Open
 * gives a descriptor on it, and Commit puts the temporary file in place or, for a device, does
 * nothing. An empty m_TemporaryPath is what tells them that writing is direct.
 */
#include "Tools/zqhost/Host/PendingFile.h"

#include "Tools/zqhost/Host/InterruptCleanup.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include "Platform/System/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace ZQHost {

namespace {

/// What open() gives any new file before the file creation mask.
constexpr unsigned NewFilePermissions = 0666;

// Reads errno, so it must be called before anything else can change it.
std::string CannotWrite(const std::string& destination)
{
    return "cannot write " + QuoteText(destination) + ": " + std::strerror(errno);
}

} // namespace

CPendingFile::~CPendingFile()
{
    Discard();
}

bool CPendingFile::Create(const std::string& destination, std::string& error)
{
    // The object can be used again: what an earlier Create left uncommitted is removed first.
    Discard();
    m_Destination = destination;
    const Platform::EFileKind kind = Platform::GetFileKind(destination.c_str());
    if (kind == Platform::EFileKind::Folder)
    {
        error = "cannot write " + QuoteText(destination) + ": it is a folder";
        return false;
    }
    if (kind == Platform::EFileKind::Other)
        return true;
    // Spans both the making and the registering of the temporary file, since an interrupt between
    // the two would leave a file that is not yet listed for removal.
    const CInterruptsHeld held;
    m_TemporaryPath = Platform::CreateTemporaryFileBeside(destination.c_str(), NewFilePermissions);
    if (m_TemporaryPath.empty())
    {
        error = "cannot create a file beside " + QuoteText(destination) + ": " + std::strerror(errno);
        return false;
    }
    RemoveOnInterrupt(m_TemporaryPath);
    return true;
}

// O_TRUNC makes a second Open start the temporary file afresh, and O_NOCTTY keeps a terminal
// device from becoming the controlling terminal.
int CPendingFile::Open(std::string& error) const
{
    // A device or FIFO is only opened: it must not be made where it vanished.
    const int descriptor = m_TemporaryPath.empty() ? open(m_Destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)
                                                   : open(m_TemporaryPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        error = CannotWrite(m_Destination);
    return descriptor;
}

bool CPendingFile::Commit(std::string& error)
{
    if (m_TemporaryPath.empty())
        return true;
    const CInterruptsHeld held;
    const bool committed = Platform::CommitTemporaryFile(m_TemporaryPath.c_str(), m_Destination.c_str());
    if (!committed)
        error = CannotWrite(m_Destination);
    ForgetOnInterrupt(m_TemporaryPath);
    // The empty path makes the destructor's Discard do nothing, after a failed commit as well.
    m_TemporaryPath.clear();
    return committed;
}

void CPendingFile::Discard()
{
    if (m_TemporaryPath.empty())
        return;
    const CInterruptsHeld held;
    Platform::DiscardTemporaryFile(m_TemporaryPath.c_str());
    ForgetOnInterrupt(m_TemporaryPath);
    m_TemporaryPath.clear();
}

} // namespace ZQHost
