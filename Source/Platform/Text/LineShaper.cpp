#include "Platform/Text/LineShaper.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Loading/DesktopLibraries.h"
#include "Platform/Text/CoveredCharacters.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/ShapingFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

namespace Platform::Text {

namespace {

/// The fallback faces found so far for a font's family, traits and size,
/// and the characters fontconfig's nearest face lacked although some face
/// has them (or had them only for fontconfig): looked up again when the
/// registered fonts change, and the characters when a great many were asked
/// for. With them, the face that shows a character no face has (BoxFace).
struct SFallbacks
{
    std::vector<CFont*> faces;
    std::set<std::uint32_t> missing;
    /// Whether the font's own missing glyph was looked at; the face whose
    /// missing glyph stands in for it when that is blank, null when it is
    /// not.
    bool boxKnown = false;
    CFont* boxFace = nullptr;
};
using FallbackKey = std::tuple<std::string, unsigned, double>;
constexpr std::size_t MaxMissingCharacters = 4096;
/// The fallback faces one line may look for: each look-up asks fontconfig
/// to weigh every installed face, and a line of characters from many
/// scripts would ask once a script.
constexpr std::size_t MaxFallbackLookups = 16;
/// The characters HarfBuzz shapes at once.
constexpr std::size_t MaxPieceCharacters = 64;
/// The characters a line up to a width looks at first.
constexpr std::size_t FirstWindowCharacters = 256;
constexpr std::uint32_t Ellipsis = 0x2026;

/// Releases the faces it holds when the process ends (or the module that
/// holds it is unloaded).
class CFallbackTable : public std::map<FallbackKey, SFallbacks>
{
public:
    CFallbackTable() = default;
    CFallbackTable(const CFallbackTable&) = delete;
    CFallbackTable& operator=(const CFallbackTable&) = delete;
    ~CFallbackTable() { Forget(); }

    void Forget()
    {
        for (const auto& found : *this)
        {
            for (CFont* face : found.second.faces)
                face->Release();
            Drawing::ReleaseIfAny(found.second.boxFace);
        }
        clear();
    }
};

CFallbackTable& Fallbacks()
{
    static CFallbackTable fallbacks;
    return fallbacks;
}

/// Released when the process ends (or the module that holds it is
/// unloaded).
CCoveredCharacters& CoveredCharacters()
{
    static CCoveredCharacters characters;
    return characters;
}

bool HasGlyph(const CFont& font, std::uint32_t character)
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font.GetShapingFont(), character, &glyph) != 0;
}

/// Whether the face's missing glyph (glyph 0) has ink.
bool HasMissingGlyphBox(const CFont& font)
{
    hb_glyph_extents_t extents{};
    return hb_font_get_glyph_extents(font.GetShapingFont(), 0, &extents) != 0 && extents.width != 0 &&
           extents.height != 0;
}

/// The face whose missing-glyph box shows a character no face has: the
/// font's own, unless its missing glyph is blank (as in the URW fonts, Type
/// 1 and CFF alike), then the user-interface face at the font's size and
/// traits, so that the character is seen missing rather than not at all.
const CFont& BoxFace(const CFont& font, SFallbacks& fallbacks)
{
    if (!fallbacks.boxKnown)
    {
        fallbacks.boxKnown = true;
        if (!HasMissingGlyphBox(font))
        {
            CFont* ui = CFont::CreateUIFont(font.GetSize());
            fallbacks.boxFace = font.GetTraits() != 0 ? CFont::CreateCopyWithTraits(*ui, font.GetTraits()) : ui;
            if (fallbacks.boxFace != ui)
                ui->Release();
            if (fallbacks.boxFace != nullptr && fallbacks.boxFace->GetShapingFont() == nullptr)
            {
                fallbacks.boxFace->Release();
                fallbacks.boxFace = nullptr;
            }
        }
    }
    return fallbacks.boxFace != nullptr ? *fallbacks.boxFace : font;
}

/// The face that draws `character`: the font's own, a fallback face found
/// before, or one fontconfig finds while `lookups` lasts (each look-up takes
/// one); the face of the missing-glyph box (BoxFace) when none is left, and
/// without a look-up when no face has the character.
const CFont& FaceFor(const CFont& font, std::uint32_t character, std::size_t& lookups)
{
    if (HasGlyph(font, character))
        return font;
    SFallbacks& fallbacks = Fallbacks()[FallbackKey{font.GetFamilyName(), font.GetTraits(), font.GetSize()}];
    for (const CFont* face : fallbacks.faces)
        if (HasGlyph(*face, character))
            return *face;
    if (fallbacks.missing.count(character) != 0 || lookups == 0 || !CoveredCharacters().Has(character))
        return BoxFace(font, fallbacks);
    --lookups;
    CFont* face = CFont::CreateFallback(font, character);
    // fontconfig may find a face whose file neither HarfBuzz nor FreeType
    // reads as it did: it has no glyphs here, and the character is as good
    // as missing for this font, once and for all lines.
    if (face != nullptr && HasGlyph(*face, character))
    {
        fallbacks.faces.push_back(face);
        return *face;
    }
    if (face != nullptr)
        face->Release();
    if (fallbacks.missing.size() >= MaxMissingCharacters)
        fallbacks.missing.clear();
    fallbacks.missing.insert(character);
    return BoxFace(font, fallbacks);
}

// Marks, joiners and variation selectors belong to the character before
// them and are drawn in its face.
bool FollowsItsBase(std::uint32_t character)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character))
    {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        return true;
    default:
        return (character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF);
    }
}

/// The code points of well-formed UTF-8 that a line shapes: at most
/// `limit`, and at most `MaxMarksPerCharacter` marks on one character (more
/// pile up on one spot, where they cannot be told apart). `more` tells
/// whether the text goes on past the limit; at `MaxCharacters` an ellipsis
/// stands for the rest.
std::vector<std::uint32_t> DecodeForShaping(const char* text, std::size_t limit, bool& more)
{
    std::vector<std::uint32_t> characters;
    std::size_t marks = 0;
    more = false;
    for (const auto* bytes = reinterpret_cast<const unsigned char*>(text); *bytes != 0;)
    {
        const unsigned lead = *bytes++;
        const int following = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        std::uint32_t character = following == 0 ? lead : lead & (0x3Fu >> following);
        for (int i = 0; i < following; ++i)
            character = (character << 6) | (*bytes++ & 0x3Fu);
        marks = !characters.empty() && FollowsItsBase(character) ? marks + 1 : 0;
        if (marks > CLineShaper::MaxMarksPerCharacter)
            continue;
        if (characters.size() == limit)
        {
            more = true;
            if (limit == CLineShaper::MaxCharacters)
                characters.push_back(Ellipsis);
            break;
        }
        characters.push_back(character);
    }
    return characters;
}

/// The script of each character; digits, spaces and punctuation take the
/// script of the run they stand in.
std::vector<hb_script_t> Scripts(const std::vector<std::uint32_t>& characters)
{
    std::vector<hb_script_t> scripts(characters.size(), HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), characters[i]);
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN)
            current = script;
        scripts[i] = current;
    }
    for (std::size_t i = characters.size(); i-- > 1;)
        if (scripts[i - 1] == HB_SCRIPT_COMMON)
            scripts[i - 1] = scripts[i];
    return scripts;
}

/// Characters of one face, script and embedding level, in the text's order.
struct SItem
{
    std::size_t start;
    std::size_t length;
    const CFont* face;
    hb_script_t script;
    FriBidiLevel level;
};

/// The items cut into pieces of at most `MaxPieceCharacters`, after a space
/// where the piece has one, and never before a mark: a line laid out up to a
/// width shapes no more pieces than reach it.
std::vector<SItem> CutIntoPieces(const std::vector<SItem>& items, const std::vector<std::uint32_t>& characters)
{
    std::vector<SItem> pieces;
    for (const SItem& item : items)
    {
        const std::size_t end = item.start + item.length;
        for (std::size_t start = item.start; start < end;)
        {
            std::size_t cut = std::min(end, start + MaxPieceCharacters);
            if (cut < end)
            {
                std::size_t afterSpace = cut;
                while (afterSpace > start + 1 && characters[afterSpace - 1] != ' ')
                    --afterSpace;
                cut = afterSpace > start + 1 ? afterSpace : cut;
                while (cut > start + 1 && FollowsItsBase(characters[cut]))
                    --cut;
            }
            pieces.push_back(SItem{start, cut - start, item.face, item.script, item.level});
            start = cut;
        }
    }
    return pieces;
}

/// The items in the order they are seen: from the highest level down to the
/// lowest odd one, each stretch of items at that level or above turns
/// round.
void ReorderForDisplay(std::vector<SItem>& items)
{
    int highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const SItem& item : items)
    {
        highest = std::max(highest, int{item.level});
        if ((item.level & 1) != 0)
            lowestOdd = std::min(lowestOdd, int{item.level});
    }
    for (int level = highest; level >= lowestOdd; --level)
        for (auto start = items.begin(); start != items.end();)
        {
            const auto atLevel = [level](const SItem& item) { return item.level >= level; };
            start = std::find_if(start, items.end(), atLevel);
            const auto end = std::find_if_not(start, items.end(), atLevel);
            std::reverse(start, end);
            start = end;
        }
}

/// The buffer every line is shaped in: lines are laid out on the GUI
/// thread only. Destroyed when the process ends (or the module that holds it
/// is unloaded).
class CShapingBuffer
{
public:
    CShapingBuffer() : m_Buffer(hb_buffer_create()) {}
    CShapingBuffer(const CShapingBuffer&) = delete;
    CShapingBuffer& operator=(const CShapingBuffer&) = delete;
    ~CShapingBuffer() { hb_buffer_destroy(m_Buffer); }

    hb_buffer_t* Get() const { return m_Buffer; }

private:
    hb_buffer_t* m_Buffer;
};

hb_buffer_t* ShapingBuffer()
{
    static CShapingBuffer buffer;
    return buffer.Get();
}

/// Lays `characters` out in `font` and its fallbacks, piece by piece in
/// the order they are seen, until the line reaches past `maxAdvance`.
void LayOut(const std::vector<std::uint32_t>& characters, const CFont& font,
            std::vector<CLineShaper::SGlyphRun>& runs, double& advance, double maxAdvance)
{
    runs.clear();
    advance = 0.0;
    const auto count = static_cast<FriBidiStrIndex>(characters.size());
    if (count == 0)
        return;

    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    std::vector<FriBidiLevel> levels(characters.size(), 0);
    fribidi_get_bidi_types(characters.data(), count, types.data());
    fribidi_get_bracket_types(characters.data(), count, types.data(), brackets.data());
    // The first strong character sets the line's direction; left to right
    // when there is none.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    const std::vector<hb_script_t> scripts = Scripts(characters);

    std::vector<SItem> items;
    const CFont* previous = &font;
    std::size_t lookups = MaxFallbackLookups;
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        const CFont* face =
            i > 0 && FollowsItsBase(characters[i]) ? previous : &FaceFor(font, characters[i], lookups);
        if (items.empty() || items.back().face != face || items.back().script != scripts[i] ||
            items.back().level != levels[i])
            items.push_back(SItem{i, 0, face, scripts[i], levels[i]});
        ++items.back().length;
        previous = face;
    }
    items = CutIntoPieces(items, characters);
    ReorderForDisplay(items);

    hb_buffer_t* buffer = ShapingBuffer();
    for (const SItem& item : items)
    {
        if (advance > maxAdvance)
            break;
        // The whole text goes in as context, so that letters join across
        // the items' edges.
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, characters.data(), count, static_cast<unsigned>(item.start),
                            static_cast<int>(item.length));
        hb_buffer_set_direction(buffer, (item.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (item.script != HB_SCRIPT_COMMON)
            hb_buffer_set_script(buffer, item.script);
        hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(item.face->GetShapingFont(), buffer, nullptr, 0);

        unsigned glyphCount = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        const double scale = item.face->GetShapingScale();
        CLineShaper::SGlyphRun run{
            CLineShaper::ScaledFontPtr(cairo_scaled_font_reference(item.face->GetScaledFont())), {}};
        run.glyphs.reserve(glyphCount);
        for (unsigned i = 0; i < glyphCount; ++i)
        {
            // HarfBuzz's y grows upwards, as glyph space's does.
            run.glyphs.push_back(cairo_glyph_t{infos[i].codepoint, advance + positions[i].x_offset * scale,
                                               positions[i].y_offset * scale});
            // Each advance in whole points, as Cairo's metric hinting
            // rounds it: glyphs are drawn at whole pixels, and fractional
            // advances round to one pixel more here and one less there,
            // which tears numbers apart at small sizes.
            advance += std::round(positions[i].x_advance * scale);
        }
        if (!run.glyphs.empty())
            runs.push_back(std::move(run));
    }
}

/// The lines laid out lately, by text, face, size, traits and width: a
/// window being laid out measures each label again and again, and then draws
/// it, in fonts of its own that share the faces. Forgotten when the
/// registered fonts change, and all at once when full; the runs hold their
/// faces. Released when the process ends (or the module that holds it is
/// unloaded).
class CLayoutCache
{
public:
    /// Copies the layout held under `key` (MakeKey) into `runs` and
    /// `advance`; false when none is held.
    bool Find(const std::string& key, std::vector<CLineShaper::SGlyphRun>& runs, double& advance) const
    {
        const auto found = m_Layouts.find(key);
        if (found == m_Layouts.end())
            return false;
        runs = CopyOf(found->second.runs);
        advance = found->second.advance;
        return true;
    }

    /// Holds the layout of a line under `key`, fallback faces and missing
    /// glyphs included: the faces found are kept, and a character no face
    /// has stays so, until the fonts change, when the layouts are forgotten
    /// too. A line that ran out of look-ups keeps the boxes it was first laid
    /// out with, as a label keeps its size.
    void Keep(std::string key, const std::vector<CLineShaper::SGlyphRun>& runs, double advance)
    {
        if (m_Layouts.size() >= MaxLayouts)
            m_Layouts.clear();
        m_Layouts[std::move(key)] = SLayout{CopyOf(runs), advance};
    }

    void Forget() { m_Layouts.clear(); }

    /// What tells the layout of `text` in `font` up to `maxAdvance` from the
    /// others; false for a line longer than a label, which is not worth
    /// holding (nor its key worth making).
    static bool MakeKey(const char* text, const CFont& font, double maxAdvance, std::string& key)
    {
        const std::size_t length = std::strlen(text);
        if (length > MaxKeptCharacters)
            return false;
        const std::string& file = font.GetFaceFile();
        const double size = font.GetSize();
        const unsigned traits = font.GetTraits();
        const unsigned index = font.GetFaceIndex();
        key.reserve(length + file.size() + 1 + sizeof size + sizeof traits + sizeof index + sizeof maxAdvance);
        key.assign(text, length);
        key.push_back('\0');
        key.append(file);
        AppendBytes(key, size);
        AppendBytes(key, traits);
        AppendBytes(key, index);
        AppendBytes(key, maxAdvance);
        return true;
    }

private:
    struct SLayout
    {
        std::vector<CLineShaper::SGlyphRun> runs;
        double advance = 0.0;
    };
    static constexpr std::size_t MaxLayouts = 1024;
    static constexpr std::size_t MaxKeptCharacters = 256;

    /// The runs with references of their own to their faces.
    static std::vector<CLineShaper::SGlyphRun> CopyOf(const std::vector<CLineShaper::SGlyphRun>& runs)
    {
        std::vector<CLineShaper::SGlyphRun> copy;
        copy.reserve(runs.size());
        for (const CLineShaper::SGlyphRun& run : runs)
            copy.push_back(CLineShaper::SGlyphRun{
                CLineShaper::ScaledFontPtr(cairo_scaled_font_reference(run.font.get())), run.glyphs});
        return copy;
    }

    template <typename T>
    static void AppendBytes(std::string& key, const T& value)
    {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    std::unordered_map<std::string, SLayout> m_Layouts;
};

CLayoutCache& Layouts()
{
    static CLayoutCache layouts;
    return layouts;
}

} // namespace

void CLineShaper::SScaledFontRelease::operator()(cairo_scaled_font_t* font) const
{
    cairo_scaled_font_destroy(font);
}

bool CLineShaper::Shape(const char* text, const CFont& font, std::vector<SGlyphRun>& runs, double& advance,
                        double maxAdvance)
{
    runs.clear();
    advance = 0.0;
    if (!Loading::HarfBuzzLibrary.Load() || !Loading::FriBidiLibrary.Load() || font.GetShapingFont() == nullptr)
        return false;
    std::string key;
    const bool keep = CLayoutCache::MakeKey(text, font, maxAdvance, key);
    if (keep && Layouts().Find(key, runs, advance))
        return true;
    // A line up to a width looks at the start of the text first, and at more
    // of it only while what it laid out falls short: a field that shows the
    // start of a long text analyses no more than it shows.
    for (std::size_t window = std::isinf(maxAdvance) ? MaxCharacters : FirstWindowCharacters;;
         window = std::min(window * 4, MaxCharacters))
    {
        bool more = false;
        LayOut(DecodeForShaping(text, window, more), font, runs, advance, maxAdvance);
        if (!more || advance > maxAdvance || window == MaxCharacters)
            break;
    }
    if (keep)
        Layouts().Keep(std::move(key), runs, advance);
    return true;
}

void CLineShaper::FontsChanged()
{
    Fallbacks().Forget();
    CoveredCharacters().Forget();
    Layouts().Forget();
}

void CLineShaper::FacesAdded(const std::vector<const FcPattern*>& faces)
{
    Fallbacks().Forget();
    CoveredCharacters().Add(faces);
    Layouts().Forget();
}

} // namespace Platform::Text
