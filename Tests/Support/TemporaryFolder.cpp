/*
 * Makes a uniquely named folder and deletes its whole tree with the object, turning a file system
 * error into an empty path instead of an exception.
 */
#include "Support/TemporaryFolder.h"

#include <filesystem>
#include <stdlib.h>
#include <system_error>
#include <vector>

namespace Orvex::Tests {

CTemporaryFolder::CTemporaryFolder(const char* prefix)
{
    std::error_code error;
    const std::string pattern = (std::filesystem::temp_directory_path(error) / prefix).string() + ".XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!error && mkdtemp(name.data()) != nullptr)
        m_Path = name.data();
}

CTemporaryFolder::~CTemporaryFolder()
{
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}

} // namespace Orvex::Tests
