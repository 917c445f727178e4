// The readers of the element handler that reach files, cursors and the log.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Support/Graphics/PNGFile.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::Attributes;
using Testing::CStrings;

// Installed with the build's packages, as the user-interface font.
constexpr const char* InstalledFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

/// A handler whose parser stands in a skin of a folder of its own, so that
/// file attributes resolve there.
class CReaderBench : public Testing::CHandlerBench
{
public:
    CReaderBench()
    {
        // Sets the parser's position without parsing anything. "skin.xml" isn't written; its path
        // makes relative names resolve in the folder, which is why the messages expected below
        // carry the folder's full path.
        Serialization::CMemDataObject state;
        state.Write("rootFilePath", folder.GetPath().c_str());
        state.Write("currentFile", folder.Join("skin.xml").c_str());
        parser.GetPublicState().DeSerialize(state);
    }

    /// A 2 × 2 grey picture of `level` in the skin's folder.
    void WriteGrey(const char* name, unsigned char level) const
    {
        // Declared size and rows have to match: two rows of two bytes, each byte one pixel's grey.
        Graphics::Testing::SPNGPicture picture;
        picture.width = 2;
        picture.height = 2;
        picture.colorType = PNG_COLOR_TYPE_GRAY;
        picture.rows.assign(2, std::vector<unsigned char>(2, level));
        Tests::WriteFileBytes(folder.Join(name), Graphics::Testing::EncodePNG(picture));
    }

    // Constructed before the constructor's body, which already needs its path.
    Tests::CTemporaryFolder folder;
};

TEST(SkinUIElementsHandlerReaders, LoadFontNeedsAFileThatHoldsAFont)
{
    CReaderBench bench;
    // Both failures return false and log an error, but a missing attribute is told apart from a
    // missing file, and the latter is named by its resolved path.
    EXPECT_FALSE(bench.handler.OpenLoadFont(Containers::CNamedAttributes()));
    EXPECT_FALSE(bench.handler.OpenLoadFont(Attributes({{"file", "fonts/missing.ttf"}})));
    EXPECT_EQ(bench.Lines(), (CStrings{"E Cannot load font. \"file\" attribute missing.",
                                       "E Could not load font " + bench.folder.Join("fonts/missing.ttf")}));

    // The two errors above would otherwise still be in the log when it is checked for being empty.
    bench.log.Clear();
    // The font is copied into the skin's folder under a name with a space, so the load has to find
    // it relative to the skin and take the name whole.
    Tests::WriteFileBytes(bench.folder.Join("Skin Mono.ttf"), Tests::ReadFileBytes(InstalledFontFile));
    EXPECT_TRUE(bench.handler.OpenLoadFont(Attributes({{"file", "Skin Mono.ttf"}})));
    EXPECT_TRUE(bench.Lines().empty());
}

TEST(SkinUIElementsHandlerReaders, CursorsComeFromTheSystemOrFromFiles)
{
    CReaderBench bench;
    // No `cursor` attribute is an ordinary case: null comes back and nothing is logged, as the
    // check of the empty log further down confirms.
    EXPECT_EQ(bench.handler.ReadCursor(Containers::CNamedAttributes()), nullptr);
    const std::unique_ptr<GUI::ICursor> hand(bench.handler.ReadCursor(Attributes({{"cursor", "system::hand"}})));
    // The two cursors are separate objects, so they are compared by native handle. The caller owns
    // what ReadCursor() returns, hence the unique pointers.
    const std::unique_ptr<GUI::ICursor> expected(GUI::CResourcesManager::CreateCursor(1));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GetNativeHandle(), expected->GetNativeHandle());
    EXPECT_TRUE(bench.Lines().empty());

    // System names are matched with their case, so "Hand" is not "hand". Both failures return null
    // with a warning, not an error: one gives the name without its "system::" prefix, the other
    // the resolved path of the file.
    EXPECT_EQ(bench.handler.ReadCursor(Attributes({{"cursor", "system::Hand"}})), nullptr);
    EXPECT_EQ(bench.handler.ReadCursor(Attributes({{"cursor", "cursors/none.cur"}})), nullptr);
    EXPECT_EQ(bench.Lines(), (CStrings{"W 'Hand': unknown system cursor. Using default cursor instead.",
                                       "W '" + bench.folder.Join("cursors/none.cur") +
                                           "': could not load cursor. Using default cursor instead."}));
}

TEST(SkinUIElementsHandlerReaders, ImagesTakeTheirAlphaCompanionAndHitTestMask)
{
    CReaderBench bench;
    // Companions are found by file name: "knob.png" has a "_mask" file and "plain.png" a
    // "_mouse_mask" file. "missing.png" has neither, nor a picture.
    bench.WriteGrey("knob.png", 200);
    bench.WriteGrey("knob_mask.png", 255);
    bench.WriteGrey("plain.png", 100);
    bench.WriteGrey("plain_mouse_mask.png", 255);

    // `alpha` is the expected return value. The knob returns true and also gets a hit test mask,
    // although it has no "_mouse_mask" file; the plain picture returns false and gets its mask
    // from that file.
    const struct
    {
        const char* file;
        bool alpha;
        bool mask;
    } cases[] = {{"knob.png", true, true}, {"plain.png", false, true}, {"missing.png", false, false}};
    for (const auto& c : cases)
    {
        // Both start as null, so that a read that finds nothing can be told from one that fills
        // them.
        Graphics::ISharedImage* image = nullptr;
        Graphics::ISharedBitmap* mask = nullptr;
        EXPECT_EQ(bench.handler.ReadSingleImage(Attributes({{"image", c.file}}), "image", image, mask), c.alpha)
            << c.file;
        // The objects handed out belong to the caller. They are held at once, before the checks,
        // so that a failing one doesn't leak them.
        const std::unique_ptr<Graphics::ISharedImage> imageHeld(image);
        const std::unique_ptr<Graphics::ISharedBitmap> maskHeld(mask);
        EXPECT_EQ(image != nullptr, std::string(c.file) != "missing.png") << c.file;
        EXPECT_EQ(mask != nullptr, c.mask) << c.file;
    }
}

TEST(SkinUIElementsHandlerReaders, TextFormatsUseTheEnclosingStyle)
{
    CReaderBench bench;
    Containers::CNamedAttributes style;
    style.SetValue("text_color", "#102030");
    style.SetValue("font_size", "20");
    // The style is pushed inside an element of its own and lasts until the matching EndElement(),
    // so the format has to be read between the two.
    bench.handler.BeginElement();
    bench.handler.PushTextColor(style);

    Core::TValue<const char*> text("label");
    Graphics::CTextDrawer drawer(text);
    // The attributes passed here hold just the alignment. The colour, #102030 as 0x10, 0x20, 0x30,
    // and the font height of 20 can therefore only come from the enclosing style.
    EXPECT_TRUE(bench.handler.ReadTextFormat(drawer, Attributes({{"text_h_align", "left"}})));
    EXPECT_EQ(drawer.GetTextColor(), (Core::CRGBColor{0x10, 0x20, 0x30}));
    EXPECT_EQ(drawer.GetFont().GetHeight(), 20);
    EXPECT_EQ(drawer.GetTextFormat(), Graphics::CTextFormat(Graphics::CTextFormat::SingleLine, 1, 0));
    // Neither the style nor the attributes mention a background, so this is the default.
    EXPECT_TRUE(drawer.IsTransparent());
    bench.handler.EndElement();
}

} // namespace
} // namespace Orvex::SkinEngine
