#pragma once

#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/SharedFont.h"

namespace Orvex::Audio::Plugin {

/// The fonts of the settings pages' texts, all made from a label's default
/// font at height 14 (pixels): the header font (bold, weight 700) for column
/// headers, the body font (normal weight) for sub-headers, parameter names,
/// lists and value texts, and the "All" font (the header font in italics) for
/// the "All Parameters " label.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the fonts are the object's; the font manager must outlive it.
class CSettingsFonts
{
public:
    static constexpr int Height = 14;

    /// From the process font manager and a new label's default font.
    CSettingsFonts();

    Graphics::IFont& GetHeaderFont() { return m_Header; }
    Graphics::IFont& GetBodyFont() { return m_Body; }
    Graphics::IFont& GetAllFont() { return m_All; }

private:
    Graphics::CSharedFont m_Header;
    Graphics::CSharedFont m_Body;
    Graphics::CSharedFont m_All;
};

} // namespace Orvex::Audio::Plugin
