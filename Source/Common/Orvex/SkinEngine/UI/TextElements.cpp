#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"

#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/GUI/Core/Widgets/Tooltip.h"
#include "Orvex/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/Graphics/Core/TextFormat.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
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

namespace Orvex::SkinEngine::UI {

namespace {

using Containers::IsAttributeEqual;

/// The nine frame parts of an image group box in the order they are read,
/// with the slot each one fills.
const struct
{
    const char* suffix;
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

bool OpenText(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    GUI::ILightWidget* widget = nullptr;
    Graphics::CTextDrawer* drawer = nullptr;
    if (StringId.IsGiven(attributes))
    {
        auto* viewer = new DataModel::GUIWidgets::CGUIStringViewer(
            handler.GetSkinUI()->GetModel().GetPlaceholderString(), true);
        handler.BindConstString(viewer->GetViewer(), attributes, "");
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
    const bool formatted = handler.ReadTextFormat(*drawer, attributes);
    const Core::C2DSize size = handler.SizeText(*drawer, attributes);
    const bool placed =
        handler.PlaceLightWidget(*widget, attributes, false, size, false, false, HasWidth(attributes));
    return formatted && placed;
}

bool OpenTextField(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIStringEditableViewer(
        handler.GetSkinUI()->GetModel().GetPlaceholderString(), true);
    handler.BindString(widget->GetControl(), attributes, "");
    const bool formatted = handler.ReadTextFormat(widget->GetGraphics(), attributes);
    const Core::C2DSize size = handler.SizeText(widget->GetGraphics(), attributes);
    const bool placed =
        handler.PlaceLightWidget(*widget, attributes, true, size, false, false, HasWidth(attributes));
    handler.GetSkinUI()->AddCapture(&widget->GetControl());
    return formatted && placed;
}

bool OpenTextEditBox(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* box =
        new DataModel::GUIWidgets::CGUISysStringEditBox(handler.GetSkinUI()->GetModel().GetPlaceholderString());
    handler.BindString(box->GetStringControl(), attributes, "");
    const bool placed = handler.PlaceTextEditBox(*box, attributes);
    handler.GetSkinUI()->AddCapture(&box->GetStringControl());
    return placed;
}

bool OpenImage(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mask = nullptr;
    const bool alpha = handler.ReadSingleImage(attributes, "image", image, mask);
    if (image != nullptr)
    {
        if (alpha)
            graphics.SetAlphaImage(*image, mask, 255);
        else
            graphics.SetImage(*image, mask);
    }
    delete image;
    delete mask;
    const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(Graphics::CImageGraphics::RepeatDrawMode);
    if (IsAttributeEqual(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::StretchDrawMode);
    graphics.FitToImage();
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize fitted = graphics.GetSize();
    const Core::C2DSize size(width != -1 ? width : fitted.width, height != -1 ? height : fitted.height);
    const bool autoWidth = repeat && !Width.IsGiven(attributes);
    const bool autoHeight = repeat && !Height.IsGiven(attributes);
    return handler.PlaceLightWidget(*widget, attributes, false, size, autoWidth, autoHeight, true);
}

bool OpenImageGroupBox(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new DataModel::GUIWidgets::CGUIImageGroupBox();
    for (const auto& part : FrameParts)
        handler.ReadStateImage(widget->GetGraphics(), attributes, {"image", part.suffix}, part.slot);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    const bool placed = handler.PlaceLightWidget(*widget, attributes, false, size, width == -1, height == -1, true);
    if (width != -1 && height != -1)
        widget->GetGraphics().SetSize(size);
    return placed;
}

bool OpenImageActionButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget =
        new DataModel::GUIWidgets::CGUIImageActionButton(handler.GetSkinUI()->GetModel().GetPlaceholderAction());
    handler.BindAction(widget->GetActionConnection(), attributes);
    handler.ReadPushableImages(widget->GetGraphics(), attributes);
    const bool exposed = handler.ExposePushedState(widget->GetPushableState(), attributes);
    const bool placed =
        handler.PlaceLightWidget(*widget, attributes, true, widget->GetGraphics().GetSize(), false, false, true);
    return exposed && placed;
}

bool OpenInvisibleActionButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget =
        new DataModel::GUIWidgets::CGUIInvisibleActionButton(handler.GetSkinUI()->GetModel().GetPlaceholderAction());
    handler.BindAction(widget->GetActionConnection(), attributes);
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    return handler.PlaceLightWidget(*widget, attributes, true,
                                    Core::C2DSize(std::max(width, 0), std::max(height, 0)), width == -1,
                                    height == -1, true);
}

bool OpenTooltip(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (StringId.IsGiven(attributes))
    {
        auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(
            handler.GetSkinUI()->GetModel().GetPlaceholderString(), IsBalloon(attributes));
        handler.BindConstString(stringTooltip->GetViewer(), attributes, "");
        tooltip = stringTooltip;
    }
    else
    {
        // This desktop draws no balloons: the plain tip stands for both styles.
        auto* textTooltip = new GUI::Widgets::CTooltip();
        textTooltip->SetText(attributes.GetValue("text"));
        tooltip = textTooltip;
    }
    handler.GetSkinUI()->AddNativeWidget(tooltip);
    handler.ReadTooltipSettings(*tooltip, attributes);
    handler.RegisterOpenWindowCommand(tooltip);
    return true;
}

bool OpenParamTooltip(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(
        handler.GetSkinUI()->GetModel().GetPlaceholderParam(), IsBalloon(attributes));
    handler.BindConstParam(tooltip->GetTextViewer(), attributes);
    handler.GetSkinUI()->AddNativeWidget(tooltip);
    handler.ReadTooltipSettings(*tooltip, attributes);
    const bool formatted =
        handler.GetModelFactory().ReadValueFormat(tooltip->GetTextViewer().GetConverter(), attributes);
    handler.RegisterOpenWindowCommand(tooltip);
    return formatted;
}

} // namespace Orvex::SkinEngine::UI
