/*
 * Follows a font from its plain description to the native font that several users share. A
 * description notifies its listeners of changes, CreateNativeFont and ReadNativeFont convert
 * between it and the platform's font, CFont keeps a native font of its own, and CSharedFont
 * borrows one from a CFontManager that counts users per identity. Native fonts are reference
 * counted: the tests release those they create for themselves or detach, but not those
 * GetNativeFont merely lends. Pointer equality shows whether a native font was reused or built
 * anew.
 */
#include "Orvex/Graphics/Core/DefaultFont.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/NativeFont.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Platform/Text/Font.h"

#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Graphics {
namespace {

using Tests::CCountingListener;

/// Counts the change notifications of a description for its lifetime.
class CChangeCounter
{
public:
    explicit CChangeCounter(CFontDescription& description) : m_Description(description)
    {
        m_Description.GetChangeEventProvider().AddListener(m_Listener);
    }
    // This calls into the description, so the counter must go first. Declaring it after the
    // description, as the tests do, ensures that.
    ~CChangeCounter() { m_Description.GetChangeEventProvider().RemoveListener(&m_Listener); }
    int Count() const { return m_Listener.count; }

private:
    CFontDescription& m_Description;
    CCountingListener m_Listener;
};

TEST(FontDescription, StartsWithTheDefaultsAndNotifiesOnlyChanges)
{
    CFontDescription description;
    EXPECT_STREQ("", description.GetFaceName());
    EXPECT_EQ(0, description.GetWidth());
    EXPECT_EQ(0, description.GetHeight());
    EXPECT_EQ(1, description.GetQuality());
    EXPECT_EQ(400, description.GetWeight());
    EXPECT_FALSE(description.IsItalic());
    EXPECT_FALSE(description.IsUnderline());
    EXPECT_FALSE(description.GetStyleFlag());
    EXPECT_EQ(0.0f, description.GetEscapement());

    CChangeCounter changes(description);
    // Each of these sets what is already there, a null face name counting as the empty one, so no
    // notification follows.
    description.SetHeight(0);
    description.SetFaceName(nullptr);
    description.SetEscapement(0.0f);
    EXPECT_EQ(0, changes.Count());
    description.SetHeight(12);
    description.SetFaceName("Serif");
    description.SetUnderline(true);
    EXPECT_EQ(3, changes.Count());
    // Null clears the name, which is the fourth real change.
    description.SetFaceName(nullptr);
    EXPECT_STREQ("", description.GetFaceName());
    // NaN is stored as 0, which the escapement already was, so the count remains 4. Kept as it is,
    // NaN would differ even from itself in every later comparison.
    description.SetEscapement(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0.0f, description.GetEscapement());
    EXPECT_EQ(4, changes.Count());
}

TEST(FontDescription, CopyFromTakesEveryAttributeWhenAnyDiffers)
{
    CFontDescription source;
    source.SetFaceName("Serif");
    source.SetHeight(14);
    CFontDescription target(source);
    EXPECT_STREQ("Serif", target.GetFaceName());
    CChangeCounter changes(target);

    // The target was constructed from this source, so nothing differs and nothing is raised.
    target.CopyFrom(source);
    EXPECT_EQ(0, changes.Count());

    // Differing only in what the native font ignores: still copied.
    source.SetWidth(7);
    source.SetQuality(3);
    source.SetUnderline(true);
    source.SetStyleFlag(true);
    // Four attributes change, yet listeners hear of it once: the copy is a single change, not one
    // per setter.
    target.CopyFrom(source);
    EXPECT_EQ(1, changes.Count());
    EXPECT_EQ(7, target.GetWidth());
    EXPECT_EQ(3, target.GetQuality());
    EXPECT_TRUE(target.IsUnderline());
    EXPECT_TRUE(target.GetStyleFlag());

    source.SetWeight(700);
    source.SetItalic(true);
    source.SetEscapement(45.0f);
    target.CopyFrom(source);
    EXPECT_EQ(2, changes.Count());
    EXPECT_EQ(700, target.GetWeight());
    EXPECT_TRUE(target.IsItalic());
    EXPECT_EQ(45.0f, target.GetEscapement());
    EXPECT_TRUE(IsSameFont(source, target));
    // Underline takes no part in the identity of a font, while height does, as the next change
    // shows.
    target.SetUnderline(false);
    EXPECT_TRUE(IsSameFont(source, target));
    target.SetHeight(15);
    EXPECT_FALSE(IsSameFont(source, target));
}

TEST(FontDescription, QualityKeywords)
{
    struct SCase
    {
        const char* keyword;
        bool known;
        int quality;
    };
    // Keywords match exactly, including case, so "ClearType" is unknown. An unknown, empty or null
    // keyword returns false and leaves the output at the 9 it was given.
    const SCase cases[] = {{"default", true, 0},       {"anti_alias", true, 1}, {"cleartype", true, 2},
                           {"no_anti_alias", true, 3}, {"ClearType", false, 9}, {"", false, 9},
                           {nullptr, false, 9}};
    for (const SCase& c : cases)
    {
        int quality = 9;
        EXPECT_EQ(c.known, FontQualityFromKeyword(c.keyword, quality)) << (c.keyword ? c.keyword : "null");
        EXPECT_EQ(c.quality, quality);
    }
}

TEST(NativeFont, SizeIsThreeQuartersOfTheHeightAndOnlyWeight700IsBold)
{
    CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(16);
    struct SCase
    {
        int weight;
        unsigned traits;
    };
    // A height of 16 gives size 16 × 3/4 = 12 for every weight. The bold trait depends on equality
    // with 700, not on a threshold, which is why 800 is tried as well.
    for (const SCase& c : {SCase{400, 0u}, SCase{600, 0u}, SCase{700, Platform::Text::BoldTrait}, SCase{800, 0u}})
    {
        description.SetWeight(c.weight);
        Platform::Text::CFont* native = CreateNativeFont(description);
        ASSERT_NE(nullptr, native);
        EXPECT_EQ(12.0, native->GetSize());
        EXPECT_EQ(c.traits, native->GetTraits()) << c.weight;
        // CreateNativeFont hands its caller a reference, which has to be given back on each round.
        native->Release();
    }
    // The byte 0xC3 starts a two-byte UTF-8 sequence that the string never completes, so the name
    // is not valid text and no font is made.
    description.SetFaceName("Dej\xC3");
    EXPECT_EQ(nullptr, CreateNativeFont(description));
}

TEST(NativeFont, ReadingAFontGivesBackItsHeightFamilyAndStyle)
{
    Platform::Text::CFont* regular = Platform::Text::CFont::CreateWithName("DejaVu Serif", 13.0);
    Platform::Text::CFont* bold = Platform::Text::CFont::CreateCopyWithTraits(
        *regular, Platform::Text::BoldTrait | Platform::Text::ItalicTrait);
    CFontDescription description;
    // These are set beforehand to show that reading resets what a native font does not supply,
    // instead of leaving old values behind.
    description.SetUnderline(true);
    description.SetWidth(5);
    description.SetEscapement(30.0f);
    ReadNativeFont(regular, description);
    EXPECT_STREQ("DejaVu Serif", description.GetFaceName());
    EXPECT_EQ(17, description.GetHeight()); // 13 × 1.3333334, truncated
    EXPECT_EQ(400, description.GetWeight());
    EXPECT_EQ(2, description.GetQuality());
    EXPECT_FALSE(description.IsUnderline());
    EXPECT_EQ(0, description.GetWidth());
    EXPECT_EQ(0.0f, description.GetEscapement());
    // The same description is used again, so weight and style must be overwritten by the second
    // font.
    ReadNativeFont(bold, description);
    EXPECT_EQ(700, description.GetWeight());
    EXPECT_TRUE(description.IsItalic());
    regular->Release();
    bold->Release();
}

TEST(Font, BuildsItsNativeFontAgainOnlyAfterAChange)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    Platform::Text::CFont* first = font.GetNativeFont();
    ASSERT_NE(nullptr, first);
    // Without a change in between, the same native font is lent again.
    EXPECT_EQ(first, font.GetNativeFont());
    font.SetWeight(700);
    Platform::Text::CFont* bold = font.GetNativeFont();
    EXPECT_EQ(Platform::Text::BoldTrait, bold->GetTraits());

    const std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(700, clone->GetWeight());
    // A clone copies the description but builds its own native font; only shared fonts have one in
    // common.
    EXPECT_NE(bold, clone->GetNativeFont());

    // Detaching passes the native font and its reference to the caller, who releases it below. The
    // font then answers null until its description changes: height 20 makes it build one of size
    // 15.
    Platform::Text::CFont* detached = font.DetachNativeFont();
    EXPECT_EQ(bold, detached);
    EXPECT_EQ(nullptr, font.GetNativeFont());
    font.SetHeight(20);
    ASSERT_NE(nullptr, font.GetNativeFont());
    EXPECT_EQ(15.0, font.GetNativeFont()->GetSize());
    detached->Release();
}

TEST(Font, MadeFromANativeFontItDescribesAndReturnsIt)
{
    Platform::Text::CFont* native = Platform::Text::CFont::CreateWithName("DejaVu Sans", 9.0);
    CFont font(native);
    // 9 × 1.3333334 is just over 12, so truncating still gives 12.
    EXPECT_EQ(12, font.GetHeight());
    EXPECT_STREQ("DejaVu Sans", font.GetFaceName());
    EXPECT_EQ(native, font.GetNativeFont());

    // Setting null puts the description back to its defaults, and no native font is built from
    // them.
    font.SetNativeFont(nullptr);
    EXPECT_EQ(nullptr, font.GetNativeFont());
    EXPECT_STREQ("", font.GetFaceName());
    EXPECT_EQ(0, font.GetHeight());
    EXPECT_EQ(1, font.GetQuality());
}

TEST(FontManager, FontsOfOneIdentityShareOneNativeFont)
{
    CFontManager manager;
    CFontDescription description;
    description.SetFaceName("DejaVu Sans");
    description.SetHeight(16);
    {
        CSharedFont plain(manager, description);
        CSharedFont underlined(manager, description);
        // Underline and quality lie outside the identity, so both fonts find the same entry: one
        // font in the manager with two uses.
        underlined.SetUnderline(true);
        underlined.SetQuality(3);
        Platform::Text::CFont* native = plain.GetNativeFont();
        ASSERT_NE(nullptr, native);
        EXPECT_EQ(native, underlined.GetNativeFont());
        EXPECT_EQ(1, manager.GetFontCount());
        EXPECT_EQ(2, manager.GetUseCount(description));

        const std::unique_ptr<IFont> clone(underlined.Clone());
        EXPECT_TRUE(clone->IsUnderline());
        // The clone borrows from the same manager and becomes the third user.
        EXPECT_EQ(native, clone->GetNativeFont());
        EXPECT_EQ(3, manager.GetUseCount(description));

        // After a change of identity the next use gives the old reference
        // back and borrows anew.
        underlined.SetHeight(20);
        // Changing the height does not touch the manager yet; the old reference is held until the
        // next GetNativeFont.
        EXPECT_EQ(3, manager.GetUseCount(description));
        EXPECT_NE(native, underlined.GetNativeFont());
        // Only the plain font and the clone still use height 16, while height 20 now has an entry
        // of its own.
        EXPECT_EQ(2, manager.GetUseCount(description));
        EXPECT_EQ(2, manager.GetFontCount());
    }
    // Leaving the block destroyed all three fonts, and each gave its reference back, which emptied
    // both entries.
    EXPECT_EQ(0, manager.GetFontCount());
    manager.ReleaseFont(description); // no entry: nothing
    EXPECT_FALSE(CFontManager::LoadFontFile("skin/fonts/Any.ttf"));
    CFontManager::UnloadFontFile("skin/fonts/Any.ttf");
}

TEST(FontManager, AFaceThePlatformCannotMakeIsSharedAsNone)
{
    CFontManager manager;
    CFontDescription description;
    description.SetFaceName("Dej\xC3");
    CSharedFont first(manager, description);
    CSharedFont second(manager, description);
    EXPECT_EQ(nullptr, first.GetNativeFont());
    EXPECT_EQ(nullptr, second.GetNativeFont());
    // The failure has an entry like any other font: it holds null and still counts its users, so
    // each borrow can be matched by a return.
    EXPECT_EQ(2, manager.GetUseCount(description));
}

TEST(DefaultFont, IsTheSharedUserInterfaceFont)
{
    IFont& font = GetDefaultFont();
    EXPECT_EQ(&font, &GetDefaultFont());
    // The cast brings both sides to the same base type, so the comparison shows that font and
    // description are one object.
    EXPECT_EQ(static_cast<IFontDescription*>(&font), &GetDefaultFontDescription());
    EXPECT_STREQ("DejaVu Sans", font.GetFaceName());
    EXPECT_EQ(17, font.GetHeight()); // 13 points
    EXPECT_EQ(400, font.GetWeight());
    // The manager is a single instance for the whole program, so other users may add to this
    // count; only a lower bound holds.
    EXPECT_GE(CFontManager::GetInstance().GetUseCount(font), 1);
    const std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(font.GetNativeFont(), clone->GetNativeFont());
}

} // namespace
} // namespace Orvex::Graphics
