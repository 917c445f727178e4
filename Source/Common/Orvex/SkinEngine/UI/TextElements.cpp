/*
 * Builds the text, image, action button and tooltip elements of a skin, and loads its fonts.
 * TextElementCreators ties each element name to a handler, which creates the widget, binds it to
 * the model or fills it with fixed content, and passes it on. Light widgets end in
 * PlaceLightWidget, the edit box in PlaceTextEditBox, and tooltips in a queued command that opens
 * their window later. Bound widgets start on a placeholder object of the model. Handlers finish
 * placing or queuing a widget even when an attribute failed to read, and report the failure in
 * their result.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/GUI/Core/Widgets/Tooltip.h"
#include "Orvex/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/Graphics/Core/TextFormat.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinWidgets/GUIImageActionButton.h"
#include "Orvex/SkinWidgets/GUIImageGroupBox.h"
#include "Orvex/SkinWidgets/GUIInvisibleActionButton.h"
#include "Orvex/SkinWidgets/GUIStringEditableViewer.h"
#include "Orvex/SkinWidgets/GUIStringViewer.h"
#include "Orvex/SkinWidgets/GUISysParamTooltip.h"
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"
#include "Orvex/SkinWidgets/GUISysStringTooltip.h"

#include <algorithm>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::IsAttributeEqual;

/// The nine frame parts of an image group box in the order they are read,
/// with the slot each one fills.
const struct
{
    const char* suffix;
    // Corners take slots 0 to 3, edges 4 to 7 and the centre 8, so the reading order above is not
    // the slot order: "_left" is read fourth but fills slot 5.
    int slot;
} FrameParts[] = {{"_top_left", 0}, {"_top", 4},         {"_top_right", 1}, {"_left", 5},        {"_center", 8},
                  {"_right", 6},    {"_bottom_left", 2}, {"_bottom", 7},    {"_bottom_right", 3}};

/// A text measured at open time shows the model's placeholder: without a
/// width, its cell follows the drawer once the bound string arrives.
bool HasWidth(const Containers::IConstNamedAttributes& attributes)
{
    return Width.Read(attributes) != -1;
}

// Only the exact value "balloon" counts; a missing or different style gives the plain tip.
bool IsBalloon(const Containers::IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, "tip_style", "balloon");
}

} // namespace

// The chosen kind matches what the handler does. Those listed as Unclosed place no cell and push
// no text colour, while the light and native widget handlers begin with PushTextColor. The lists
// name the attributes particular to an element, so they change together with what its handler
// reads.
std::vector<CSkinElementCreator> TextElementCreators()
{
    using H = CSkinUIElementsHandler;
    return {
        CSkinElementCreator::Unclosed("LOAD_FONT", &H::OpenLoadFont, {AttributeNames({"file"})}),
        CSkinElementCreator::LightWidget("TEXT", &H::OpenText,
                                         {TextFormatAttributes(), AttributeNames({StringId.name, "value"})}),
        CSkinElementCreator::LightWidget("TEXT_FIELD", &H::OpenTextField,
                                         {TextFormatAttributes(), AttributeNames({StringId.name})}),
        CSkinElementCreator::NativeWidget("TEXT_EDIT_BOX", &H::OpenTextEditBox,
                                          {AttributeNames({BackgroundColor.name, "background_edit_color",
                                                           "change_on_type", "show_edges", StringId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE", &H::OpenImage, {StateImageAttributes("image", {""}), AttributeNames({"repeat", "stretch"})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_GROUP_BOX", &H::OpenImageGroupBox,
            {StateImageAttributes("image", {"", "_bottom", "_bottom_left", "_bottom_right", "_center", "_left",
                                            "_right", "_top", "_top_left", "_top_right"})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_ACTION_BUTTON", &H::OpenImageActionButton,
            {StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({"action", "action_id"})}),
        CSkinElementCreator::LightWidget("INVISIBLE_ACTION_BUTTON", &H::OpenInvisibleActionButton,
                                         {AttributeNames({"action", "action_id"})}),
        CSkinElementCreator::Unclosed(
            "TOOLTIP", &H::OpenTooltip,
            {StyleAttributes(), AttributeNames({BackgroundColor.name, "delay_ms", "show_on_click", "show_time_ms",
                                                StringId.name, "text", "tip_style"})}),
        CSkinElementCreator::Unclosed("PARAM_TOOLTIP", &H::OpenParamTooltip,
                                      {StyleAttributes(), ValueFormatAttributes(),
                                       AttributeNames({BackgroundColor.name, "delay_ms", ParamId.name,
                                                       "show_on_click", "show_time_ms", "tip_style"})})};
}

// A missing attribute and a file that does not load are both logged and fail the element.
bool CSkinUIElementsHandler::OpenLoadFont(const CAttributes& attributes)
{
    const auto path = m_Parser->GetFileAttribute(attributes, "file", nullptr, nullptr);
    if (path == nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"Cannot load font. \"file\" attribute missing."});
        return false;
    }
    // Registrations are counted per file: each skin gives back only its own,
    // so the file stays while any skin that loaded it is open.
    if (!Graphics::CFontManager::LoadFontFile(path.get()))
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"Could not load font ", path.get()});
        return false;
    }
    // Recorded only after a successful load, so the skin gives back exactly the registrations it
    // made.
    m_SkinUI->AddFontFile(path.get());
    return true;
}

// Creates a viewer bound to a model string when a string id is given, and a fixed text otherwise;
// with both, the id wins and "value" is not read. `drawer` points into the chosen widget, so that
// formatting, measuring and placing are shared by both cases.
bool CSkinUIElementsHandler::OpenText(const CAttributes& attributes)
{
    PushTextColor(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    if (StringId.IsGiven(attributes))
    {
        auto* viewer =
            new DataModel::GUIWidgets::CGUIStringViewer(GetSkinUI()->GetModel().GetPlaceholderString(), true);
        BindConstString(viewer->GetViewer(), attributes, "");
        widget = viewer;
        drawer = &viewer->GetGraphics();
    }
    else
    {
        auto* text = new GUI::LightWidgets::CTextLightWidget(true);
        const char* value = attributes.GetValue("value");
        text->GetText().SetValue(value != nullptr ? value : "");
        widget = text;
        drawer = &text->GetGraphics();
    }
    // The format must be read before SizeText, which measures with it. The outcome is kept rather
    // than returned at once, because the widget still has to be handed to PlaceLightWidget.
    const bool formatted = ReadTextFormat(*drawer, attributes);
    const Core::C2DSize size = SizeText(*drawer, attributes);
    SPlacement placement(size);
    placement.applyDefaultSize = HasWidth(attributes);
    const bool placed = PlaceLightWidget(*widget, attributes, placement);
    return formatted && placed;
}

// The editable counterpart of OpenText: the string is bound for writing through BindString, and
// there is no fixed text to fall back on.
bool CSkinUIElementsHandler::OpenTextField(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget =
        new DataModel::GUIWidgets::CGUIStringEditableViewer(GetSkinUI()->GetModel().GetPlaceholderString(), true);
    BindString(widget->GetControl(), attributes, "");
    const bool formatted = ReadTextFormat(widget->GetGraphics(), attributes);
    const Core::C2DSize size = SizeText(widget->GetGraphics(), attributes);
    SPlacement placement(size);
    // The user has to be able to click into the field to edit it, unlike a plain text.
    placement.mouseSensitive = true;
    placement.applyDefaultSize = HasWidth(attributes);
    const bool placed = PlaceLightWidget(*widget, attributes, placement);
    // The skin's capture list gets the address of a control inside the widget, so the entry is
    // valid only as long as the widget lives.
    GetSkinUI()->AddCapture(&widget->GetControl());
    return formatted && placed;
}

// A native edit box rather than a light widget, so it is placed by PlaceTextEditBox and neither
// formatted nor measured here.
bool CSkinUIElementsHandler::OpenTextEditBox(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(GetSkinUI()->GetModel().GetPlaceholderString());
    BindString(box->GetStringControl(), attributes, "");
    const bool placed = PlaceTextEditBox(*box, attributes);
    GetSkinUI()->AddCapture(&box->GetStringControl());
    return placed;
}

// Shows one picture, sized by its attributes and, where they are missing, by the picture itself.
// Without a picture the widget is still placed.
bool CSkinUIElementsHandler::OpenImage(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mask = nullptr;
    // The result tells whether the picture is to be drawn with alpha, which selects the setter
    // below.
    const bool alpha = ReadSingleImage(attributes, "image", image, mask);
    if (image != nullptr)
    {
        if (alpha)
            graphics.SetAlphaImage(*image, mask, 255);
        else
            graphics.SetImage(*image, mask);
    }
    // These are this function's own handles. The graphics go on using the picture after this
    // point, starting with FitToImage, so they must not depend on these two objects.
    delete image;
    delete mask;
    const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(Graphics::CImageGraphics::RepeatDrawMode);
    if (IsAttributeEqual(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::StretchDrawMode);
    // Needed before GetSize, which supplies the sides the skin leaves out.
    graphics.FitToImage();
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize fitted = graphics.GetSize();
    // A 64 by 32 picture with width 100 and no height gives 100 by 32.
    const Core::C2DSize size(width != -1 ? width : fitted.width, height != -1 ? height : fitted.height);
    // Only a repeated picture may follow the layout, and only on a side the skin does not set.
    // Other pictures keep their fitted size, even when "stretch" is set.
    const bool autoWidth = repeat && !Width.IsGiven(attributes);
    const bool autoHeight = repeat && !Height.IsGiven(attributes);
    SPlacement placement(size);
    placement.autoWidth = autoWidth;
    placement.autoHeight = autoHeight;
    return PlaceLightWidget(*widget, attributes, placement);
}

// Draws a frame from nine separately read pictures. Its size comes from the attributes alone, not
// from the pictures.
bool CSkinUIElementsHandler::OpenImageGroupBox(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIImageGroupBox();
    for (const auto& part : FrameParts)
        ReadStateImage(widget->GetGraphics(), attributes, {"image", part.suffix}, part.slot);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    // Turns the -1 of a missing side into 0; the automatic flags below keep the difference between
    // missing and 0.
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    SPlacement placement(size);
    placement.autoWidth = width == -1;
    placement.autoHeight = height == -1;
    const bool placed = PlaceLightWidget(*widget, attributes, placement);
    // The graphics are sized here only when both sides are fixed. With width 200 and no height,
    // the size would be 200 by 0, so it is left to the layout.
    if (width != -1 && height != -1)
        widget->GetGraphics().SetSize(size);
    return placed;
}

// Needs its pictures before it is placed, because the size of the button is the size of its
// graphics.
bool CSkinUIElementsHandler::OpenImageActionButton(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIImageActionButton(GetSkinUI()->GetModel().GetPlaceholderAction());
    BindAction(widget->GetActionConnection(), attributes);
    ReadPushableImages(widget->GetGraphics(), attributes);
    // Makes the button's pushed state available to the skin; a failure is reported after the
    // button has been placed.
    const bool exposed = ExposePushedState(widget->GetPushableState(), attributes);
    SPlacement placement(widget->GetGraphics().GetSize());
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*widget, attributes, placement);
    return exposed && placed;
}

// Has no pictures to take a size from, so a missing width or height starts at 0 and is left to the
// layout.
bool CSkinUIElementsHandler::OpenInvisibleActionButton(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget =
        new DataModel::GUIWidgets::CGUIInvisibleActionButton(GetSkinUI()->GetModel().GetPlaceholderAction());
    BindAction(widget->GetActionConnection(), attributes);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    SPlacement placement(Core::C2DSize(std::max(width, 0), std::max(height, 0)));
    // With nothing drawn, taking the mouse is what makes the area work as a button.
    placement.mouseSensitive = true;
    placement.autoWidth = width == -1;
    placement.autoHeight = height == -1;
    return PlaceLightWidget(*widget, attributes, placement);
}

// A string id selects a tooltip bound to the model and takes precedence over the fixed "text".
// Both kinds then share the same steps through the base class pointer.
bool CSkinUIElementsHandler::OpenTooltip(const CAttributes& attributes)
{
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (StringId.IsGiven(attributes))
    {
        auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(
            GetSkinUI()->GetModel().GetPlaceholderString(), IsBalloon(attributes));
        BindConstString(stringTooltip->GetViewer(), attributes, "");
        tooltip = stringTooltip;
    }
    else
    {
        // This desktop draws no balloons: the plain tip stands for both styles.
        auto* textTooltip = new GUI::Widgets::CTooltip();
        textTooltip->SetText(attributes.GetValue("text"));
        tooltip = textTooltip;
    }
    // Tooltips have no cell and are not placed; the skin UI keeps them among its native widgets
    // instead.
    GetSkinUI()->AddNativeWidget(tooltip);
    ReadTooltipSettings(*tooltip, attributes);
    // Only queues the opening, since the parent window must exist first. The settings are read
    // before this, so they are in place when the window is created.
    RegisterOpenWindowCommand(tooltip);
    return true;
}

// Like a bound TOOLTIP, but it shows a parameter, so it also reads how the value is turned into
// text.
bool CSkinUIElementsHandler::OpenParamTooltip(const CAttributes& attributes)
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(GetSkinUI()->GetModel().GetPlaceholderParam(),
                                                                   IsBalloon(attributes));
    BindConstParam(tooltip->GetTextViewer(), attributes);
    GetSkinUI()->AddNativeWidget(tooltip);
    ReadTooltipSettings(*tooltip, attributes);
    const bool formatted = GetModelFactory().ReadValueFormat(tooltip->GetTextViewer().GetConverter(), attributes);
    // Queued even if the value format was faulty: the tooltip still opens, and the element reports
    // the failure.
    RegisterOpenWindowCommand(tooltip);
    return formatted;
}

} // namespace Orvex::SkinEngine
