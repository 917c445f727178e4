#pragma once

#include <string>

namespace Platform {

// Replacing a file in one step: the new content is written to a temporary file
// in the same folder, which is then renamed over the old file, so that a reader
// or a crash sees either the whole old file or the whole new one.
//
// A path that is a symbolic link stands for the file the link leads to (also
// one that does not exist yet): that file is replaced and the link stays. Only
// a regular file, or a path where nothing is, is replaced: a rename over a
// device, a FIFO or a folder would put a plain file in its place. The
// replacing file keeps the replaced one's permissions, and its owner and group
// where the process may give them. A file with more than one name (hard
// links) is written over in place instead, so that every name still reads
// the same content: a rename would give the new content to one name only.
// Thread: any. Real-time safe: no (system calls). Failures set errno.

/// What a write to a path meets, symbolic links followed.
enum class EFileKind
{
    Missing, ///< nothing there (or a link to nothing): a new file would be made
    Regular, ///< a regular file, which a replacement renames over
    Folder,
    Other ///< a device, a FIFO or a socket: written to as it is, never replaced
};

/// The kind of what stands at `path`. A path that cannot be looked at (no
/// permission, a loop of links) counts as Missing: making the file there then
/// fails with the reason.
EFileKind GetFileKind(const char* path);

/// `path` with the symbolic links of its last component followed, also to a
/// file that does not exist yet: the path a write to `path` makes or replaces.
/// "" (errno ELOOP) when the links go round. The folders on the way are left
/// to the system's own look-up.
std::string FollowLinks(const char* path);

/// Creates an empty file of a new, unique name beside the file `path` stands
/// for (in its folder, starting with its file name), with the permission bits
/// `permissions` less the process's file creation mask (as open() applies
/// them), and returns that name; "" when it cannot be created.
std::string CreateTemporaryFileBeside(const char* path, unsigned permissions = 0600);

/// Gives the temporary file the permissions and owner of the file `path`
/// stands for when there is one, flushes it to disk, renames it over that
/// file and flushes their folder; a file with several hard links gets the
/// temporary file's content copied into it and the temporary file removed. On failure (also when that file is not a
/// regular one) the temporary file is removed and `path` stays as it was.
/// True on success.
bool CommitTemporaryFile(const char* temporaryPath, const char* path);

/// Removes a temporary file that will not be committed.
void DiscardTemporaryFile(const char* temporaryPath);

} // namespace Platform
