/*
 * Turns skin elements that show or change a parameter into widgets. ParamControlElementCreators
 * ties each element name to the open method that builds it and to the attributes that method
 * reads. The open methods share one path: push the text colour, create the widget on the model's
 * placeholder parameter, bind it from the attributes, read settings, formats and images, then
 * place it. The size handed to placement comes from loaded images, measured text or, for invisible
 * widgets, the attributes alone. Steps that report success keep their result in a separate bool,
 * joined only in the return, so a failed step does not skip the later ones.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinWidgets/GUIImageParamButton.h"
#include "Orvex/SkinWidgets/GUIImageParamDropDownList.h"
#include "Orvex/SkinWidgets/GUIImageParamKnob.h"
#include "Orvex/SkinWidgets/GUIImageParamMeter.h"
#include "Orvex/SkinWidgets/GUIImageParamToggleSwitch.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamButton.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamDropDownList.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamToggleSwitch.h"
#include "Orvex/SkinWidgets/GUIParamTextControl.h"
#include "Orvex/SkinWidgets/GUIParamTextWidget.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"
#include "Orvex/SkinWidgets/ImageGroupBoxGraphics.h"
#include "Orvex/SkinWidgets/ImageJoystickGraphics.h"
#include "Orvex/SkinWidgets/PushableImageWidgetGraphics.h"

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;

/// "images_count" of a film strip: 2 when absent; a strip has at least one
/// frame, and the frame count divides the widget's maths.
int ReadImagesCount(const CAttributes& attributes)
{
    const int count = GetIntAttribute(attributes, "images_count", 2);
    // Zero and negative counts become 1, so "0" and "-4" both give 1, while "31" passes through
    // unchanged.
    return count < 1 ? 1 : count;
}

/// "pixel_range" when it can divide a value range (at least 1), else 0.
int ReadPixelRange(const CAttributes& attributes)
{
    // The result 0 means "not set": callers test it in an if and leave the widget's own pixel
    // range alone. A value of "0" or "-20" therefore acts like no override, and "150" is passed
    // on.
    const int pixels = PixelRange.Read(attributes);
    return pixels >= 1 ? pixels : 0;
}

// Tests for the one value that changes a strip's direction; every other value counts as not
// horizontal, with no error reported.
bool IsHorizontal(const CAttributes& attributes, const char* name)
{
    return IsAttributeEqual(attributes, name, "horizontal");
}

/// Frames, strip direction, then the five state images of a film strip.
template <class TGraphics>
void ReadFilmStripSettings(TGraphics& graphics, const CAttributes& attributes)
{
    // Count and direction go in before the caller reads the state images and asks the graphics for
    // a frame size.
    graphics.SetImagesCount(ReadImagesCount(attributes));
    // The setter is called only for "horizontal"; otherwise the graphics keep the orientation they
    // were constructed with.
    if (IsHorizontal(attributes, "image_orientation"))
        graphics.SetImageOrientation(0);
}

/// The five state images of a knob or image button, then one frame big.
void ReadKnobImages(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                    const CAttributes& attributes)
{
    // The last argument is the state's index in the graphics: 0 disabled, 1 normal, 2 focus, 3
    // hover, 4 pushed. The calls do not run in index order, so match suffix to number when
    // changing one. OpenParamTextControl uses the same numbering for its text colours.
    handler.ReadStateImage(graphics, attributes, {"image"}, 1);
    handler.ReadStateImage(graphics, attributes, {"image", "_disabled"}, 0);
    handler.ReadStateImage(graphics, attributes, {"image", "_hover"}, 3);
    handler.ReadStateImage(graphics, attributes, {"image", "_focus"}, 2);
    handler.ReadStateImage(graphics, attributes, {"image", "_pushed"}, 4);
    // Runs once, after all five states are read, and before the callers take GetSize for the
    // placement.
    graphics.UpdateImages();
}

/// The size of an invisible widget: "width" and "height", negative ones 0;
/// -1 follows the content.
struct SInvisibleSize
{
    // Keeps the raw values, negatives included, because the callers still have to tell -1 from
    // other negative numbers after Size has clamped them.
    explicit SInvisibleSize(const CAttributes& attributes)
        : width(Width.Read(attributes)), height(Height.Read(attributes))
    {
    }
    // Placement gets no negative size. With "width" absent and "height" 40 this gives 0 by 40, and
    // the caller sets autoWidth because width is still -1. A width of -5 also gives 0, but does
    // not turn autoWidth on.
    Core::C2DSize Size() const { return Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height); }

    // Raw "width" in pixels; only exactly -1 makes the callers set autoWidth.
    int width;
    // Raw "height" in pixels; only exactly -1 makes the callers set autoHeight.
    int height;
};

} // namespace

// Each entry must stay in step with its open method: the handler warns about attributes that a
// creator does not list, so a newly read attribute has to be added here too. Style, cell and
// general widget attributes are left out because LightWidget and NativeWidget add them. Groups may
// overlap, since the creator drops duplicates.
std::vector<CSkinElementCreator> ParamControlElementCreators()
{
    using H = CSkinUIElementsHandler;
    // Image elements list their state images through StateImageAttributes, which also adds the
    // mask and mouse variants. Five states thus stand for twenty names, and the meter's two states
    // for eight.
    return {
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_KNOB", &H::OpenImageParamKnob,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames(
                 {"image_orientation", "images_count", Orientation.name, ParamId.name, PixelRange.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_BUTTON", &H::OpenImageParamButton,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({"image_orientation", "images_count", "loop", ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_TOGGLE_SWITCH", &H::OpenImageParamToggleSwitch,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_MENU_BUTTON", &H::OpenImageParamMenuButton,
            {ControlAxisAttributes(), ValueFormatAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget("INVISIBLE_PARAM_BUTTON", &H::OpenInvisibleParamButton,
                                         {ControlAxisAttributes(), AttributeNames({"loop", ParamId.name})}),
        CSkinElementCreator::LightWidget("INVISIBLE_PARAM_TOGGLE_SWITCH", &H::OpenInvisibleParamToggleSwitch,
                                         {ControlAxisAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "INVISIBLE_PARAM_MENU_BUTTON", &H::OpenInvisibleParamMenuButton,
            {ControlAxisAttributes(), ValueFormatAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget("IMAGE_PARAM_METER", &H::OpenImageParamMeter,
                                         {ViewerAxisAttributes(), StateImageAttributes("image", {"", "_disabled"}),
                                          AttributeNames({"image_orientation", "images_count", ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "PARAM_TEXT", &H::OpenParamText,
            {ValueFormatAttributes(), TextFormatAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "PARAM_TEXT_CONTROL", &H::OpenParamTextControl,
            {ControlAxisAttributes(), ValueFormatAttributes(), TextFormatAttributes(),
             AttributeNames({Orientation.name, ParamId.name, PixelRange.name, "text_color_disabled",
                             "text_color_focus", "text_color_hover", "text_color_pushed"})}),
        CSkinElementCreator::NativeWidget(
            "PARAM_TEXT_EDIT_BOX", &H::OpenParamTextEditBox,
            {ValueFormatAttributes(), AttributeNames({BackgroundColor.name, "background_edit_color",
                                                      "change_on_type", ParamId.name, "show_edges"})})};
}

// Builds a knob from a film strip. It sets the frame count and strip direction itself instead of
// calling ReadFilmStripSettings, but both are still in place before ReadKnobImages runs.
// "orientation" and "image_orientation" are separate settings: the first goes to the knob, the
// second to its graphics.
bool CSkinUIElementsHandler::OpenImageParamKnob(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamKnob;
    PushTextColor(attributes);
    // The widget needs a parameter to be constructed, so it starts on the model's placeholder;
    // BindParam then works from the element's attributes.
    auto* knob = new CGUIImageParamKnob(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindParam(knob->GetControl(), attributes, "");
    knob->GetGraphics().SetImagesCount(ReadImagesCount(attributes));
    const bool settings = ApplyParamControlAttributes(knob->GetControl(), attributes, "");
    // A result of 0 skips the call and leaves the knob's built-in pixel range.
    if (const int pixels = ReadPixelRange(attributes))
        knob->SetPixelRange(pixels);
    // Called with true or false either way, unlike the strip direction below, whose setter runs
    // only for "horizontal".
    knob->SetOrientation(Orientation.Is(attributes, "horizontal"));
    if (IsHorizontal(attributes, "image_orientation"))
        knob->GetGraphics().SetImageOrientation(0);
    ReadKnobImages(*this, knob->GetGraphics(), attributes);
    const bool pushed = ExposePushedState(knob->GetPushableState(), attributes);
    // Taken after ReadKnobImages, because the size comes from the graphics and the images must be
    // loaded and updated first.
    const Core::C2DSize size = knob->GetGraphics().GetSize();
    SPlacement placement(size);
    // Set for the widgets here that the user operates; the meter and the plain text leave this
    // field at its SPlacement default.
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*knob, attributes, placement);
    return settings && pushed && placed;
}

// Follows the knob's path without pixel range or orientation, and adds looping. The strip settings
// come from ReadFilmStripSettings, and the state images from the same ReadKnobImages.
bool CSkinUIElementsHandler::OpenImageParamButton(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamButton;
    PushTextColor(attributes);
    auto* button = new CGUIImageParamButton(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindParam(button->GetControl(), attributes, "");
    ReadFilmStripSettings(button->GetGraphics(), attributes);
    // Looping is on unless the attribute equals "false"; a value such as "0" or "no" leaves it on.
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool settings = ApplyParamControlAttributes(button->GetControl(), attributes, "");
    ReadKnobImages(*this, button->GetGraphics(), attributes);
    const bool pushed = ExposePushedState(button->GetPushableState(), attributes);
    const Core::C2DSize size = button->GetGraphics().GetSize();
    SPlacement placement(size);
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*button, attributes, placement);
    return settings && pushed && placed;
}

// Uses ReadPushableImages instead of ReadKnobImages and reads no frame count or strip direction,
// which is why its creator lists neither "images_count" nor "image_orientation". The control
// attributes are applied before the parameter is bound, the reverse of the knob and the button.
bool CSkinUIElementsHandler::OpenImageParamToggleSwitch(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
    PushTextColor(attributes);
    auto* toggle = new CGUIImageParamToggleSwitch(GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = ApplyParamControlAttributes(toggle->GetControl(), attributes, "");
    BindParam(toggle->GetControl(), attributes, "");
    ReadPushableImages(toggle->GetGraphics(), attributes);
    const bool pushed = ExposePushedState(toggle->GetPushableState(), attributes);
    const Core::C2DSize size = toggle->GetGraphics().GetSize();
    SPlacement placement(size);
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*toggle, attributes, placement);
    return settings && pushed && placed;
}

// Works like the toggle switch, with a value format added. A format that cannot be read makes the
// result false, yet the menu is still bound and placed.
bool CSkinUIElementsHandler::OpenImageParamMenuButton(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamDropDownList;
    PushTextColor(attributes);
    auto* menu = new CGUIImageParamDropDownList(GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = ApplyParamControlAttributes(menu->GetControl(), attributes, "");
    // The format goes to the converter of the text viewer inside the menu's action, not to the
    // button's graphics.
    const bool format =
        GetModelFactory().ReadValueFormat(menu->GetAction().GetTextViewer().GetConverter(), attributes);
    BindParam(menu->GetControl(), attributes, "");
    ReadPushableImages(menu->GetGraphics(), attributes);
    const bool pushed = ExposePushedState(menu->GetPushableState(), attributes);
    const Core::C2DSize size = menu->GetGraphics().GetSize();
    SPlacement placement(size);
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*menu, attributes, placement);
    return settings && format && pushed && placed;
}

// Has no images to take a size from, so SInvisibleSize supplies it from "width" and "height".
// There is no pushed state to expose either, so the result depends only on the settings and the
// placement.
bool CSkinUIElementsHandler::OpenInvisibleParamButton(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamButton;
    PushTextColor(attributes);
    auto* button = new CGUIInvisibleParamButton(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindParam(button->GetControl(), attributes, "");
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool settings = ApplyParamControlAttributes(button->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    SPlacement placement(size.Size());
    placement.mouseSensitive = true;
    // Compared with the raw width, not the clamped one in Size, where -1 has already become 0 and
    // could not be told from a real zero.
    placement.autoWidth = size.width == -1;
    placement.autoHeight = size.height == -1;
    const bool placed = PlaceLightWidget(*button, attributes, placement);
    return settings && placed;
}

// Differs from the invisible button in having no "loop" and in applying the control attributes
// before binding.
bool CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
    PushTextColor(attributes);
    auto* toggle = new CGUIInvisibleParamToggleSwitch(GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = ApplyParamControlAttributes(toggle->GetControl(), attributes, "");
    BindParam(toggle->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    SPlacement placement(size.Size());
    placement.mouseSensitive = true;
    placement.autoWidth = size.width == -1;
    placement.autoHeight = size.height == -1;
    const bool placed = PlaceLightWidget(*toggle, attributes, placement);
    return settings && placed;
}

// Combines the value format handling of the image menu button with the attribute-based size of the
// invisible widgets.
bool CSkinUIElementsHandler::OpenInvisibleParamMenuButton(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
    PushTextColor(attributes);
    auto* menu = new CGUIInvisibleParamDropDownList(GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = ApplyParamControlAttributes(menu->GetControl(), attributes, "");
    const bool format =
        GetModelFactory().ReadValueFormat(menu->GetAction().GetTextViewer().GetConverter(), attributes);
    BindParam(menu->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    SPlacement placement(size.Size());
    placement.mouseSensitive = true;
    placement.autoWidth = size.width == -1;
    placement.autoHeight = size.height == -1;
    const bool placed = PlaceLightWidget(*menu, attributes, placement);
    return settings && format && placed;
}

// Only displays a value, so it binds a viewer through BindConstParam and has no control settings
// or pushed state. Instead it exposes the viewer's value, and a failure there makes the result
// false.
bool CSkinUIElementsHandler::OpenImageParamMeter(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamMeter;
    PushTextColor(attributes);
    auto* meter = new CGUIImageParamMeter(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindConstParam(meter->GetViewer(), attributes);
    ReadFilmStripSettings(meter->GetGraphics(), attributes);
    const bool exposed = ExposeParamViewerValue(meter->GetViewer(), attributes);
    // Only the normal (1) and disabled (0) images are read, so ReadKnobImages does not fit and
    // UpdateImages is called here directly, before GetSize.
    ReadStateImage(meter->GetGraphics(), attributes, {"image"}, 1);
    ReadStateImage(meter->GetGraphics(), attributes, {"image", "_disabled"}, 0);
    meter->GetGraphics().UpdateImages();
    const Core::C2DSize size = meter->GetGraphics().GetSize();
    const bool placed = PlaceLightWidget(*meter, attributes, SPlacement(size));
    return exposed && placed;
}

// Display-only text: the viewer's converter gets the value format, while the graphics get the text
// layout. The text is measured after both have been read.
bool CSkinUIElementsHandler::OpenParamText(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIParamTextWidget;
    PushTextColor(attributes);
    auto* text = new CGUIParamTextWidget(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindConstParam(text->GetTextViewer(), attributes);
    const bool format = ReadTextFormat(text->GetGraphics(), attributes);
    const bool valueFormat = GetModelFactory().ReadValueFormat(text->GetTextViewer().GetConverter(), attributes);
    const Core::C2DSize size = SizeText(text->GetGraphics(), attributes);
    SPlacement placement(size);
    // True as soon as a width other than -1 is given: "width" 120 turns it on, an absent width
    // turns it off. The height plays no part.
    placement.applyDefaultSize = Width.Read(attributes) != -1;
    const bool placed = PlaceLightWidget(*text, attributes, placement);
    return format && valueFormat && placed;
}

// Text that also acts as a control, so it joins the text path of OpenParamText with the pixel
// range, orientation and control settings of the knob.
bool CSkinUIElementsHandler::OpenParamTextControl(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIParamTextControl;
    PushTextColor(attributes);
    auto* control = new CGUIParamTextControl(GetSkinUI()->GetModel().GetPlaceholderParam(), true);
    // The widget holds a control that changes the value and a viewer that shows it. Both are bound
    // from the same attributes; dropping either call would leave that half on the placeholder.
    BindParam(control->GetControl(), attributes, "");
    BindConstParam(control->GetTextViewer(), attributes);
    Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
    const bool format = ReadTextFormat(drawer, attributes);
    const bool valueFormat = GetModelFactory().ReadValueFormat(control->GetTextViewer().GetConverter(), attributes);
    const Core::C2DSize size = SizeText(drawer, attributes);

    // Each state's colour defaults to the one resolved just before it.
    const Core::CRGBColor normal = GetCurrentTextColor();
    // The fallback chain runs normal to hover to focus to pushed, while disabled falls back
    // straight to normal. If only "text_color_hover" is given, hover, focus and pushed all take
    // it, and normal and disabled keep the current text colour. The declarations must keep this
    // order, since each default is an earlier result.
    const Core::CRGBColor disabled = Containers::GetColorAttribute(attributes, "text_color_disabled", normal);
    const Core::CRGBColor hover = Containers::GetColorAttribute(attributes, "text_color_hover", normal);
    const Core::CRGBColor focus = Containers::GetColorAttribute(attributes, "text_color_focus", hover);
    const Core::CRGBColor pushed = Containers::GetColorAttribute(attributes, "text_color_pushed", focus);
    DataModel::GUIWidgets::CTextControlGraphics& graphics = control->GetGraphics();
    // The indices match those of the state images: 1 normal, 0 disabled, 3 hover, 2 focus, 4
    // pushed.
    graphics.SetTextColor(1, normal);
    graphics.SetTextColor(0, disabled);
    graphics.SetTextColor(3, hover);
    graphics.SetTextColor(2, focus);
    graphics.SetTextColor(4, pushed);

    if (const int pixels = ReadPixelRange(attributes))
        control->SetPixelRange(pixels);
    control->SetOrientation(Orientation.Is(attributes, "horizontal"));
    const bool settings = ApplyParamControlAttributes(control->GetControl(), attributes, "");
    SPlacement placement(size);
    placement.mouseSensitive = true;
    placement.applyDefaultSize = Width.Read(attributes) != -1;
    const bool placed = PlaceLightWidget(*control, attributes, placement);
    return format && valueFormat && settings && placed;
}

// The one native widget here. It is bound and formatted through its text control, and
// PlaceTextEditBox takes the place of the SPlacement steps used by the light widgets.
bool CSkinUIElementsHandler::OpenParamTextEditBox(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUISysParamTextEditBox;
    PushTextColor(attributes);
    auto* box = new CGUISysParamTextEditBox(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindParam(box->GetTextControl(), attributes, "");
    const bool valueFormat = GetModelFactory().ReadValueFormat(box->GetTextControl().GetConverter(), attributes);
    const bool placed = PlaceTextEditBox(*box, attributes);
    // Registers the address of a text control reached through the box, so that address must stay
    // valid for as long as the skin UI uses the capture. It runs even when the format or the
    // placement failed.
    GetSkinUI()->AddCapture(&box->GetTextControl());
    return valueFormat && placed;
}

} // namespace Orvex::SkinEngine
