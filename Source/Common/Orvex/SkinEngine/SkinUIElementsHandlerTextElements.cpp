/*
 * Opens the text, image, button and tooltip elements of a skin. The light widgets and the edit box
 * start on a model placeholder or a literal value, are bound by identifier where the element names
 * one, take their attributes and are then placed in the current layout cell. Tooltips are not
 * placed: they go to the skin data and are queued as windows to create later. The font and colour
 * pushed at the start of the placed elements stay on the stacks until the element closes. A failed
 * attribute step makes the result false, but the widget is still placed or queued.
 */
#include "Orvex/SkinEngine/SkinElementAttribute.h"
#include "Orvex/SkinEngine/SkinUIElementsHandler.h"

#include "Orvex/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/GUIWidgets/GUIImageActionButton.h"
#include "Orvex/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orvex/DataModel/GUIWidgets/GUIInvisibleActionButton.h"
#include "Orvex/DataModel/GUIWidgets/GUIStringEditableViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUIStringViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUISysParamTooltip.h"
#include "Orvex/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orvex/DataModel/GUIWidgets/GUISysStringTooltip.h"
#include "Orvex/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/GUI/Widgets/Tooltip.h"
#include "Orvex/Graphics/ImageGraphics.h"
#include "Orvex/Graphics/SharedBitmap.h"
#include "Orvex/Graphics/SharedImage.h"
#include "Orvex/Graphics/TextDrawer.h"
#include "Orvex/Graphics/TextFormat.h"
#include "Orvex/SkinEngine/SkinModel.h"
#include "Orvex/SkinEngine/SkinUI.h"

#include <algorithm>

namespace Orvex::SkinEngine {

namespace {

using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;

/// The nine frame parts of an image group box in the order they are read,
/// with the slot each one fills.
const struct
{
    const char* suffix;
    // Corners fill slots 0 to 3, edges 4 to 7 and the centre 8, which differs from the row by row
    // reading order.
    int slot;
} FrameParts[] = {{"_top_left", 0}, {"_top", 4},         {"_top_right", 1}, {"_left", 5},        {"_center", 8},
                  {"_right", 6},    {"_bottom_left", 2}, {"_bottom", 7},    {"_bottom_right", 3}};

/// A text measured at open time shows the model's placeholder: without a
/// width, its cell follows the drawer once the bound string arrives.
bool HasWidth(const Containers::IConstNamedAttributes& attributes)
{
    return Width.Read(attributes) != -1;
}

bool IsBalloon(const Containers::IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, "tip_style", "balloon");
}

} // namespace

// Works out the size of a text from the drawer's present format, so the format attributes must be
// read before. A given dimension replaces the measured one, and a missing one (-1) is left
// automatic in the drawer. With width 80, no height and a text measured as 65 x 30, the result is
// 80 x 30.
Core::C2DSize CSkinUIElementsHandler::SizeText(Graphics::CTextDrawer& drawer, const CAttributes& attributes)
{
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    drawer.SetAutoWidthHeight(width == -1, height == -1);
    Core::C2DSize size;
    if (width == -1)
    {
        // Without a width there is no edge to wrap at. The flag is cleared in the drawer's own
        // format, so the text is also drawn unwrapped, not just measured that way.
        Graphics::CTextFormat format = drawer.GetTextFormat();
        format.flags &= ~Graphics::CTextFormat::WordBreak;
        drawer.SetTextFormat(format);
        size = drawer.MeasureText(0, nullptr);
    }
    else
    {
        // 0 measures without a limit, and so does a width no text fits in.
        size = drawer.MeasureText(std::max(width, 0), nullptr);
        // The width given by the skin holds even when the text measures narrower or wider; the
        // measurement serves for the height.
        size.width = width;
    }
    if (height != -1)
        size.height = height;
    return size;
}

bool CSkinUIElementsHandler::OpenText(const CAttributes& attributes)
{
    PushTextColor(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    // An identifier takes precedence over "value": the viewer shows the placeholder string until
    // the model links its objects. Without one the text is fixed, and a missing "value" gives an
    // empty text.
    if (StringId.IsGiven(attributes))
    {
        auto* viewer =
            new DataModel::GUIWidgets::CGUIStringViewer(m_SkinUI->GetModel().GetPlaceholderString(), true);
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
    // Format, size, place: the size depends on the format, and the placing on the size. The
    // format's result is kept aside so that a bad format does not leave the widget unplaced.
    const bool formatted = ReadTextFormat(*drawer, attributes);
    const Core::C2DSize size = SizeText(*drawer, attributes);
    const bool placed = PlaceLightWidget(*widget, attributes, false, size, false, false, HasWidth(attributes));
    return formatted && placed;
}

bool CSkinUIElementsHandler::OpenTextField(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget =
        new DataModel::GUIWidgets::CGUIStringEditableViewer(m_SkinUI->GetModel().GetPlaceholderString(), true);
    BindString(widget->GetControl(), attributes, "");
    const bool formatted = ReadTextFormat(widget->GetGraphics(), attributes);
    const Core::C2DSize size = SizeText(widget->GetGraphics(), attributes);
    const bool placed = PlaceLightWidget(*widget, attributes, true, size, false, false, HasWidth(attributes));
    // The capture is registered for the control that edits the string, not for the widget around
    // it.
    m_SkinUI->AddCapture(&widget->GetControl());
    return formatted && placed;
}

bool CSkinUIElementsHandler::OpenTextEditBox(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox(m_SkinUI->GetModel().GetPlaceholderString());
    BindString(box->GetStringControl(), attributes, "");
    // The edit box is a native control with a placing step of its own; the light widget steps for
    // format and size do not apply to it.
    const bool placed = PlaceTextEditBox(*box, attributes);
    m_SkinUI->AddCapture(&box->GetStringControl());
    return placed;
}

bool CSkinUIElementsHandler::OpenImage(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mask = nullptr;
    const bool alpha = ReadSingleImage(attributes, "image", image, mask);
    if (image != nullptr)
    {
        if (alpha)
            graphics.SetAlphaImage(*image, mask, 255);
        else
            graphics.SetImage(*image, mask);
    }
    // Both objects are this function's to delete, whether or not an image was read; deleting null
    // does nothing.
    delete image;
    delete mask;
    const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(Graphics::CImageGraphics::RepeatDrawMode);
    // Checked after "repeat", so stretching wins as the draw mode when both are "true".
    if (IsAttributeEqual(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::StretchDrawMode);
    // Takes the size from the image, so it has to follow the setting of the image. The fitted size
    // then fills in for a missing width or height.
    graphics.FitToImage();
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize fitted = graphics.GetSize();
    const Core::C2DSize size(width != -1 ? width : fitted.width, height != -1 ? height : fitted.height);
    // Only a repeated image leaves a missing dimension to the layout. A 16 x 16 image with
    // "repeat" and width 200 is placed as 200 x 16 with automatic height; without "repeat" the
    // height stays fixed at 16.
    const bool autoWidth = repeat && !Width.IsGiven(attributes);
    const bool autoHeight = repeat && !Height.IsGiven(attributes);
    return PlaceLightWidget(*widget, attributes, false, size, autoWidth, autoHeight, true);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIImageGroupBox();
    for (const auto& part : FrameParts)
        ReadStateImage(widget->GetGraphics(), attributes, {"image", part.suffix}, part.slot);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    const bool placed = PlaceLightWidget(*widget, attributes, false, size, width == -1, height == -1, true);
    // The graphics get a fixed size only when both dimensions are given. With width 100 alone, the
    // box is placed as 100 x 0 with automatic height, and the graphics are not sized here.
    if (width != -1 && height != -1)
        widget->GetGraphics().SetSize(size);
    return placed;
}

bool CSkinUIElementsHandler::OpenImageActionButton(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIImageActionButton(m_SkinUI->GetModel().GetPlaceholderAction());
    BindAction(widget->GetActionConnection(), attributes);
    // The images come before the placing because the button is placed at the size its graphics
    // have by then.
    ReadPushableImages(widget->GetGraphics(), attributes);
    const bool exposed = ExposePushedState(widget->GetPushableState(), attributes);
    const bool placed =
        PlaceLightWidget(*widget, attributes, true, widget->GetGraphics().GetSize(), false, false, true);
    return exposed && placed;
}

bool CSkinUIElementsHandler::OpenInvisibleActionButton(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIInvisibleActionButton(m_SkinUI->GetModel().GetPlaceholderAction());
    BindAction(widget->GetActionConnection(), attributes);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    // There is no image to take a size from: a missing dimension is passed as 0 and marked
    // automatic.
    return PlaceLightWidget(*widget, attributes, true, Core::C2DSize(std::max(width, 0), std::max(height, 0)),
                            width == -1, height == -1, true);
}

bool CSkinUIElementsHandler::OpenTooltip(const CAttributes& attributes)
{
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (StringId.IsGiven(attributes))
    {
        auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(
            m_SkinUI->GetModel().GetPlaceholderString(), IsBalloon(attributes));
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
    // The window is created only when the queued commands run, after the skin is read, so the
    // settings read here are in place before it exists.
    m_SkinUI->AddNativeWidget(tooltip);
    ReadTooltipSettings(*tooltip, attributes);
    RegisterOpenWindowCommand(tooltip);
    return true;
}

bool CSkinUIElementsHandler::OpenParamTooltip(const CAttributes& attributes)
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(m_SkinUI->GetModel().GetPlaceholderParam(),
                                                                   IsBalloon(attributes));
    BindConstParam(tooltip->GetTextViewer(), attributes);
    m_SkinUI->AddNativeWidget(tooltip);
    ReadTooltipSettings(*tooltip, attributes);
    // A bad value format is reported through the result, but the tooltip is still queued.
    const bool formatted = m_ModelFactory.ReadValueFormat(tooltip->GetTextViewer().GetConverter(), attributes);
    RegisterOpenWindowCommand(tooltip);
    return formatted;
}

} // namespace Orvex::SkinEngine
