#pragma once

#include <string>

/// Files the tests keep in the tree (golden files, corpora) and files they
/// write.
namespace Orvex::Tests {

/// The path of a file kept under Tests/, e.g.
/// "Common/Orvex/Core/Serialization/Golden/PresetMode0.xml".
std::string TestFilePath(const std::string& relative);

/// The bytes of a file; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

/// Writes `bytes` as the whole file, creating its folders.
void WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace Orvex::Tests
