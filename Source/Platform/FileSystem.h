#pragma once

#include <cstdio>

namespace Platform {

// The file-system services the framework needs, one function each.
// Thread: any. Real-time safe: no (system calls). Paths are NUL-terminated
// texts; a null path fails.

enum class EMakeDirectoryResult
{
    Created,
    AlreadyExists, // a folder of that name was there before
    Failed         // missing parent, no permission, a file of that name, ...
};

/// Creates one folder with the permission bits `mode` (for example 0700);
/// missing parent folders are not created.
EMakeDirectoryResult MakeDirectory(const char* path, unsigned mode);

/// True when a file-system entry of any kind exists at `path`.
bool PathExists(const char* path);

/// Opens the regular file at `path` (a link is followed) for reading, without
/// ever waiting: a FIFO, which a plain open would wait on for a writer for
/// ever, a device, a socket or a folder is refused before anything is read.
/// The one check of every file the program reads by a name it was given.
/// -1 for a null path, a missing file, one that cannot be opened, or
/// anything but a regular file. Ownership: the caller closes the descriptor,
/// which is closed on exec.
int OpenRegularFile(const char* path);

/// OpenRegularFile as a stream for binary reading; null where it gives -1.
/// Ownership: the caller closes the stream (fclose).
std::FILE* OpenRegularFileStream(const char* path);

/// Whether OpenRegularFile opens `path`, for the libraries that open the
/// files they read by name themselves: they are handed only names that pass.
bool IsReadableRegularFile(const char* path);

} // namespace Platform
