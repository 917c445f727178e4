// Paths of files named in attributes, resolved against the folder of the file
// given to the parse, with the variants skins name by parts ("image",
// "_pushed", "_mask").
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/System/FilePath.h"

namespace Orvex::SkinEngine {

namespace {

/// Parts `first` to `last` (both included; none when last < first) joined.
Core::CCharString JoinParts(const CSkinParser::CNameParts& parts, size_t first, size_t last)
{
    Core::CCharString joined;
    for (size_t i = first; i <= last && i < parts.size(); ++i)
        joined.Append(parts[i]);
    return joined;
}

Core::CCharString JoinAll(const CSkinParser::CNameParts& parts)
{
    return parts.empty() ? Core::CCharString() : JoinParts(parts, 0, parts.size() - 1);
}

} // namespace

// Null tells the callers here that the attribute gives no path, and it is what sends them on to
// their next candidate. The array from the reader is owned by the result.
std::unique_ptr<char[]> CSkinParser::GetPath(const Containers::IConstNamedAttributes& attributes,
                                             const char* name) const
{
    return std::unique_ptr<char[]>(Containers::GetPathAttribute(attributes, name, m_RootFolder));
}

// The attribute `name` + `suffix` wins and its path is taken as written. Only without it is
// `insertion` put before the extension of the plain attribute's file: with "image" set to "a.png"
// and insertion "_mask", "a_mask.png" comes back. Neither path is checked on disk.
std::unique_ptr<char[]> CSkinParser::GetFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                                      const char* name, const char* suffix, const char* insertion)
{
    Core::CCharString suffixed(name);
    suffixed.Append(suffix);
    if (std::unique_ptr<char[]> path = GetPath(attributes, suffixed))
        return path;
    std::unique_ptr<char[]> path = GetPath(attributes, name);
    if (path == nullptr || insertion == nullptr)
        return path;
    System::CFilePath inserted(path.get());
    inserted.InsertBeforeExtension(insertion);
    return std::unique_ptr<char[]>(inserted.Duplicate());
}

// For {"image", "_pushed", "_mask"} it tries "image_pushed_mask" as it stands, then "image_pushed"
// with "_mask" inserted, then "image" with "_pushed_mask" inserted. A path whose file is missing
// doesn't end the search.
std::unique_ptr<char[]> CSkinParser::FindExistingFile(const Containers::IConstNamedAttributes& attributes,
                                                      const CNameParts& parts)
{
    // The longest attribute name present first, the remaining parts inserted
    // before the extension of its file.
    for (size_t k = parts.size(); k-- > 0;)
    {
        const std::unique_ptr<char[]> path = GetPath(attributes, JoinParts(parts, 0, k));
        if (path == nullptr)
            continue;
        System::CFilePath variant(path.get());
        // At the last `k` the range starts past its end, so nothing is inserted.
        variant.InsertBeforeExtension(JoinParts(parts, k + 1, parts.size() - 1));
        if (FileExists(variant))
            return std::unique_ptr<char[]>(variant.Duplicate());
    }
    return nullptr;
}

std::unique_ptr<char[]> CSkinParser::GetImageFileAttribute(const Containers::IConstNamedAttributes& attributes,
                                                           const CNameParts& nameParts)
{
    // An attribute with the full name is final even if its file doesn't exist; only the fallbacks
    // below must be found on disk.
    if (std::unique_ptr<char[]> path = GetPath(attributes, JoinAll(nameParts)))
        return path;
    // Parts are dropped from the end, so {"image", "_pushed"} can end at the plain "image" file.
    for (size_t m = nameParts.size(); m > 0; --m)
    {
        const CNameParts leading(nameParts.begin(), nameParts.begin() + static_cast<std::ptrdiff_t>(m));
        if (std::unique_ptr<char[]> found = FindExistingFile(attributes, leading))
            return found;
    }
    return nullptr;
}

std::unique_ptr<char[]> CSkinParser::GetDerivedImageFileAttribute(
    const Containers::IConstNamedAttributes& attributes, const CNameParts& nameParts, const CNameParts& suffixParts)
{
    Core::CCharString whole = JoinAll(nameParts);
    whole.AppendString(JoinAll(suffixParts));
    if (std::unique_ptr<char[]> path = GetPath(attributes, whole))
        return path;
    // Name parts are dropped from the end and, within each length, suffix parts from the front.
    // Name {"image", "_pushed"} with suffix {"_a", "_b"} tries image_pushed_a_b, image_pushed_b,
    // image_a_b, image_b. The last suffix part stays in each candidate, so the underived image is
    // not returned in its place.
    for (size_t m = nameParts.size(); m > 0; --m)
    {
        for (size_t j = 0; j < suffixParts.size(); ++j)
        {
            CNameParts parts(nameParts.begin(), nameParts.begin() + static_cast<std::ptrdiff_t>(m));
            parts.insert(parts.end(), suffixParts.begin() + static_cast<std::ptrdiff_t>(j), suffixParts.end());
            if (std::unique_ptr<char[]> found = FindExistingFile(attributes, parts))
                return found;
        }
    }
    return nullptr;
}

} // namespace Orvex::SkinEngine
