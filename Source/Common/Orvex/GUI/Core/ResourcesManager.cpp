/*
 * Serves cursors, the font manager and a graphics cache through one static instance. Both cursor
 * functions ask the platform for a native cursor first and wrap it only when there is one; they
 * never touch the cache.
 */
#include "Orvex/GUI/Core/ResourcesManager.h"

#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager manager;
    return manager;
}

CResourcesManager::~CResourcesManager()
{
    // Passing true empties the cache even of entries still held elsewhere.
    Clear(true);
}

void CResourcesManager::Clear(bool all)
{
    m_GraphicResources.Clear(all);
}

ICursor* CResourcesManager::CreateCursor(int kind)
{
    void* native = GetNativeCursor(kind);
    return native != nullptr ? new CCursor(native) : nullptr;
}

ICursor* CResourcesManager::CreateCursorFromFile(const char* path)
{
    void* native = GetNativeCursorFromFile(path);
    return native != nullptr ? new CCursor(native) : nullptr;
}

Graphics::CFontManager& CResourcesManager::GetFontManager()
{
    return Graphics::CFontManager::GetInstance();
}

} // namespace Orvex::GUI
