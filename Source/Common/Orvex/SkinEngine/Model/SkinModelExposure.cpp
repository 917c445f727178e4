/*
 * Records the identifiers and wildcard patterns a model uses, and answers whether a given
 * identifier is used, as a yes or no or as a bit mask. Plain identifiers go into a hash set and
 * patterns into an ordered one; the mask queries all end in one lookup that tries the hash set
 * before the patterns. That lookup reads its key from a shared mutable buffer, so even const
 * queries write to the object and two of them must not overlap.
 */
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

#include "Orvex/Core/Utilities/StringFunctions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Orvex::SkinEngine {

namespace {

// A skin names about a hundred identifiers.
constexpr std::size_t InitialIdBuckets = 100;

} // namespace

CSkinModelExposure::CSkinModelExposure() : m_Ids(InitialIdBuckets)
{
}

void CSkinModelExposure::AddUsedId(const char* id)
{
    const char* const text = id != nullptr ? id : "";
    if (CoreUtilities::StrHasWildcard(text))
        m_Patterns.emplace(text);
    else
        m_Ids.emplace(text);
}

bool CSkinModelExposure::IsUsed(const char* id) const
{
    m_Key.assign(id != nullptr ? id : "");
    return IsKeyUsed();
}

bool CSkinModelExposure::IsUsed(const char* id, const char* suffix) const
{
    m_Key.assign(id != nullptr ? id : "");
    m_Key.append(suffix);
    return IsKeyUsed();
}

bool CSkinModelExposure::IsKeyUsed() const
{
    if (m_Ids.count(m_Key) != 0)
        return true;
    for (const std::string& pattern : m_Patterns)
    {
        if (CoreUtilities::StrMatchWildcard(m_Key.c_str(), pattern.c_str(), true, '\0'))
            return true;
    }
    return false;
}

bool CSkinModelExposure::MayUseIdsStartingWith(const char* prefix) const
{
    const std::string_view head(prefix != nullptr ? prefix : "");
    const auto startsWithHead = [head](std::string_view id) { return id.substr(0, head.size()) == head; };
    if (std::any_of(m_Ids.begin(), m_Ids.end(), startsWithHead))
        return true;
    for (const std::string& pattern : m_Patterns)
    {
        // An identifier that a pattern matches begins with the pattern's
        // literal text, so both beginnings must agree.
        const std::string_view literal = std::string_view(pattern).substr(0, pattern.find('*'));
        // Comparing only the shared length lets either side be the longer. Pattern "osc*" against
        // prefix "osc1_" compares three characters and agrees; pattern "*" has no literal text,
        // compares none and so agrees with every prefix.
        const std::size_t common = std::min(literal.size(), head.size());
        if (literal.substr(0, common) == head.substr(0, common))
            return true;
    }
    return false;
}

std::uint32_t CSkinModelExposure::GetUsage(const char* id) const
{
    return IsUsed(id) ? UsedObject : 0;
}

std::uint32_t CSkinModelExposure::GetParamUsage(const char* id) const
{
    // Each bit is tested on its own: when only "gain.max" was recorded, "gain" yields 16, without
    // the object's own bit. Callers must therefore test for non-zero, not for bit 1, to learn
    // whether any part is used.
    std::uint32_t usage = GetUsage(id);
    if (IsUsed(id, ".info"))
        usage |= UsedInfo;
    if (IsUsed(id, ".default"))
        usage |= UsedDefault;
    if (IsUsed(id, ".min"))
        usage |= UsedMin;
    if (IsUsed(id, ".max"))
        usage |= UsedMax;
    return usage;
}

std::uint32_t CSkinModelExposure::GetCurveUsage(const char* id) const
{
    std::uint32_t usage = GetUsage(id);
    if (IsUsed(id, ".x_info") || IsUsed(id, ".y_info"))
        usage |= UsedInfo;
    return usage;
}

std::uint32_t CSkinModelExposure::GetSurfaceUsage(const char* id) const
{
    std::uint32_t usage = GetUsage(id);
    if (IsUsed(id, ".x_info") || IsUsed(id, ".y_info") || IsUsed(id, ".z_info"))
        usage |= UsedInfo;
    return usage;
}

} // namespace Orvex::SkinEngine
