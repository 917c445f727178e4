#pragma once

#include <string>

namespace Platform {

// Replacing a file in one step: the new content is written to a temporary file
// in the same folder, which is then renamed over the old file, so that a reader
// or a crash sees either the whole old file or the whole new one.
// Thread: any. Real-time safe: no (system calls).

/// Creates an empty file of a new, unique name beside `path` (in its folder,
/// starting with its file name), readable and writable by its owner only, and
/// returns that name; "" when it cannot be created.
std::string CreateTemporaryFileBeside(const char* path);

/// Flushes the temporary file to disk and renames it over `path`. On failure
/// the temporary file is removed and `path` stays as it was. True on success.
bool CommitTemporaryFile(const char* temporaryPath, const char* path);

/// Removes a temporary file that will not be committed.
void DiscardTemporaryFile(const char* temporaryPath);

} // namespace Platform
