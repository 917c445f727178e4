#include "Platform/System/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

/// As the kernel's own limit on the links one path look-up follows.
constexpr int MostLinksFollowed = 40;

/// Tries of new names before giving up on a folder full of look-alikes.
constexpr int NameTries = 100;

/// Keeps errno across the clean-up after a failure, so that the caller reads
/// the reason of the failure itself.
class CErrnoKeeper
{
public:
    CErrnoKeeper() : m_Errno(errno) {}
    ~CErrnoKeeper() { errno = m_Errno; }
    CErrnoKeeper(const CErrnoKeeper&) = delete;
    CErrnoKeeper& operator=(const CErrnoKeeper&) = delete;

private:
    int m_Errno;
};

/// The folder part of `path` with its final "/" ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// Six characters for a new name, from the system's random source, or from
/// the clock and the process when that has none to give.
std::string RandomSuffix()
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes))
    {
        timespec now = {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ULL ^
                            static_cast<std::uint64_t>(getpid()) << 20;
        for (unsigned char& byte : bytes)
        {
            byte = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string suffix;
    for (unsigned char byte : bytes)
        suffix += Alphabet[byte % (sizeof Alphabet - 1)];
    return suffix;
}

/// Gives the file open at `file` the permissions of `replaced`, and its owner
/// and group as far as the process may: a user can give a file a group of
/// their own but no other owner. The set-user and set-group bits go where
/// the owner or group they belong to could not be kept.
bool KeepOwnerAndPermissions(int file, const struct stat& replaced)
{
    struct stat own;
    if (fstat(file, &own) != 0)
        return false;
    mode_t permissions = replaced.st_mode & 07777;
    if ((own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid) &&
        fchown(file, replaced.st_uid, replaced.st_gid) != 0)
    {
        permissions &= ~static_cast<mode_t>(S_ISUID);
        if (own.st_gid != replaced.st_gid && fchown(file, static_cast<uid_t>(-1), replaced.st_gid) != 0)
            permissions &= ~static_cast<mode_t>(S_ISGID);
    }
    return fchmod(file, permissions) == 0;
}

/// Flushes the folder that holds `path`, so that a rename in it is on the
/// disk. A file system that cannot flush a folder (EINVAL) has nothing to do.
bool SyncFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    CErrnoKeeper keeper;
    close(descriptor);
    return synced;
}

/// Writes the content of the file `source` over the file `target` in place,
/// keeping its inode, and flushes it to disk.
bool CopyContentInto(const char* source, const char* target)
{
    const int from = open(source, O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    const int to = open(target, O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool copied = to >= 0;
    std::vector<char> block(1 << 16);
    while (copied)
    {
        const ssize_t length = read(from, block.data(), block.size());
        if (length <= 0)
        {
            copied = length == 0;
            break;
        }
        for (ssize_t written = 0; copied && written < length;)
        {
            const ssize_t step = write(to, block.data() + written, static_cast<std::size_t>(length - written));
            copied = step > 0;
            written += step > 0 ? step : 0;
        }
    }
    copied = copied && fsync(to) == 0;
    CErrnoKeeper keeper;
    if (to >= 0 && close(to) != 0)
        copied = false;
    close(from);
    return copied;
}

/// Fails the commit: the temporary file goes, errno stays the failure's.
bool Abandon(const char* temporaryPath)
{
    CErrnoKeeper keeper;
    DiscardTemporaryFile(temporaryPath);
    return false;
}

} // namespace

std::string FollowLinks(const char* path)
{
    std::string current(path);
    for (int followed = 0; followed <= MostLinksFollowed; ++followed)
    {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return current;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        if (next.compare(0, 1, "/") == 0)
            current = next;
        else
            current = FolderOf(current).append(next);
    }
    errno = ELOOP;
    return std::string();
}

EFileKind GetFileKind(const char* path)
{
    struct stat status;
    if (path == nullptr || stat(path, &status) != 0)
        return EFileKind::Missing;
    if (S_ISREG(status.st_mode))
        return EFileKind::Regular;
    return S_ISDIR(status.st_mode) ? EFileKind::Folder : EFileKind::Other;
}

std::string CreateTemporaryFileBeside(const char* path, unsigned permissions)
{
    if (path == nullptr || *path == '\0')
    {
        errno = EINVAL;
        return std::string();
    }
    const std::string target = FollowLinks(path);
    if (target.empty())
        return std::string();
    for (int attempt = 0; attempt < NameTries; ++attempt)
    {
        std::string name = target + "." + RandomSuffix();
        const int file =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
        if (file >= 0)
        {
            close(file);
            return name;
        }
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

bool CommitTemporaryFile(const char* temporaryPath, const char* path)
{
    if (temporaryPath == nullptr || path == nullptr)
    {
        errno = EINVAL;
        return false;
    }
    const std::string target = FollowLinks(path);
    if (target.empty())
        return Abandon(temporaryPath);
    struct stat replaced;
    const bool replacing = lstat(target.c_str(), &replaced) == 0;
    if (replacing && !S_ISREG(replaced.st_mode))
    {
        errno = S_ISDIR(replaced.st_mode) ? EISDIR : EEXIST;
        return Abandon(temporaryPath);
    }
    if (replacing && replaced.st_nlink > 1)
    {
        if (!CopyContentInto(temporaryPath, target.c_str()))
            return Abandon(temporaryPath);
        DiscardTemporaryFile(temporaryPath);
        return true;
    }
    const int file = open(temporaryPath, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return Abandon(temporaryPath);
    const bool prepared = (!replacing || KeepOwnerAndPermissions(file, replaced)) && fsync(file) == 0;
    const bool closed = close(file) == 0;
    if (!prepared || !closed || std::rename(temporaryPath, target.c_str()) != 0)
        return Abandon(temporaryPath);
    return SyncFolderOf(target);
}

void DiscardTemporaryFile(const char* temporaryPath)
{
    if (temporaryPath != nullptr)
        unlink(temporaryPath);
}

} // namespace Platform
