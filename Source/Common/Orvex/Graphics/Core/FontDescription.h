#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Graphics {

/// Rendering qualities of a font description.
constexpr int DefaultFontQuality = 0;
constexpr int AntialiasedFontQuality = 1;
constexpr int SubpixelFontQuality = 2;
/// The only quality that switches anti-aliasing off when text is drawn.
constexpr int NotAntialiasedFontQuality = 3;

/// Weights: only exactly BoldFontWeight makes a bold native font.
constexpr int NormalFontWeight = 400;
constexpr int BoldFontWeight = 700;

/// The record that names the font of every text drawn or measured. The height
/// is the character height in pixels (the native font is built at height ×
/// 0.75 points); the escapement turns drawn text, in degrees. Width, quality,
/// underline and the style flag are not part of the native font: the width
/// and the style flag are only stored and copied, the surfaces draw the
/// underline and read the quality.
/// Thread: GUI. Real-time safe: no.
class IFontDescription
{
public:
    /// Null is stored as the empty name; the name read is never null.
    virtual void SetFaceName(const char* name) = 0;
    virtual const char* GetFaceName() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    /// One of the qualities above.
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStyleFlag(bool flag) = 0;
    virtual bool GetStyleFlag() const = 0;
    /// Degrees; a NaN is never stored.
    virtual void SetEscapement(float degrees) = 0;
    virtual float GetEscapement() const = 0;
    virtual ~IFontDescription() = default;
};

/// True when the two descriptions name the same native font: equal
/// escapement, face name (byte by byte), height, weight and italic flag.
bool IsSameFont(const IFontDescription& a, const IFontDescription& b);

/// The stored record: face "", width 0, height 0, quality 1, weight 400, not
/// italic, not underlined, style flag clear, escapement 0. Every setter stores
/// and notifies the change event only when the value differs.
/// Thread: GUI. Real-time safe: no.
class CFontDescription : public virtual IFontDescription
{
public:
    CFontDescription() = default;
    /// The defaults, then CopyFrom(source).
    explicit CFontDescription(const IFontDescription& source);
    /// All nine attributes; the change event starts without listeners.
    CFontDescription(const CFontDescription& other);
    CFontDescription& operator=(const CFontDescription&) = delete;

    void SetFaceName(const char* name) override;
    const char* GetFaceName() const override { return m_FaceName.GetString(); }
    void SetWidth(int width) override;
    int GetWidth() const override { return m_Width; }
    void SetHeight(int height) override;
    int GetHeight() const override { return m_Height; }
    void SetQuality(int quality) override;
    int GetQuality() const override { return m_Quality; }
    void SetWeight(int weight) override;
    int GetWeight() const override { return m_Weight; }
    void SetItalic(bool italic) override;
    bool IsItalic() const override { return m_Italic; }
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override { return m_Underline; }
    void SetStyleFlag(bool flag) override;
    bool GetStyleFlag() const override { return m_StyleFlag; }
    void SetEscapement(float degrees) override;
    float GetEscapement() const override { return m_Escapement; }

    /// Takes all nine attributes of `source` and notifies once, when any of
    /// them differs; nothing when all are equal.
    virtual void CopyFrom(const IFontDescription& source);

    /// Notified without argument after each effective change.
    /// Ownership: the description keeps it.
    Core::IEventProvider& GetChangeEventProvider() { return m_Changed; }

private:
    template <class T>
    void Store(T& field, const T& value);

    Core::CCharString m_FaceName;
    int m_Width = 0;
    int m_Height = 0;
    int m_Quality = AntialiasedFontQuality;
    int m_Weight = NormalFontWeight;
    bool m_Italic = false;
    bool m_Underline = false;
    bool m_StyleFlag = false;
    float m_Escapement = 0.0f;
    Core::CEventProvider m_Changed;
};

/// The quality a skin's "font_quality" keyword names: "default" 0,
/// "anti_alias" 1, "cleartype" 2, "no_anti_alias" 3. False for any other
/// text (or null), leaving `quality` as it was. Thread: any. Real-time safe: yes.
bool FontQualityFromKeyword(const char* keyword, int& quality);

} // namespace Orvex::Graphics
