/*
 * Borrows a native font from the manager on first use and keeps it until the description changes
 * or the font dies. A change merely sets m_Rebuild through the listener; the next GetNativeFont
 * swaps the loan.
 */
#include "Orvex/Graphics/Core/SharedFont.h"

#include "Orvex/Graphics/Core/FontManager.h"

namespace Orvex::Graphics {

CSharedFont::CSharedFont(CFontManager& manager) : m_Manager(manager)
{
    GetChangeEventProvider().AddListener(m_ChangeListener);
}

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : CFontDescription(description), m_Manager(manager)
{
    GetChangeEventProvider().AddListener(m_ChangeListener);
}

CSharedFont::CSharedFont(const CSharedFont& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_Manager(other.m_Manager)
{
    GetChangeEventProvider().AddListener(m_ChangeListener);
}

CSharedFont::~CSharedFont()
{
    GiveBack();
    GetChangeEventProvider().RemoveListener(&m_ChangeListener);
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

Platform::Text::CFont* CSharedFont::GetNativeFont()
{
    if (!m_Rebuild)
        return m_Native;
    GiveBack();
    m_Native = m_Manager.AcquireFont(*this);
    // The loan is given back under this copy, since by then the font's own description may already
    // have changed and could name another native font.
    m_BorrowedAs = std::make_unique<CFontDescription>(static_cast<const CFontDescription&>(*this));
    m_Rebuild = false;
    return m_Native;
}

void CSharedFont::GiveBack()
{
    if (!m_BorrowedAs)
        return;
    m_Manager.ReleaseFont(*m_BorrowedAs);
    m_BorrowedAs.reset();
    m_Native = nullptr;
}

} // namespace Orvex::Graphics
