// The multi-axis pad elements: which axes they bind, what they warn about,
// and the values a skin gives their axes.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/SkinWidgets/GUIImageParamJoystick.h"
#include "Orvex/SkinWidgets/GUIParamMouseCoordinates.h"
#include "Orvex/SkinWidgets/GUIXYZoomSelector.h"
#include "Orvex/SkinWidgets/ParamScratchPad.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstParamObject;
using DataModel::GUIWidgets::CGUIImageParamJoystick;
using DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using DataModel::GUIWidgets::CGUIXYZoomSelector;
using DataModel::GUIWidgets::CParamScratchPad;
using Testing::CHandlerBench;

/// Parses the pads of `body` from a file of their own with the bench's
/// handler, then links the model ("x", "y" and "z" exist); the file's path.
std::string ParsePads(CHandlerBench& bench, const std::string& body)
{
    // The parameters must be in the model before BuildWidgets links it, or a pad naming one of
    // them would have nothing to bind to.
    for (const char* id : {"x", "y", "z"})
        bench.skin.GetModel().AddParam(id, new DataModel::Objects::CCaptureParam(), 1, true);
    // The folder belongs to this call, so callers use the returned path as text to compare with
    // warnings and do not open it again.
    Tests::CTemporaryFolder folder{"orvex-pads"};
    const std::string path = folder.Join("pads.xml");
    // XML allows a single root element, so the body is wrapped in a ROW and may hold any number of
    // pads.
    Tests::WriteFileBytes(path, "<ROW>" + body + "</ROW>");
    EXPECT_TRUE(bench.parser.Parse(path.c_str()));
    // Parsing has to come first: BuildWidgets works on what the parser has handed to the same
    // handler.
    EXPECT_TRUE(bench.handler.BuildWidgets());
    return path;
}

// Keeps the bench's lines that start with "W " and strips those two characters, so "W pads.xml,
// not connected" comes back as "pads.xml, not connected". Lines of any other kind are dropped, so
// an empty result means no warnings, not a silent log.
std::vector<std::string> Warnings(const CHandlerBench& bench)
{
    std::vector<std::string> warnings;
    // Searching backwards from position 0 can match only at the very start, so a "W " further
    // along a line does not count.
    for (const std::string& line : bench.Lines())
        if (line.rfind("W ", 0) == 0)
            warnings.push_back(line.substr(2));
    return warnings;
}

// One named axis, whichever it is, is enough to silence a pad. The zoom selector is the exception:
// it names no axis here and still must not warn.
TEST(SkinPadElements, PadsWarnOnceWhenTheyNameNoParameter)
{
    const struct
    {
        const char* body;
        // What follows the file's path in the warning, or null when the pad must stay quiet.
        const char* warning;
    } cases[] = {
        {"<XY_PARAM_PAD/>", ", not connected to any parameter (x or y)"},
        {"<XY_PARAM_PAD y_param_id=\"y\"/>", nullptr},
        {"<XYZ_IMAGE_PARAM_JOYSTICK/>", ", not connected to any parameter (x, y or z)"},
        {"<XYZ_IMAGE_PARAM_JOYSTICK z_param_id=\"z\"/>", nullptr},
        {"<XYZ_PARAM_SCRATCH_PAD/>", ", not connected to any parameter (x, y or z)"},
        {"<XYZ_PARAM_SCRATCH_PAD x_param_id=\"x\"/>", nullptr},
        {"<XY_ZOOM_SELECT_PAD/>", nullptr},
    };
    for (const auto& c : cases)
    {
        // A new bench for each row, so that warnings logged for one pad cannot be counted against
        // the next.
        CHandlerBench bench;
        const std::string path = ParsePads(bench, c.body);
        const std::vector<std::string> warnings = Warnings(bench);
        if (c.warning == nullptr)
            EXPECT_TRUE(warnings.empty()) << c.body;
        else
            EXPECT_EQ(warnings, std::vector<std::string>{path + c.warning}) << c.body;
    }
}

// Three ways an axis can end up: x is bound but switched off by its attribute, y is bound and left
// alone, z is not named at all. Only y may stay enabled.
TEST(SkinPadElements, TheJoystickDisablesTheAxesItDoesNotBind)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    const Testing::CElementBench::CPairs attributes{
        {"x_param_id", "x"}, {"y_param_id", "y"}, {"x_enabled", "false"}};
    auto* joystick =
        elements.Open<CGUIImageParamJoystick>(&CSkinUIElementsHandler::OpenXYZImageParamJoystick, attributes);
    ASSERT_NE(joystick, nullptr);
    EXPECT_FALSE(joystick->GetXControl().IsEnabled()) << "bound but switched off by the skin";
    EXPECT_TRUE(joystick->GetYControl().IsEnabled());
    EXPECT_FALSE(joystick->GetZControl().IsEnabled());
    // The mouse control has a Z switch of its own, which has to agree with the Z control or the
    // mouse would still act on an unbound axis.
    EXPECT_FALSE(joystick->GetMouseControl().IsZEnabled());
    EXPECT_TRUE(Warnings(bench).empty());
}

// Binding happens in two steps. Opening the element leaves its axes on the model's placeholder,
// and BuildWidgets then swaps in the named parameter. An axis without a name keeps the placeholder
// for good.
TEST(SkinPadElements, OnlyTheNamedAxesAreBoundWhenTheModelLinks)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    // The pointer is kept so that the test can later compare addresses and tell this very object
    // from the placeholder.
    auto* gain = new DataModel::Objects::CCaptureParam();
    ASSERT_TRUE(bench.skin.GetModel().AddParam("gain", gain, 1, true));
    const Testing::CElementBench::CPairs attributes{{"y_param_id", "gain"}};
    auto* pad = elements.Open<CGUIParamMouseCoordinates>(&CSkinUIElementsHandler::OpenXYParamPad, attributes);
    ASSERT_NE(pad, nullptr);
    ConstParamObject* placeholder = &bench.skin.GetModel().GetPlaceholderParam();
    EXPECT_EQ(&pad->GetYControl().GetObject(), placeholder) << "bound only when the model links";

    EXPECT_TRUE(bench.handler.BuildWidgets());
    EXPECT_EQ(&pad->GetYControl().GetObject(), gain);
    // Still the placeholder after linking, so an unnamed axis has an object to refer to rather
    // than none.
    EXPECT_EQ(&pad->GetXControl().GetObject(), placeholder);
    EXPECT_TRUE(Warnings(bench).empty());
}

// Without a color attribute the outline is white. With one, each pair of hex digits is a channel
// in the order red, green, blue: "#102030" gives 0x10, 0x20, 0x30.
TEST(SkinPadElements, TheZoomSelectorDrawsItsRectangleWhiteUnlessToldOtherwise)
{
    Testing::CElementBench elements;
    auto* white = elements.Open<CGUIXYZoomSelector>(&CSkinUIElementsHandler::OpenXYZoomSelectPad, {});
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetGraphics().GetOutlineGraphics().GetColor(), (Core::CRGBColor{255, 255, 255}));
    const Testing::CElementBench::CPairs attributes{{"color", "#102030"}};
    auto* coloured = elements.Open<CGUIXYZoomSelector>(&CSkinUIElementsHandler::OpenXYZoomSelectPad, attributes);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->GetGraphics().GetOutlineGraphics().GetColor(), (Core::CRGBColor{0x10, 0x20, 0x30}));
}

// A range is taken only when positive: 300 is applied, while 0 and -5 leave the widget's own
// default in place without failing the element. A range the skin uses becomes a parameter that
// writes through to the pad.
TEST(SkinPadElements, TheScratchPadTakesOnlyUsablePixelRangesAndPublishesThem)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    // Declared before the pad is opened, since what is published depends on what the skin uses.
    // The z range is left out on purpose and checked at the end.
    bench.Use({"pad.x_pixel_range", "pad.y_pixel_range"});
    // An untouched pad supplies the default ranges, so the test holds whatever those defaults are.
    CParamScratchPad reference(bench.skin.GetModel().GetPlaceholderParam(),
                               bench.skin.GetModel().GetPlaceholderParam(),
                               bench.skin.GetModel().GetPlaceholderParam());
    const Testing::CElementBench::CPairs attributes{
        {"id", "pad"}, {"x_pixel_range", "300"}, {"y_pixel_range", "0"}, {"z_pixel_range", "-5"}};
    auto* pad = elements.Open<CParamScratchPad>(&CSkinUIElementsHandler::OpenXYZParamScratchPad, attributes);
    ASSERT_NE(pad, nullptr);
    // Unusable ranges are ignored rather than treated as errors, so the element itself still
    // succeeds.
    EXPECT_TRUE(elements.result);
    EXPECT_EQ(pad->GetXPixelRange(), 300);
    EXPECT_EQ(pad->GetYPixelRange(), reference.GetYPixelRange()) << "0 would divide the mouse moves";
    EXPECT_EQ(pad->GetZPixelRange(), reference.GetZPixelRange());

    DataModel::ParamObject* range = bench.WritableParam("pad.x_pixel_range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetConstInfo().GetName(), std::string("pad.x_pixel_range"));
    // The published default is the value the skin gave, not the widget's built-in one.
    EXPECT_EQ(range->GetConstInfo().GetDefault(), 300.0f);
    // A float has 24 significant bits, so the largest 32-bit int, 2147483647, cannot be held
    // exactly and rounds up to this value.
    EXPECT_EQ(range->GetConstInfo().GetMax(), 2147483648.0f);
    // Writing the parameter must change the pad itself, which shows that it is not a copy taken at
    // opening.
    range->SetValue(120.0f);
    EXPECT_EQ(pad->GetXPixelRange(), 120);
    EXPECT_EQ(bench.Param("pad.z_pixel_range"), nullptr) << "not used by the skin";
}

// The same setting exists once per axis and is told apart by its "x_" or "y_" prefix: x takes the
// ratio 4, while y is given 0 and keeps 10.
TEST(SkinPadElements, AxisSettingsCarryTheAxisPrefix)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    bench.Use({"p.x_value", "p.y_value"});
    const Testing::CElementBench::CPairs attributes{
        {"id", "p"}, {"x_fine_ratio", "4"}, {"y_fine_ratio", "0"}, {"width", "50"}};
    auto* pad = elements.Open<CGUIParamMouseCoordinates>(&CSkinUIElementsHandler::OpenXYParamPad, attributes);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetXControl().GetFineRatio(), 4);
    EXPECT_EQ(pad->GetYControl().GetFineRatio(), 10) << "a ratio below 1 is not applied";
    // Only the width is given, so the height stays 0.
    EXPECT_EQ(pad->GetGraphics().GetSize(), Core::C2DSize(50, 0));
    EXPECT_NE(bench.Param("p.x_value"), nullptr);
    EXPECT_NE(bench.Param("p.y_value"), nullptr);
}

TEST(SkinPadElements, AJoystickDrawsItsThumbInsideItsMargins)
{
    // This bench serves only to make the thumb's file. The bytes are then written through the
    // window bench under the plain name the skin uses.
    Testing::CElementBench pictures;
    Testing::CSkinWindowBench bench;
    bench.Write(Tests::ReadFileBytes(pictures.Picture("thumb.png", 12, 12)), "thumb.png");
    ASSERT_TRUE(bench.Open(R"(<SKIN width="100" height="60">
        <XYZ_IMAGE_PARAM_JOYSTICK thumb_image="thumb.png" width="100" height="60" h_margin="10" v_margin="5"/>
      </SKIN>)"));
    // The check is by appearance alone: nothing here asserts a thumb position, so a change in how
    // margins are applied shows up only in the picture.
    Testing::ExpectLooksAsBefore(bench.host, "pads");
}

} // namespace
} // namespace Orvex::SkinEngine
