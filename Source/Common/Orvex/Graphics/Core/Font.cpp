/*
 * Keeps a native font in step with a font description by building it lazily. Every constructor
 * registers m_ChangeListener, through which a change of the description sets m_Rebuild, and the
 * next GetNativeFont then replaces m_Native. Adopting a native font works the other way round and
 * fills the description from it.
 */
#include "Orvex/Graphics/Core/Font.h"

#include "Orvex/Graphics/Core/NativeFont.h"
#include "Platform/Text/Font.h"

namespace Orvex::Graphics {

CFont::CFont(Platform::Text::CFont* native)
{
    GetChangeEventProvider().AddListener(m_ChangeListener);
    AdoptNativeFont(native);
}

CFont::CFont(const IFontDescription& description) : CFontDescription(description)
{
    GetChangeEventProvider().AddListener(m_ChangeListener);
}

CFont::CFont(const CFont& other) : IFontDescription(), IFont(), CFontDescription(other)
{
    // The base copy carries no listeners over, so without this the copy's own changes would never
    // set m_Rebuild.
    GetChangeEventProvider().AddListener(m_ChangeListener);
}

CFont::~CFont()
{
    Platform::Drawing::ReleaseIfAny(m_Native);
    GetChangeEventProvider().RemoveListener(&m_ChangeListener);
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

Platform::Text::CFont* CFont::GetNativeFont()
{
    if (m_Rebuild)
    {
        Platform::Drawing::ReleaseIfAny(m_Native);
        m_Native = CreateNativeFont(*this);
        // Cleared for a null result too, so a build that gave nothing is not repeated until the
        // description changes.
        m_Rebuild = false;
    }
    return m_Native;
}

void CFont::SetNativeFont(Platform::Text::CFont* native)
{
    Platform::Drawing::ReleaseIfAny(m_Native);
    AdoptNativeFont(native);
}

void CFont::AdoptNativeFont(Platform::Text::CFont* native)
{
    m_Native = native;
    if (native != nullptr)
        ReadNativeFont(native, *this);
    else
        CopyFrom(CFontDescription());
    // Reading the description set the flag, yet the font is the one read.
    m_Rebuild = false;
}

Platform::Text::CFont* CFont::DetachNativeFont()
{
    Platform::Text::CFont* native = GetNativeFont();
    // Forgotten without a release, because the reference passes to the caller.
    m_Native = nullptr;
    m_Rebuild = false;
    return native;
}

} // namespace Orvex::Graphics
