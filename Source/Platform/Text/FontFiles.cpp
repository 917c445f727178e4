#include "Platform/Text/FontFiles.h"

#include "Platform/Files/RegularFiles.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/FontconfigFunctions.h"
#include "Platform/Text/LineShaper.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform::Text {

namespace {

struct SRegistration
{
    int registrations;
    /// When the file was first registered: the files are registered again in
    /// that order.
    std::uint64_t order;
};

/// The files registered, by path: fontconfig can only forget all application
/// fonts at once, so the others are registered again.
std::unordered_map<std::string, SRegistration>& RegisteredFiles()
{
    static std::unordered_map<std::string, SRegistration> files;
    return files;
}

std::uint64_t NextOrder()
{
    static std::uint64_t next = 0;
    return next++;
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
    const auto found = RegisteredFiles().find(path);
    if (found != RegisteredFiles().end())
    {
        ++found->second.registrations;
        return true;
    }
    // fontconfig appends the faces of a file to its application fonts: those
    // past the count before are the file's, and the fonts need learn only
    // them, not list every face again (a skin may load hundreds of files).
    ReadFontconfigConfiguration();
    const FcFontSet* before = FcConfigGetFonts(nullptr, FcSetApplication);
    const int known = before != nullptr ? before->nfont : 0;
    if (!AddToConfig(path))
        return false;
    RegisteredFiles().emplace(path, SRegistration{1, NextOrder()});
    std::vector<const FcPattern*> added;
    if (const FcFontSet* after = FcConfigGetFonts(nullptr, FcSetApplication))
        added.assign(after->fonts + std::min(known, after->nfont), after->fonts + after->nfont);
    CFont::FacesAdded(added);
    CLineShaper::FacesAdded(added);
    return true;
}

void UnregisterFontFile(const char* path)
{
    if (path != nullptr)
        UnregisterFontFiles({path});
}

void UnregisterFontFiles(const std::vector<std::string>& paths)
{
    bool forgotten = false;
    for (const std::string& path : paths)
    {
        const auto found = RegisteredFiles().find(path);
        if (found == RegisteredFiles().end() || --found->second.registrations > 0)
            continue;
        RegisteredFiles().erase(found);
        forgotten = true;
    }
    if (!forgotten)
        return;
    std::vector<std::pair<std::uint64_t, const std::string*>> kept;
    kept.reserve(RegisteredFiles().size());
    for (const auto& [path, registration] : RegisteredFiles())
        kept.emplace_back(registration.order, &path);
    std::sort(kept.begin(), kept.end());
    FcConfigAppFontClear(nullptr);
    for (const auto& [order, path] : kept)
        AddToConfig(path->c_str());
    CFont::FontsChanged();
    CLineShaper::FontsChanged();
}

} // namespace Platform::Text
