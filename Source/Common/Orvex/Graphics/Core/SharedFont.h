#pragma once

#include "Orvex/Graphics/Core/Font.h"

#include <memory>

namespace Orvex::Graphics {

class CFontManager;

/// A font that borrows its native font from a font manager, so that every
/// font of the same face, height, weight, italic flag and escapement shares
/// one native font. After a change of its description it gives its reference
/// back and borrows again on the next GetNativeFont.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the manager must outlive the font.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    /// The default description.
    explicit CSharedFont(CFontManager& manager);
    /// The defaults, then CopyFrom(description).
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    /// The other font's description and manager.
    CSharedFont(const CSharedFont& other);
    CSharedFont& operator=(const CSharedFont&) = delete;
    ~CSharedFont() override;

    IFont* Clone() const override;
    Platform::Text::CFont* GetNativeFont() override;

private:
    void OnDescriptionChanged() { m_Rebuild = true; }
    void GiveBack();

    CFontManager& m_Manager;
    Platform::Text::CFont* m_Native = nullptr;
    // The description the native font was borrowed under, while borrowed.
    std::unique_ptr<CFontDescription> m_BorrowedAs;
    bool m_Rebuild = true;
    Core::TCommand<CSharedFont> m_ChangeListener{this, &CSharedFont::OnDescriptionChanged};
};

} // namespace Orvex::Graphics
