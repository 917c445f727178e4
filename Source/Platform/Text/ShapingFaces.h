#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

typedef struct hb_font_t hb_font_t;

namespace Platform::Text {

/// The faces as HarfBuzz shapes them, by face file and index: each maps its
/// file, and a skin may make thousands of fonts of one face (every family
/// it names that is not installed comes to the same one). A face HarfBuzz
/// cannot read by itself (a Type 1 or WOFF file, which fontconfig lists and
/// Cairo draws through FreeType) is read through FreeType too, HarfBuzz's
/// FreeType functions giving its glyphs and advances: the glyphs are
/// FreeType's, the very ones Cairo draws. (Such a face brings no kerning of
/// its own: a Type 1 face keeps its kerning pairs in a metrics file beside
/// it, which neither Cairo nor this reads.) Fonts take references of their
/// own, so that forgetting the faces, when the registered fonts change or at
/// the bound, lets go of only those no font holds.
/// Thread: GUI. Real-time safe: no. Ownership: a process-wide object
/// (Instance), released when the process ends (or the module that holds it
/// is unloaded).
class CShapingFaces
{
public:
    static CShapingFaces& Instance();

    CShapingFaces() = default;
    CShapingFaces(const CShapingFaces&) = delete;
    CShapingFaces& operator=(const CShapingFaces&) = delete;
    ~CShapingFaces() { Forget(); }

    /// The face `index` of `file` as a HarfBuzz font, read once;
    /// `unitsPerEm` gets the units of its glyph positions in an em (the
    /// face's font units; 64ths of them for a face read through FreeType).
    /// Ownership: the caller's reference.
    hb_font_t* Get(const std::string& file, unsigned index, unsigned& unitsPerEm);

    void Forget();

private:
    struct SFace
    {
        hb_font_t* font;
        unsigned unitsPerEm;
    };
    using Key = std::pair<std::string, unsigned>;
    static constexpr std::size_t MaxFaces = 256;
    std::map<Key, SFace> m_Faces;
};

} // namespace Platform::Text
