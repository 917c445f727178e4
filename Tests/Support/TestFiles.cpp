/*
 * Locates kept test files from the path this source was compiled under, and reads and writes whole
 * files as raw bytes.
 */
#include "Support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Orvex::Tests {

std::string TestFilePath(const std::string& relative)
{
    // This file is Tests/Support/TestFiles.cpp.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / relative).string();
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that does not open yields no characters, so the iterators meet at once and the string
    // is empty.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

} // namespace Orvex::Tests
