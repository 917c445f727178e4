// The text, image, action and tooltip elements of a skin.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/Graphics/Core/TextFormat.h"
#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/SkinWidgets/GUIImageGroupBox.h"
#include "Orvex/SkinWidgets/GUIStringViewer.h"
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"
#include "Support/Graphics/PNGFile.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CAttributePairs;
using Testing::COpen;

/// A grey picture of the given size.
void WriteGreyPicture(const std::string& path, int width, int height)
{
    // The sizes declared here and the rows filled below have to agree: `height` rows of `width`
    // bytes, one grey sample per pixel. A 6 × 4 picture is four rows of six bytes.
    Graphics::Testing::SPNGPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.rows.assign(static_cast<size_t>(height), std::vector<unsigned char>(static_cast<size_t>(width), 160));
    Tests::WriteFileBytes(path, Graphics::Testing::EncodePNG(picture));
}

/// The light widget the elements' widgets go into; it outlives the skin data
/// that records them.
struct SLightParent
{
    // As a member of the first base of the bench below, this is constructed before the handler's
    // base and destroyed after it. A plain member of the bench would be destroyed before that
    // base, while the skin data still records pointers to widgets under this parent.
    std::unique_ptr<GUI::ILightWidget> parent{new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(Graphics::CColor{0, 0, 0}, true), true)};
};

/// A handler whose widgets go into a light parent, in a skin of a folder of
/// its own so that image attributes resolve there.
class CTextElementBench : public SLightParent, public Testing::CHandlerBench
{
public:
    // Members are constructed before this body runs, so the folder already has its path when the
    // parser is pointed at it.
    CTextElementBench()
    {
        // The parser is put into position by deserializing a state, not by parsing. No "skin.xml"
        // is written here; its path just gives relative file attributes a place to start from, so
        // "pic.png" is looked for in the bench's folder.
        Serialization::CMemDataObject position;
        position.Write("rootFilePath", folder.GetPath().c_str());
        position.Write("currentFile", folder.Join("skin.xml").c_str());
        parser.GetPublicState().DeSerialize(position);
        // The state is changed in a copy and takes effect when it is set back. The handler gets a
        // raw pointer, and the parent stays owned by SLightParent.
        auto state = handler.GetHandlerState();
        state.rootLightParent = parent.get();
        handler.SetHandlerState(state);
    }

    // Passes the bench to the shared opener, so that a test names just the handler method and the
    // attributes. The result is that of the element's opening.
    bool Open(COpen open, CAttributePairs pairs) { return Testing::Open(*this, open, pairs); }

    /// The widget the last element placed, and its cell.
    GUI::ILightWidget* Widget() const { return handler.GetCurrentParents().light; }
    // Null if the current cell is of another kind. The tests use the result without a check, so
    // call this only after an element that places a group cell has been opened.
    Layout::CBaseGroupLayoutCell* Cell() const
    {
        return dynamic_cast<Layout::CBaseGroupLayoutCell*>(handler.GetCurrentCell());
    }
    /// The widget's size once laid out.
    Core::C2DSize LaidOutSize()
    {
        // The layout has to be updated first, since sizes are handed to the widgets by it. Call
        // this while the element is still open, as Widget() reads the handler's current parent.
        root.Update();
        return Widget()->GetSize();
    }

    Tests::CTemporaryFolder folder;
};

TEST(SkinTextElements, TextShowsItsValueUnlessItNamesAString)
{
    // Without attributes the text is empty, not missing. With both attributes given, `string_id`
    // wins and "hello" is shown nowhere; that row's `text` is null because the bound branch
    // doesn't read it.
    const struct
    {
        CAttributePairs attributes;
        bool bound;
        const char* text;
    } cases[] = {{{}, false, ""},
                 {{{"value", "hello"}}, false, "hello"},
                 {{{"string_id", "s"}, {"value", "hello"}}, true, nullptr}};
    for (const auto& c : cases)
    {
        // A new bench per row, so that the current widget and cell can't be left over from the row
        // before.
        CTextElementBench bench;
        ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenText, c.attributes));
        if (c.bound)
        {
            // The class of the widget tells the two ways apart: a bound text is a string viewer, a
            // fixed one a plain text widget.
            auto* viewer = dynamic_cast<DataModel::GUIWidgets::CGUIStringViewer*>(bench.Widget());
            ASSERT_NE(viewer, nullptr);
            // Nothing in this bench defines a string "s", so the viewer is compared with the
            // model's own placeholder and not with a literal.
            EXPECT_STREQ(viewer->GetViewer().GetValue(), bench.skin.GetModel().GetPlaceholderString().GetValue())
                << "the model's placeholder until it links";
        }
        else
        {
            auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(bench.Widget());
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text->GetText().GetValue(), c.text);
        }
        // Both sides are fixed for bound and plain texts alike, even without a width or height:
        // the cell takes the text's size and doesn't follow any content.
        EXPECT_FALSE(bench.Cell()->GetAutoWidth());
        EXPECT_FALSE(bench.Cell()->GetAutoHeight());
    }
}

TEST(SkinTextElements, TextSizeIsTheTextsUnlessWidthOrHeightIsGiven)
{
    {
        // With a width the break flag is set, and the laid out size is the given 80 × 30, whatever
        // the text measures.
        CTextElementBench bench;
        ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenText,
                               {{"value", "hello"}, {"word_break", "true"}, {"width", "80"}, {"height", "30"}}));
        auto& drawer = dynamic_cast<GUI::LightWidgets::CTextLightWidget&>(*bench.Widget()).GetGraphics();
        EXPECT_NE(drawer.GetTextFormat().flags & Graphics::CTextFormat::WordBreak, 0) << "breaks within the width";
        EXPECT_EQ(bench.LaidOutSize(), Core::C2DSize(80, 30));
    }
    {
        CTextElementBench bench;
        // The same `word_break` without a width leaves the flag clear, so the text stays as wide
        // as it measures.
        ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenText, {{"value", "hello"}, {"word_break", "true"}}));
        auto& drawer = dynamic_cast<GUI::LightWidgets::CTextLightWidget&>(*bench.Widget()).GetGraphics();
        EXPECT_EQ(drawer.GetTextFormat().flags & Graphics::CTextFormat::WordBreak, 0) << "no width to break in";
        // The measured size comes from the widget's own drawer, so the test holds no pixel numbers
        // that depend on a font. The check that its width is above zero keeps two empty sizes from
        // passing as equal.
        const Core::C2DSize measured = drawer.MeasureText(0, nullptr);
        EXPECT_GT(measured.width, 0);
        EXPECT_EQ(bench.LaidOutSize(), measured);
    }
}

TEST(SkinTextElements, WhichElementsTakeTheMouseByDefault)
{
    // Elements that show something let the mouse through, while those that are edited or pushed
    // take it. A new element kind needs a row of its own here.
    const struct
    {
        COpen open;
        bool sensitive;
    } cases[] = {{&CSkinUIElementsHandler::OpenText, false},
                 {&CSkinUIElementsHandler::OpenTextField, true},
                 {&CSkinUIElementsHandler::OpenImage, false},
                 {&CSkinUIElementsHandler::OpenImageGroupBox, false},
                 {&CSkinUIElementsHandler::OpenImageActionButton, true},
                 {&CSkinUIElementsHandler::OpenInvisibleActionButton, true}};
    for (const auto& c : cases)
    {
        CTextElementBench bench;
        // No attributes at all: the hit test flag is then the element's own default, and the empty
        // log below shows that opening it this bare is no cause for a message.
        ASSERT_TRUE(bench.Open(c.open, {}));
        EXPECT_EQ(bench.Widget()->IsHitTestEnabled(), c.sensitive);
        EXPECT_TRUE(bench.Lines().empty());
    }
}

TEST(SkinTextElements, ImageSizeWithRepeatAndStretch)
{
    // The picture is 6 × 4. A given side is fixed. A side not given takes the picture's size, so
    // `stretch` with width 20 makes 20 × 4; with `repeat` it becomes automatic instead, also when
    // `stretch` is set. A picture that can't be found counts as 0 × 0 and the element still opens.
    const struct
    {
        CAttributePairs attributes;
        bool autoWidth;
        bool autoHeight;
        Core::C2DSize size; // when fixed both ways
    } cases[] = {
        {{{"image", "pic.png"}}, false, false, {6, 4}},
        {{{"image", "pic.png"}, {"repeat", "true"}}, true, true, {}},
        {{{"image", "pic.png"}, {"stretch", "true"}}, false, false, {6, 4}},
        {{{"image", "pic.png"}, {"repeat", "true"}, {"stretch", "true"}}, true, true, {}},
        {{{"image", "pic.png"}, {"stretch", "true"}, {"width", "20"}}, false, false, {20, 4}},
        {{{"image", "pic.png"}, {"repeat", "true"}, {"width", "30"}}, false, true, {}},
        {{{"image", "missing.png"}}, false, false, {0, 0}},
        {{{"width", "7"}, {"height", "9"}}, false, false, {7, 9}},
    };
    // Goes into the failure messages, as the rows have no name to tell them apart by.
    int row = 0;
    for (const auto& c : cases)
    {
        CTextElementBench bench;
        // Written before the element is opened, because the size of the picture decides the cell's
        // size then.
        WriteGreyPicture(bench.folder.Join("pic.png"), 6, 4);
        ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenImage, c.attributes)) << row;
        EXPECT_EQ(bench.Cell()->GetAutoWidth(), c.autoWidth) << row;
        EXPECT_EQ(bench.Cell()->GetAutoHeight(), c.autoHeight) << row;
        // A row with an automatic side has no expected size; its `size` is left empty and must not
        // be compared.
        if (!c.autoWidth && !c.autoHeight)
        {
            EXPECT_EQ(bench.LaidOutSize(), c.size) << row;
        }
        ++row;
    }
}

TEST(SkinTextElements, GroupBoxAndInvisibleButtonFollowTheirContentWhereNoSizeIsGiven)
{
    // Each side is decided by itself: width 200 alone gives a fixed width and an automatic height.
    // Unlike images and texts, these two hold other elements, so a side not given is left to what
    // they contain.
    const struct
    {
        COpen open;
        CAttributePairs attributes;
        bool autoWidth;
        bool autoHeight;
    } cases[] = {
        {&CSkinUIElementsHandler::OpenImageGroupBox, {{"width", "200"}, {"height", "100"}}, false, false},
        {&CSkinUIElementsHandler::OpenImageGroupBox, {{"width", "200"}}, false, true},
        {&CSkinUIElementsHandler::OpenImageGroupBox, {}, true, true},
        {&CSkinUIElementsHandler::OpenInvisibleActionButton, {{"width", "40"}}, false, true},
        {&CSkinUIElementsHandler::OpenInvisibleActionButton, {{"width", "40"}, {"height", "10"}}, false, false},
        {&CSkinUIElementsHandler::OpenInvisibleActionButton, {}, true, true},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        CTextElementBench bench;
        ASSERT_TRUE(bench.Open(c.open, c.attributes)) << row;
        EXPECT_EQ(bench.Cell()->GetAutoWidth(), c.autoWidth) << row;
        EXPECT_EQ(bench.Cell()->GetAutoHeight(), c.autoHeight) << row;
        ++row;
    }
    // The flags above don't show that the numbers arrive. Here the given size is read twice, from
    // the group box's graphics before any layout and from the widget after it.
    CTextElementBench bench;
    ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenImageGroupBox, {{"width", "200"}, {"height", "100"}}));
    // A cast to a reference throws if the widget is of another class, which fails the test without
    // a null check.
    EXPECT_EQ(dynamic_cast<DataModel::GUIWidgets::CGUIImageGroupBox&>(*bench.Widget()).GetGraphics().GetSize(),
              Core::C2DSize(200, 100));
    EXPECT_EQ(bench.LaidOutSize(), Core::C2DSize(200, 100));
}

TEST(SkinTextElements, ATextEditBoxIsANativeWidgetOnTheModelsString)
{
    CTextElementBench bench;
    ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenTextEditBox, {{"string_id", "s"}, {"width", "60"}}));
    // The edit box is found among the native parents, not through Widget(), which returns the
    // light one.
    auto* box = dynamic_cast<DataModel::GUIWidgets::CGUISysStringEditBox*>(bench.handler.GetCurrentParents().native);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetStringControl().GetValue(), bench.skin.GetModel().GetPlaceholderString().GetValue());
    // Fixed both ways although only a width is given: the missing height isn't left to the
    // content.
    EXPECT_FALSE(bench.Cell()->GetAutoWidth());
    EXPECT_FALSE(bench.Cell()->GetAutoHeight());
}

TEST(SkinTextElements, AnActionButtonPublishesItsPushedState)
{
    CTextElementBench bench;
    // Has to come before the element is opened: a parameter is published while the element opens,
    // and just if the skin uses its identifier.
    bench.Use({"b.pushed"});
    ASSERT_TRUE(bench.Open(&CSkinUIElementsHandler::OpenImageActionButton, {{"id", "b"}}));
    ASSERT_NE(bench.Param("b.pushed"), nullptr);
    // Zero is the state of a button that nobody has pushed yet.
    EXPECT_EQ(bench.Param("b.pushed")->GetValue(), 0.0f);
}

TEST(SkinTextElements, TooltipsTakeNoPlaceInTheLayout)
{
    // The rows cover a fixed text, a text bound to a model string with a style, and a parameter's
    // value with a format.
    const struct
    {
        COpen open;
        CAttributePairs attributes;
    } cases[] = {
        {&CSkinUIElementsHandler::OpenTooltip, {{"text", "tip"}}},
        {&CSkinUIElementsHandler::OpenTooltip, {{"string_id", "s"}, {"tip_style", "balloon"}}},
        {&CSkinUIElementsHandler::OpenParamTooltip, {{"param_id", "p"}, {"value_format", "%.2f"}}},
    };
    for (const auto& c : cases)
    {
        CTextElementBench bench;
        EXPECT_TRUE(bench.Open(c.open, c.attributes));
        // Current cell, insertion point and current light parent are all still those of the empty
        // bench, so an element opened next would be placed as if the tooltip weren't there.
        EXPECT_EQ(bench.handler.GetCurrentCell(), &bench.root);
        EXPECT_EQ(bench.root.GetInsertionPoint(), nullptr);
        EXPECT_EQ(bench.Widget(), bench.parent.get());
        // The tooltip's end is run as well, though it has no cell or widget of its own to return
        // from.
        bench.handler.EndElement();
    }
}

TEST(SkinTextElements, ASkinOfTextsImagesAndButtons)
{
    Testing::CSkinWindowBench bench;
    // The skin's two images need the file when the window builds them, so it is written before
    // Open().
    WriteGreyPicture(bench.folder.Join("pic.png"), 8, 8);
    // The second text shows "bound", the default of "s", and not its own value. The 8 × 8 picture
    // is repeated five times across 40 × 8, and stretched to three times its width and twice its
    // height in 24 × 16. The invisible button should leave no trace but the room it takes in its
    // group box.
    ASSERT_TRUE(bench.Open(R"(<SKIN width="200" height="150" background_color="#203040" text_color="#FFFFFF">
<MODEL><STRING id="s" default="bound"/></MODEL>
<COLUMN h_margin="4" v_margin="4" spacing="4">
  <TEXT value="plain"/>
  <TEXT string_id="s" value="not shown"/>
  <ROW><IMAGE image="pic.png" repeat="true" width="40" height="8"/><IMAGE image="pic.png" stretch="true" width="24" height="16"/></ROW>
  <IMAGE_GROUP_BOX width="60" height="20"><INVISIBLE_ACTION_BUTTON width="40" height="10"><TOOLTIP text="tip"/></INVISIBLE_ACTION_BUTTON></IMAGE_GROUP_BOX>
  <TEXT_FIELD string_id="s"/>
</COLUMN>
</SKIN>)"));
    // The name picks the look to compare with, so it has to differ from the names other tests use.
    Testing::ExpectLooksAsBefore(bench.host, "text_elements");
}

} // namespace
} // namespace Orvex::SkinEngine
