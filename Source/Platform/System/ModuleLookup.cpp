#include "Platform/System/ModuleLookup.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

/// `name` with its symbolic links resolved; `name` itself when it names no file.
std::string ResolvedPath(const char* name)
{
    char* resolved = realpath(name, nullptr);
    if (resolved == nullptr)
        return name;
    std::string path(resolved);
    std::free(resolved);
    return path;
}

} // namespace

bool FindImageContaining(const void* address, void*& baseAddress, std::string& path)
{
    Dl_info info;
    link_map* image = nullptr;
    if (address == nullptr || dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) == 0 ||
        info.dli_fname == nullptr)
        return false;
    // The loader gives the main program an empty name and dladdr then reports
    // the program's argv[0], which need not be a path at all.
    const bool isMainProgram = image != nullptr && image->l_name != nullptr && image->l_name[0] == '\0';
    path = isMainProgram ? GetMainExecutablePath() : ResolvedPath(info.dli_fname);
    baseAddress = info.dli_fbase;
    return true;
}

std::string GetMainExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace Platform
