#include "Platform/Text/FontFiles.h"

#include "Platform/Files/RegularFiles.h"
#include "Platform/Text/FontconfigFunctions.h"
#include "Platform/Text/LineShaper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Platform::Text {

namespace {

struct SRegisteredFile
{
    std::string path;
    int registrations;
};

/// The files registered, in registration order: fontconfig can only forget
/// all application fonts at once, so the others are registered again.
std::vector<SRegisteredFile>& RegisteredFiles()
{
    static std::vector<SRegisteredFile> files;
    return files;
}

std::vector<SRegisteredFile>::iterator FindFile(const char* path)
{
    auto& files = RegisteredFiles();
    return std::find_if(files.begin(), files.end(),
                        [path](const SRegisteredFile& file) { return file.path == path; });
}

// fontconfig opens the file by name and would wait for ever on a FIFO: only
// a regular file that opens is handed on.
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
    const auto found = FindFile(path);
    if (found != RegisteredFiles().end())
    {
        ++found->registrations;
        return true;
    }
    if (!AddToConfig(path))
        return false;
    RegisteredFiles().push_back(SRegisteredFile{path, 1});
    CLineShaper::FontsChanged();
    return true;
}

void UnregisterFontFile(const char* path)
{
    if (path == nullptr)
        return;
    const auto found = FindFile(path);
    if (found == RegisteredFiles().end() || --found->registrations > 0)
        return;
    RegisteredFiles().erase(found);
    FcConfigAppFontClear(nullptr);
    for (const SRegisteredFile& file : RegisteredFiles())
        AddToConfig(file.path.c_str());
    CLineShaper::FontsChanged();
}

} // namespace Platform::Text
