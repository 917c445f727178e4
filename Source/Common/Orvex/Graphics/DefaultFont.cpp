#include "Orvex/Graphics/DefaultFont.h"

#include "Orvex/Graphics/FontManager.h"
#include "Orvex/Graphics/NativeRefHolder.h"
#include "Orvex/Graphics/SharedFont.h"
#include "Platform/Text/Font.h"

namespace Orvex::Graphics {

namespace {

// The platform's user-interface font, made once and kept for the life of the
// process; each request gets one more reference of its own.
Platform::Text::CFont* CopyUserInterfaceFont()
{
    static TNativeRefHolder<Platform::Text::CFont>* const holder =
        new TNativeRefHolder<Platform::Text::CFont>(Platform::Text::CFont::CreateUIFont(0.0));
    Platform::Text::CFont* font = holder->GetNative();
    if (font != nullptr)
        font->Retain();
    return font;
}

CSharedFont& MakeDefaultFont()
{
    CFontManager& manager = CFontManager::GetInstance();
    static CSharedFont font(manager, CFont(CopyUserInterfaceFont()));
    // Borrowed now, so that the manager's entry exists from the start.
    font.GetNativeFont();
    return font;
}

} // namespace

IFont& GetDefaultFont()
{
    static CSharedFont& font = MakeDefaultFont();
    return font;
}

IFontDescription& GetDefaultFontDescription()
{
    return GetDefaultFont();
}

} // namespace Orvex::Graphics
