#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace Orvex::Tests {

/// A new, empty folder in the system's temporary folder, removed with all it
/// holds when the object goes.
class CTemporaryFolder
{
public:
    explicit CTemporaryFolder(const char* prefix = "orvex-plugin")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr)
            m_Path = name.data();
    }
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;
    ~CTemporaryFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }

    const std::string& GetPath() const { return m_Path; }
    /// The folder / `relative`.
    std::string Join(const std::string& relative) const { return m_Path + "/" + relative; }

private:
    std::string m_Path;
};

/// Takes a new[] text returned by the code under test: its content, "(null)"
/// for null; the text is freed.
inline std::string TakeText(char* text)
{
    const std::unique_ptr<char[]> owner(text);
    return text != nullptr ? text : "(null)";
}

/// The bytes of a file; "" when it cannot be read.
inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Writes `bytes` as the whole file, creating its folders.
inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

/// The path of a file kept beside these tests, e.g. "Golden/Defaults.pref".
inline std::string PluginTestFilePath(const std::string& relative)
{
    return (std::filesystem::path(__FILE__).parent_path() / relative).string();
}

} // namespace Orvex::Tests
