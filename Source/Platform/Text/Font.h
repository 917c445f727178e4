#pragma once

#include "Platform/Drawing/RefCounted.h"

#include <string>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _FcPattern FcPattern;
typedef struct hb_font_t hb_font_t;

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
    /// when there is none of that name (its default family once a few
    /// hundred names of no installed family were asked for since the fonts
    /// last changed, unless the font configuration names the family among
    /// those of its generic families, as "monospace" and "Helvetica"). An
    /// installed family and a name the configuration names so are looked up
    /// once however spelled, as fontconfig compares names (CFaceMatches).
    /// Null when `family` is null or not UTF-8.
    ///
    /// The face is looked up when the font is first measured, drawn or asked
    /// for its family name or traits, not when it is made: code that keeps
    /// fonts at hand without drawing (an editor object before its view
    /// opens) neither maps nor initialises fontconfig. When no font is
    /// installed at all, the font keeps the name asked for, has no face and
    /// measures 0.
    static CFont* CreateWithName(const char* family, double size);
    /// The user-interface font: DejaVu Sans, installed with the build's
    /// packages so that its metrics are the same on every machine. Its face
    /// is looked up as CreateWithName's; its family name and traits are those
    /// asked for, known without the look-up. Never null.
    static CFont* CreateUIFont(double size);
    /// The same family and size with `traits` added. A family without a bold
    /// or italic face gets one made from its regular face (emboldened,
    /// slanted). Null when no face can be found.
    static CFont* CreateCopyWithTraits(const CFont& font, unsigned traits);

    /// A face that has `character`, which `font`'s face lacks, at the same
    /// size and traits: fontconfig's nearest to `font`'s family among the
    /// installed and registered faces that have it. Null when none has it.
    static CFont* CreateFallback(const CFont& font, unsigned character);

    /// Tells fonts whose faces are looked up from now on that the
    /// registered font files changed: their faces are matched afresh. Fonts
    /// that found theirs keep them.
    static void FontsChanged();
    /// Tells fonts whose faces are looked up from now on that `faces` were
    /// just registered, and no others changed: their families join those
    /// known, and a face found before is weighed against `faces` alone, so
    /// that one of them wins where a full match would choose it.
    /// Ownership: the patterns stay fontconfig's, for the call only.
    static void FacesAdded(const std::vector<const FcPattern*>& faces);

    /// The family name of the face found, as fontconfig names it.
    const char* GetFamilyName() const { return Described().m_Family.c_str(); }
    double GetSize() const { return m_Size; }
    unsigned GetTraits() const { return Described().m_Traits; }

    /// Above and below the baseline, both positive; the underline's centre
    /// (negative: below the baseline) and thickness. Units: points.
    double GetAscent() const { return Loaded().m_Ascent; }
    double GetDescent() const { return Loaded().m_Descent; }
    double GetLeading() const { return Loaded().m_Leading; }
    double GetUnderlinePosition() const { return Loaded().m_UnderlinePosition; }
    double GetUnderlineThickness() const { return Loaded().m_UnderlineThickness; }

    /// For text lines: the face, and the face at this size for one unit per
    /// point with y growing downwards (Cairo's font space). Null for a
    /// user-interface font when no font is installed.
    cairo_font_face_t* GetFace() const { return Loaded().m_Face; }
    cairo_scaled_font_t* GetScaledFont() const { return Loaded().m_ScaledFont; }

    /// For text lines: the file of the face and the face's index in it
    /// (empty and 0 without a face). Fonts of one face file, index, size and
    /// traits lay every text out alike.
    const std::string& GetFaceFile() const { return Loaded().m_File; }
    unsigned GetFaceIndex() const { return Loaded().m_FaceIndex; }

    /// For text lines: the face as HarfBuzz shapes it, in font units (64ths
    /// of them for a face read through FreeType, where HarfBuzz cannot read
    /// the file itself, as a Type 1 face: CShapingFaces), taken on the first
    /// call, held by the font, and shared by every font of the same face
    /// file and index, so that each file is read once; and the points per
    /// such unit at this size. Null and 0 when the font has no face.
    hb_font_t* GetShapingFont() const;
    double GetShapingScale() const;

protected:
    ~CFont() override;

private:
    CFont() = default;
    /// A font of `family` and `traits` whose face is looked up on first use.
    static CFont* CreatePending(const char* family, double size, unsigned traits, bool keepsName);
    /// Looks the face of `family` with `traits` up and takes its family
    /// name, traits and metrics; false when no font is installed.
    bool Load(const char* family, unsigned traits) const;
    /// Takes the face of fontconfig's `match` (destroyed here) with `traits`
    /// made up where it lacks them.
    bool LoadMatch(FcPattern* match, unsigned traits) const;
    /// This font with its face looked up (on the first call).
    const CFont& Loaded() const;
    /// This font as far as its name and traits go: looked up first unless
    /// they are the ones asked for.
    const CFont& Described() const { return m_KeepsName ? *this : Loaded(); }

    // Set by Load, which the const accessors run on first use.
    mutable std::string m_Family;
    double m_Size = 0.0;
    mutable unsigned m_Traits = 0;
    mutable bool m_Pending = false;
    bool m_KeepsName = false;
    mutable double m_Ascent = 0.0;
    mutable double m_Descent = 0.0;
    mutable double m_Leading = 0.0;
    mutable double m_UnderlinePosition = 0.0;
    mutable double m_UnderlineThickness = 0.0;
    mutable cairo_font_face_t* m_Face = nullptr;
    mutable cairo_scaled_font_t* m_ScaledFont = nullptr;
    mutable std::string m_File;
    mutable unsigned m_FaceIndex = 0;
    mutable hb_font_t* m_ShapingFont = nullptr;
    mutable unsigned m_UnitsPerEm = 0;
};

} // namespace Platform::Text
