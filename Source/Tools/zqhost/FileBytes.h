#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ZQHost {

// Whole small files (chunks, presets) as bytes.
// Thread: any. Real-time safe: no (file system, allocates).

/// Reads the file at `path`. False, with `error` set, when it cannot be read or
/// is larger than `maximumBytes`.
bool ReadFileBytes(const std::string& path, std::size_t maximumBytes, std::vector<unsigned char>& bytes,
                   std::string& error);

/// Writes `bytes` to `path`; the file appears only once all of it is written,
/// and an earlier file of that name stays as it was on failure. False, with
/// `error` set, on failure.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

} // namespace ZQHost
