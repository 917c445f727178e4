/*
 * Records which identifiers a skin uses and answers, as bit flags, which parts of an object are in
 * use. Plain identifiers are kept for direct lookup and those with wildcards as patterns. The
 * patterns are tried one by one only after the lookup fails, so an unused identifier costs a pass
 * over all of them.
 */
#include "Orvex/SkinEngine/SkinModelExposure.h"

#include "Orvex/CoreUtilities/StringFunctions.h"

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
    if (CoreUtilities::StrHasWildcard(id))
        m_Patterns.emplace(id);
    else
        m_Ids.emplace(id);
}

bool CSkinModelExposure::IsUsed(const char* id) const
{
    const Core::CCharString key(id);
    if (m_Ids.count(key) != 0)
        return true;
    for (const Core::CCharString& pattern : m_Patterns)
    {
        if (CoreUtilities::StrMatchWildcard(key, pattern, true, '\0'))
            return true;
    }
    return false;
}

bool CSkinModelExposure::IsUsed(const char* id, const char* suffix) const
{
    Core::CCharString name(id);
    name.Append(suffix);
    return IsUsed(name);
}

std::uint32_t CSkinModelExposure::GetUsage(const char* id) const
{
    return IsUsed(id) ? UsedObject : 0;
}

// The bits are independent: with "gain" and "gain.min" recorded, "gain" yields UsedObject |
// UsedMin; with "gain.min" alone it yields UsedMin without UsedObject.
std::uint32_t CSkinModelExposure::GetParamUsage(const char* id) const
{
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
    // One bit stands for both axes, so a use of either is enough to set it.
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
