#include "Orvex/Graphics/Core/DefaultFont.h"

#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Platform/Text/Font.h"

namespace Orvex::Graphics {

namespace {

/// The platform's user-interface font, made once; each request gets one more
/// reference of its own. Its own reference goes when the image that made it
/// is unloaded: a host unloads a plug-in module and goes on running.
class CUserInterfaceFont
{
public:
    CUserInterfaceFont() : m_Font(Platform::Text::CFont::CreateUIFont(0.0)) {}
    CUserInterfaceFont(const CUserInterfaceFont&) = delete;
    CUserInterfaceFont& operator=(const CUserInterfaceFont&) = delete;
    ~CUserInterfaceFont()
    {
        if (m_Font != nullptr)
            m_Font->Release();
    }

    Platform::Text::CFont* Copy() const
    {
        if (m_Font != nullptr)
            m_Font->Retain();
        return m_Font;
    }

private:
    Platform::Text::CFont* m_Font;
};

Platform::Text::CFont* CopyUserInterfaceFont()
{
    static const CUserInterfaceFont font;
    return font.Copy();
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
