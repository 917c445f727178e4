#pragma once

#include "Orvex/Graphics/Core/FontDescription.h"
#include "Orvex/Graphics/Core/NativeRefHolder.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::Text {
class CFont;
}

namespace Orvex::Graphics {

/// The cache of native fonts that shared fonts borrow: one entry per font
/// identity (face, height, weight, italic flag, escapement; see IsSameFont),
/// counting its borrowers, from the first AcquireFont of the identity until
/// its last ReleaseFont.
/// Thread: GUI. Real-time safe: no.
class CFontManager
{
public:
    /// The process-wide manager, built on first use, destroyed at exit.
    static CFontManager& GetInstance();

    CFontManager() = default;
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;
    /// Forgets the entries without releasing their native fonts: borrowers
    /// still alive keep using them.
    virtual ~CFontManager();

    /// One more reference to the native font of the description's identity,
    /// built on first demand (null when the platform has none, kept like any
    /// other). Ownership: the manager keeps it until the matching ReleaseFont.
    virtual Platform::Text::CFont* AcquireFont(const IFontDescription& description);
    /// Gives back a reference taken under an equal identity; nothing when the
    /// manager has no entry for it.
    virtual void ReleaseFont(const IFontDescription& description);

    /// The entries held, and the borrowers of one identity (0 without entry).
    int GetFontCount() const { return static_cast<int>(m_Fonts.size()); }
    int GetUseCount(const IFontDescription& description) const;

    /// Registers a font file for the process once more, so that descriptions
    /// name its faces by family; false when the file holds no readable face.
    /// Unload gives back one registration: the file is forgotten with its
    /// last, so each user loads and unloads its files on its own.
    static bool LoadFontFile(const char* path);
    static void UnloadFontFile(const char* path);
    /// Gives back one registration of each file of `paths` at once, which
    /// costs as much as giving back one: a user closing lets go of all its
    /// files so.
    static void UnloadFontFiles(const std::vector<std::string>& paths);

private:
    using CEntry = TNativeRefHolder<Platform::Text::CFont>;

    struct SFaceNameHash
    {
        std::size_t operator()(const CFontDescription& key) const;
    };
    struct SSameFont
    {
        bool operator()(const CFontDescription& a, const CFontDescription& b) const { return IsSameFont(a, b); }
    };

    std::unordered_map<CFontDescription, CEntry*, SFaceNameHash, SSameFont> m_Fonts;
};

} // namespace Orvex::Graphics
