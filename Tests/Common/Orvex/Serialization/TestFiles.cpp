/*
 * Locates files kept beside this source, reads them whole, and names temporary files by process.
 */
#include "Common/Orvex/Serialization/TestFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Orvex::Serialization::Testing {

std::string TestFilePath(const std::string& relative)
{
    const std::string here = __FILE__;
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, leaving just `relative`.
    return here.substr(0, here.rfind('/') + 1) + relative;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

CTemporaryFile::CTemporaryFile(const char* name)
    : m_Path("/tmp/orvex-tests-" + std::to_string(getpid()) + "-" + name)
{
}

CTemporaryFile::~CTemporaryFile()
{
    // The result is ignored, since a test may never create the file.
    std::remove(m_Path.c_str());
}

} // namespace Orvex::Serialization::Testing
