#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ZQHost {

class CPendingFile;

// Whole small files (chunks, presets) as bytes.
// Thread: any. Real-time safe: no (file system, allocates).

/// Reads the file at `path`. False, with `error` set, when it cannot be read or
/// is larger than `maximumBytes`.
bool ReadFileBytes(const std::string& path, std::size_t maximumBytes, std::vector<unsigned char>& bytes,
                   std::string& error);

/// Writes `bytes` as the content of `file`, which its owner commits. False,
/// with `error` set, on failure.
bool WriteFileBytes(const CPendingFile& file, const std::vector<unsigned char>& bytes, std::string& error);

} // namespace ZQHost
