#pragma once

#include <string>

namespace Orvex::Serialization::Testing {

/// The path of a file kept beside these tests, e.g. "Golden/PresetMode0.xml".
std::string TestFilePath(const std::string& relative);

/// The bytes of a file; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

/// A path in the temporary folder, unique to this process; the file is removed
/// when the object goes.
class CTemporaryFile
{
public:
    explicit CTemporaryFile(const char* name);
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    ~CTemporaryFile();
    const char* GetPath() const { return m_Path.c_str(); }

private:
    std::string m_Path;
};

} // namespace Orvex::Serialization::Testing
