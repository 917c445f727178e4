#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"

#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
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

namespace Orvex::SkinEngine::UI {

namespace {

using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;

/// "images_count" of a film strip: 2 when absent; a strip has at least one
/// frame, and the frame count divides the widget's maths.
int ReadImagesCount(const CAttributes& attributes)
{
    const int count = GetIntAttribute(attributes, "images_count", 2);
    return count < 1 ? 1 : count;
}

/// "pixel_range" when it can divide a value range (at least 1), else 0.
int ReadPixelRange(const CAttributes& attributes)
{
    const int pixels = PixelRange.Read(attributes);
    return pixels >= 1 ? pixels : 0;
}

bool IsHorizontal(const CAttributes& attributes, const char* name)
{
    return IsAttributeEqual(attributes, name, "horizontal");
}

/// Frames, strip direction, then the five state images of a film strip.
template <class TGraphics>
void ReadFilmStripSettings(TGraphics& graphics, const CAttributes& attributes)
{
    graphics.SetImagesCount(ReadImagesCount(attributes));
    if (IsHorizontal(attributes, "image_orientation"))
        graphics.SetImageOrientation(0);
}

/// The five state images of a knob or image button, then one frame big.
void ReadKnobImages(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                    const CAttributes& attributes)
{
    handler.ReadStateImage(graphics, attributes, {"image"}, 1);
    handler.ReadStateImage(graphics, attributes, {"image", "_disabled"}, 0);
    handler.ReadStateImage(graphics, attributes, {"image", "_hover"}, 3);
    handler.ReadStateImage(graphics, attributes, {"image", "_focus"}, 2);
    handler.ReadStateImage(graphics, attributes, {"image", "_pushed"}, 4);
    graphics.UpdateImages();
}

/// The size of an invisible widget: "width" and "height", negative ones 0;
/// -1 follows the content.
struct SInvisibleSize
{
    explicit SInvisibleSize(const CAttributes& attributes)
        : width(Width.Read(attributes)), height(Height.Read(attributes))
    {
    }
    Core::C2DSize Size() const { return Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height); }

    int width;
    int height;
};

} // namespace

bool OpenImageParamKnob(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamKnob;
    handler.PushTextColor(attributes);
    auto* knob = new CGUIImageParamKnob(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindParam(knob->GetControl(), attributes, "");
    knob->GetGraphics().SetImagesCount(ReadImagesCount(attributes));
    const bool settings = handler.ApplyParamControlAttributes(knob->GetControl(), attributes, "");
    if (const int pixels = ReadPixelRange(attributes))
        knob->SetPixelRange(pixels);
    knob->SetOrientation(Orientation.Is(attributes, "horizontal"));
    if (IsHorizontal(attributes, "image_orientation"))
        knob->GetGraphics().SetImageOrientation(0);
    ReadKnobImages(handler, knob->GetGraphics(), attributes);
    const bool pushed = handler.ExposePushedState(knob->GetPushableState(), attributes);
    const Core::C2DSize size = knob->GetGraphics().GetSize();
    const bool placed = handler.PlaceLightWidget(*knob, attributes, true, size, false, false, true);
    return settings && pushed && placed;
}

bool OpenImageParamButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamButton;
    handler.PushTextColor(attributes);
    auto* button = new CGUIImageParamButton(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindParam(button->GetControl(), attributes, "");
    ReadFilmStripSettings(button->GetGraphics(), attributes);
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool settings = handler.ApplyParamControlAttributes(button->GetControl(), attributes, "");
    ReadKnobImages(handler, button->GetGraphics(), attributes);
    const bool pushed = handler.ExposePushedState(button->GetPushableState(), attributes);
    const Core::C2DSize size = button->GetGraphics().GetSize();
    const bool placed = handler.PlaceLightWidget(*button, attributes, true, size, false, false, true);
    return settings && pushed && placed;
}

bool OpenImageParamToggleSwitch(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
    handler.PushTextColor(attributes);
    auto* toggle = new CGUIImageParamToggleSwitch(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = handler.ApplyParamControlAttributes(toggle->GetControl(), attributes, "");
    handler.BindParam(toggle->GetControl(), attributes, "");
    handler.ReadPushableImages(toggle->GetGraphics(), attributes);
    const bool pushed = handler.ExposePushedState(toggle->GetPushableState(), attributes);
    const Core::C2DSize size = toggle->GetGraphics().GetSize();
    const bool placed = handler.PlaceLightWidget(*toggle, attributes, true, size, false, false, true);
    return settings && pushed && placed;
}

bool OpenImageParamMenuButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamDropDownList;
    handler.PushTextColor(attributes);
    auto* menu = new CGUIImageParamDropDownList(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = handler.ApplyParamControlAttributes(menu->GetControl(), attributes, "");
    const bool format =
        handler.GetModelFactory().ReadValueFormat(menu->GetAction().GetTextViewer().GetConverter(), attributes);
    handler.BindParam(menu->GetControl(), attributes, "");
    handler.ReadPushableImages(menu->GetGraphics(), attributes);
    const bool pushed = handler.ExposePushedState(menu->GetPushableState(), attributes);
    const Core::C2DSize size = menu->GetGraphics().GetSize();
    const bool placed = handler.PlaceLightWidget(*menu, attributes, true, size, false, false, true);
    return settings && format && pushed && placed;
}

bool OpenInvisibleParamButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamButton;
    handler.PushTextColor(attributes);
    auto* button = new CGUIInvisibleParamButton(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindParam(button->GetControl(), attributes, "");
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool settings = handler.ApplyParamControlAttributes(button->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    const bool placed =
        handler.PlaceLightWidget(*button, attributes, true, size.Size(), size.width == -1, size.height == -1, true);
    return settings && placed;
}

bool OpenInvisibleParamToggleSwitch(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
    handler.PushTextColor(attributes);
    auto* toggle = new CGUIInvisibleParamToggleSwitch(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = handler.ApplyParamControlAttributes(toggle->GetControl(), attributes, "");
    handler.BindParam(toggle->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    const bool placed =
        handler.PlaceLightWidget(*toggle, attributes, true, size.Size(), size.width == -1, size.height == -1, true);
    return settings && placed;
}

bool OpenInvisibleParamMenuButton(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
    handler.PushTextColor(attributes);
    auto* menu = new CGUIInvisibleParamDropDownList(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    const bool settings = handler.ApplyParamControlAttributes(menu->GetControl(), attributes, "");
    const bool format =
        handler.GetModelFactory().ReadValueFormat(menu->GetAction().GetTextViewer().GetConverter(), attributes);
    handler.BindParam(menu->GetControl(), attributes, "");
    const SInvisibleSize size(attributes);
    const bool placed =
        handler.PlaceLightWidget(*menu, attributes, true, size.Size(), size.width == -1, size.height == -1, true);
    return settings && format && placed;
}

bool OpenImageParamMeter(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamMeter;
    handler.PushTextColor(attributes);
    auto* meter = new CGUIImageParamMeter(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindConstParam(meter->GetViewer(), attributes);
    ReadFilmStripSettings(meter->GetGraphics(), attributes);
    const bool exposed = handler.ExposeParamViewerValue(meter->GetViewer(), attributes);
    handler.ReadStateImage(meter->GetGraphics(), attributes, {"image"}, 1);
    handler.ReadStateImage(meter->GetGraphics(), attributes, {"image", "_disabled"}, 0);
    meter->GetGraphics().UpdateImages();
    const Core::C2DSize size = meter->GetGraphics().GetSize();
    const bool placed = handler.PlaceLightWidget(*meter, attributes, false, size, false, false, true);
    return exposed && placed;
}

bool OpenParamText(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIParamTextWidget;
    handler.PushTextColor(attributes);
    auto* text = new CGUIParamTextWidget(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindConstParam(text->GetTextViewer(), attributes);
    const bool format = handler.ReadTextFormat(text->GetGraphics(), attributes);
    const bool valueFormat =
        handler.GetModelFactory().ReadValueFormat(text->GetTextViewer().GetConverter(), attributes);
    const Core::C2DSize size = handler.SizeText(text->GetGraphics(), attributes);
    const bool placed =
        handler.PlaceLightWidget(*text, attributes, false, size, false, false, Width.Read(attributes) != -1);
    return format && valueFormat && placed;
}

bool OpenParamTextControl(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIParamTextControl;
    handler.PushTextColor(attributes);
    auto* control = new CGUIParamTextControl(handler.GetSkinUI()->GetModel().GetPlaceholderParam(), true);
    handler.BindParam(control->GetControl(), attributes, "");
    handler.BindConstParam(control->GetTextViewer(), attributes);
    Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
    const bool format = handler.ReadTextFormat(drawer, attributes);
    const bool valueFormat =
        handler.GetModelFactory().ReadValueFormat(control->GetTextViewer().GetConverter(), attributes);
    const Core::C2DSize size = handler.SizeText(drawer, attributes);

    // Each state's colour defaults to the one resolved just before it.
    const Core::CRGBColor normal = handler.GetCurrentTextColor();
    const Core::CRGBColor disabled = Containers::GetColorAttribute(attributes, "text_color_disabled", normal);
    const Core::CRGBColor hover = Containers::GetColorAttribute(attributes, "text_color_hover", normal);
    const Core::CRGBColor focus = Containers::GetColorAttribute(attributes, "text_color_focus", hover);
    const Core::CRGBColor pushed = Containers::GetColorAttribute(attributes, "text_color_pushed", focus);
    DataModel::GUIWidgets::CTextControlGraphics& graphics = control->GetGraphics();
    graphics.SetTextColor(1, normal);
    graphics.SetTextColor(0, disabled);
    graphics.SetTextColor(3, hover);
    graphics.SetTextColor(2, focus);
    graphics.SetTextColor(4, pushed);

    if (const int pixels = ReadPixelRange(attributes))
        control->SetPixelRange(pixels);
    control->SetOrientation(Orientation.Is(attributes, "horizontal"));
    const bool settings = handler.ApplyParamControlAttributes(control->GetControl(), attributes, "");
    const bool placed =
        handler.PlaceLightWidget(*control, attributes, true, size, false, false, Width.Read(attributes) != -1);
    return format && valueFormat && settings && placed;
}

bool OpenParamTextEditBox(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUISysParamTextEditBox;
    handler.PushTextColor(attributes);
    auto* box = new CGUISysParamTextEditBox(handler.GetSkinUI()->GetModel().GetPlaceholderParam());
    handler.BindParam(box->GetTextControl(), attributes, "");
    const bool valueFormat =
        handler.GetModelFactory().ReadValueFormat(box->GetTextControl().GetConverter(), attributes);
    const bool placed = handler.PlaceTextEditBox(*box, attributes);
    handler.GetSkinUI()->AddCapture(&box->GetTextControl());
    return valueFormat && placed;
}

} // namespace Orvex::SkinEngine::UI
