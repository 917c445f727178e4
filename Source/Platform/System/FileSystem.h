#pragma once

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

} // namespace Platform
