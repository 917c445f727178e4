#include "Platform/Text/FontFiles.h"

#include "Platform/FileSystem.h"
#include "Platform/Text/FontconfigFunctions.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Platform::Text {

namespace {

/// The files registered, in registration order: fontconfig can only forget
/// all application fonts at once, so the others are registered again.
std::vector<std::string>& RegisteredFiles()
{
    static std::vector<std::string> files;
    return files;
}

// fontconfig opens the file by name and would wait for ever on a FIFO.
bool AddToConfig(const char* path)
{
    return IsReadableRegularFile(path) &&
           FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path)) == FcTrue;
}

} // namespace

bool RegisterFontFile(const char* path)
{
    if (path == nullptr)
        return false;
    auto& files = RegisteredFiles();
    if (std::find(files.begin(), files.end(), path) != files.end())
        return true;
    if (!AddToConfig(path))
        return false;
    files.emplace_back(path);
    return true;
}

void UnregisterFontFile(const char* path)
{
    if (path == nullptr)
        return;
    auto& files = RegisteredFiles();
    const auto found = std::find(files.begin(), files.end(), path);
    if (found == files.end())
        return;
    files.erase(found);
    FcConfigAppFontClear(nullptr);
    for (const std::string& file : files)
        AddToConfig(file.c_str());
}

} // namespace Platform::Text
