#pragma once

#include "Orvex/Graphics/FontManager.h"

namespace Orvex::GUI {

class ICursor;

/// Where the GUI's shared resources are made or kept: cursors of the system's
/// kinds, the font manager.
/// Thread: GUI. Real-time safe: no.
class CResourcesManager
{
public:
    /// The process-wide manager, made on the first call (safely against
    /// concurrent first calls) and destroyed at exit.
    static CResourcesManager& GetInstance();

    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;
    virtual ~CResourcesManager() = default;

    /// A new cursor of a cursor kind (`ECursorKind`; the arrow for kinds
    /// without a cursor of their own); null when the platform gives none.
    /// Ownership: the caller's.
    static ICursor* CreateCursor(int kind);
    /// Always null: this platform loads no cursor files.
    static ICursor* CreateCursorFromFile(const char* path);
    /// The process-wide font manager.
    static Graphics::CFontManager& GetFontManager();

private:
    CResourcesManager() = default;
};

} // namespace Orvex::GUI
