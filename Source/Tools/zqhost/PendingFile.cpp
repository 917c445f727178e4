#include "PendingFile.h"

#include "Platform/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace ZQHost {

namespace {

/// The permissions open() would give a new file: read and write for all, less
/// the process's file creation mask, which can only be read by setting it.
mode_t NewFilePermissions()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

CPendingFile::~CPendingFile()
{
    if (!m_TemporaryPath.empty())
        Platform::DiscardTemporaryFile(m_TemporaryPath.c_str());
}

bool CPendingFile::Create(const std::string& destination, std::string& error)
{
    std::string temporaryPath = Platform::CreateTemporaryFileBeside(destination.c_str());
    if (temporaryPath.empty())
    {
        error = "cannot create a file beside \"" + destination + "\": " + std::strerror(errno);
        return false;
    }
    if (!m_TemporaryPath.empty())
        Platform::DiscardTemporaryFile(m_TemporaryPath.c_str());
    m_Destination = destination;
    m_TemporaryPath = temporaryPath;
    return true;
}

bool CPendingFile::Commit(std::string& error)
{
    const std::string temporaryPath = m_TemporaryPath;
    m_TemporaryPath.clear();
    if (chmod(temporaryPath.c_str(), NewFilePermissions()) != 0 ||
        !Platform::CommitTemporaryFile(temporaryPath.c_str(), m_Destination.c_str()))
    {
        error = "cannot write \"" + m_Destination + "\": " + std::strerror(errno);
        Platform::DiscardTemporaryFile(temporaryPath.c_str());
        return false;
    }
    return true;
}

} // namespace ZQHost
