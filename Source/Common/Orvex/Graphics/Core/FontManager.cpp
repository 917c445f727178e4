/*
 * Lends one native font to the descriptions that count as the same font. AcquireFont finds or
 * builds the entry and counts a borrower; ReleaseFont finds it again from an equal description and
 * forgets it with the last borrower. The file functions go straight to the platform and leave the
 * cached entries alone.
 */
#include "Orvex/Graphics/Core/FontManager.h"

#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/FontFiles.h"

namespace Orvex::Graphics {

std::size_t CFontManager::SFaceNameHash::operator()(const CFontDescription& key) const
{
    // The name alone is enough: keys equal under IsSameFont have equal names, and two heights of
    // one face merely collide and are told apart by that comparison.
    return CoreUtilities::HashText(key.GetFaceName());
}

CFontManager& CFontManager::GetInstance()
{
    static CFontManager manager;
    return manager;
}

CFontManager::~CFontManager() = default;

Platform::Text::CFont* CFontManager::AcquireFont(const IFontDescription& description)
{
    CFontDescription key(description);
    const auto found = m_Fonts.find(key);
    if (found != m_Fonts.end())
    {
        found->second->AddReference();
        return found->second->GetNative();
    }
    CFont builder(description);
    // The builder ends with this call, so its native font is detached from it and handed to the
    // entry.
    CEntry* entry = new CEntry(builder.DetachNativeFont());
    m_Fonts.emplace(key, entry);
    return entry->GetNative();
}

void CFontManager::ReleaseFont(const IFontDescription& description)
{
    const auto found = m_Fonts.find(CFontDescription(description));
    if (found == m_Fonts.end())
        return;
    CEntry* entry = found->second;
    // Count 1 means the last borrower is leaving: the map forgets the entry before the release
    // below gives up that last reference.
    if (entry->GetReferenceCount() == 1)
        m_Fonts.erase(found);
    entry->ReleaseReference();
}

int CFontManager::GetUseCount(const IFontDescription& description) const
{
    const auto found = m_Fonts.find(CFontDescription(description));
    return found != m_Fonts.end() ? found->second->GetReferenceCount() : 0;
}

bool CFontManager::LoadFontFile(const char* path)
{
    return Platform::Text::RegisterFontFile(path);
}

void CFontManager::UnloadFontFile(const char* path)
{
    Platform::Text::UnregisterFontFile(path);
}

void CFontManager::UnloadFontFiles(const std::vector<std::string>& paths)
{
    Platform::Text::UnregisterFontFiles(paths);
}

} // namespace Orvex::Graphics
