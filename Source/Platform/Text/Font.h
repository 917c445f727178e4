#pragma once

#include "Platform/Drawing/RefCounted.h"

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace Platform::Text {

/// Style traits of a font, combined with |.
constexpr unsigned ItalicTrait = 1u;
constexpr unsigned BoldTrait = 2u;

/// One installed font face (found through fontconfig, drawn by FreeType
/// through Cairo) at one size in points, a point being one unit of the user
/// space it is drawn in. Sizes of 0 or less mean the default size of the
/// maker: 12 points for named fonts, 13 for the user-interface font; sizes
/// above `MaxSize` are made at `MaxSize`. Metrics
/// are unhinted, so text measures the same at every size and on every machine
/// with the same font files.
/// Thread: GUI. Real-time safe: no. Ownership: reference counted.
class CFont : public Drawing::CRefCounted
{
public:
    /// The largest size a font is made at, in points: one glyph at it fills
    /// a sizeable window, and its glyph images stay a few megabytes.
    static constexpr double MaxSize = 1024.0;

    /// The regular face of `family`, or fontconfig's nearest installed family
    /// when there is none of that name. Null only when no font is installed.
    static CFont* CreateWithName(const char* family, double size);
    /// The user-interface font: DejaVu Sans, installed with the build's
    /// packages so that its metrics are the same on every machine.
    static CFont* CreateUIFont(double size);
    /// The same family and size with `traits` added. A family without a bold
    /// or italic face gets one made from its regular face (emboldened,
    /// slanted). Null when no face can be found.
    static CFont* CreateCopyWithTraits(const CFont& font, unsigned traits);

    /// The family name of the face found, as fontconfig names it.
    const char* GetFamilyName() const { return m_Family.c_str(); }
    double GetSize() const { return m_Size; }
    unsigned GetTraits() const { return m_Traits; }

    /// Above and below the baseline, both positive; the underline's centre
    /// (negative: below the baseline) and thickness. Units: points.
    double GetAscent() const { return m_Ascent; }
    double GetDescent() const { return m_Descent; }
    double GetLeading() const { return m_Leading; }
    double GetUnderlinePosition() const { return m_UnderlinePosition; }
    double GetUnderlineThickness() const { return m_UnderlineThickness; }

    /// For text lines: the face, and the face at this size for one unit per
    /// point with y growing downwards (Cairo's font space).
    cairo_font_face_t* GetFace() const { return m_Face; }
    cairo_scaled_font_t* GetScaledFont() const { return m_ScaledFont; }

protected:
    ~CFont() override;

private:
    CFont() = default;
    static CFont* Create(const char* family, double size, unsigned traits);

    std::string m_Family;
    double m_Size = 0.0;
    unsigned m_Traits = 0;
    double m_Ascent = 0.0;
    double m_Descent = 0.0;
    double m_Leading = 0.0;
    double m_UnderlinePosition = 0.0;
    double m_UnderlineThickness = 0.0;
    cairo_font_face_t* m_Face = nullptr;
    cairo_scaled_font_t* m_ScaledFont = nullptr;
};

} // namespace Platform::Text
