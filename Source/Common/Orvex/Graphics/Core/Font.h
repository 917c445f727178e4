#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Graphics/Core/FontDescription.h"

namespace Platform::Text {
class CFont;
}

namespace Orvex::Graphics {

/// A font description that also gives the native font matching it. Holders of
/// a font (surfaces, text drawers) keep their own clone.
/// Thread: GUI. Real-time safe: no.
class IFont : public virtual IFontDescription
{
public:
    /// A new font of the same class with the same description.
    /// Ownership: the caller deletes it.
    virtual IFont* Clone() const = 0;
    /// The native font of the current description, built or borrowed when the
    /// description changed since the last call; null when the platform has
    /// none (drawing and measuring then do nothing). Ownership: the font keeps
    /// it; valid until the description changes or the font goes.
    virtual Platform::Text::CFont* GetNativeFont() = 0;
};

/// A font that owns its native font and builds it again, on the next
/// GetNativeFont, after any change of its description.
/// Thread: GUI. Real-time safe: no.
class CFont : public CFontDescription, public virtual IFont
{
public:
    /// Takes over the caller's reference to `native`, reading the description
    /// from it (the defaults for null); GetNativeFont returns `native` itself
    /// until the description changes.
    explicit CFont(Platform::Text::CFont* native = nullptr);
    /// The defaults, then CopyFrom(description); the native font is built on
    /// first use.
    explicit CFont(const IFontDescription& description);
    /// The other font's description; the native font is built on first use.
    CFont(const CFont& other);
    CFont& operator=(const CFont&) = delete;
    ~CFont() override;

    IFont* Clone() const override;
    Platform::Text::CFont* GetNativeFont() override;

    /// Releases the native font held, takes over the caller's reference to
    /// `native` and reads the description from it (the defaults for null).
    void SetNativeFont(Platform::Text::CFont* native);
    /// The native font (built when needed), handed to the caller, who owns the
    /// reference; the font then holds none until its description changes.
    Platform::Text::CFont* DetachNativeFont();

private:
    void OnDescriptionChanged() { m_Rebuild = true; }
    void AdoptNativeFont(Platform::Text::CFont* native);

    Platform::Text::CFont* m_Native = nullptr;
    bool m_Rebuild = true;
    Core::TCommand<CFont> m_ChangeListener{this, &CFont::OnDescriptionChanged};
};

} // namespace Orvex::Graphics
