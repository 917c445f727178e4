#pragma once

#include <cstdio>

namespace Platform {

// The one check of every file the program reads by a name it was given,
// shared by the static platform layer and the desktop's services.
// Thread: any. Real-time safe: no (system calls). Paths are NUL-terminated
// texts; a null path fails.

/// Opens the regular file at `path` (a link is followed) for reading, without
/// ever waiting: a FIFO, which a plain open would wait on for a writer for
/// ever, a device, a socket or a folder is refused before anything is read.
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
