#pragma once

#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/GraphicResourcesManager.h"

namespace Orvex::GUI {

class ICursor;

/// Where the GUI's shared resources are made or kept: cursors of the system's
/// kinds, the font manager, and the cache of the skins' pictures and masks.
/// Thread: GUI. Real-time safe: no.
class CResourcesManager
{
public:
    /// The process-wide manager, made on the first call (safely against
    /// concurrent first calls) and destroyed at exit.
    static CResourcesManager& GetInstance();

    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;
    /// Clear (true).
    virtual ~CResourcesManager();

    /// A new cursor of a cursor kind (`ECursorKind`; the arrow for kinds
    /// without a cursor of their own); null when the platform gives none.
    /// Ownership: the caller's.
    static ICursor* CreateCursor(int kind);
    /// Always null: this platform loads no cursor files.
    static ICursor* CreateCursorFromFile(const char* path);
    /// The process-wide font manager.
    static Graphics::CFontManager& GetFontManager();

    /// The cache of pictures and masks loaded from skin files.
    Graphics::CGraphicResourcesManager& GetGraphicResources() { return m_GraphicResources; }
    /// Clears the picture cache: with `all` everything, else only what nobody
    /// else holds (CGraphicResourcesManager::Clear). A skin window calls it
    /// when it opens a skin and when it goes.
    void Clear(bool all);

private:
    CResourcesManager() = default;

    Graphics::CGraphicResourcesManager m_GraphicResources;
};

} // namespace Orvex::GUI
