/*
 * Builds the two image-based linear widgets, a read-only meter and a slider that controls a
 * parameter. Both start on the model's placeholder parameter, are bound from the element's
 * attributes, and then share ReadTrackMargins and ReadLinearImages, templates that work on either
 * widget's graphics. The images decide the natural size, so placement comes last and uses the size
 * the graphics ended up with. Failures are collected in bools and returned at the end, without
 * stopping the widget from being placed.
 */
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinWidgets/GUIImageParamLinearMeter.h"
#include "Orvex/SkinWidgets/SkinLinearParamSlider.h"

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::GetIntAttribute;

/// The suffixes of the states a linear widget reads, with their slots.
struct SStateImage
{
    // Null for the normal state, whose image name carries no state suffix.
    const char* suffix;
    int slot;
};

// The slot is the index the image is stored under in its catalog: 1 normal and 0 disabled here,
// with 2 for focus and 3 for hover added for the slider. The two tables must agree on the slots
// they share.
constexpr SStateImage MeterStates[] = {{nullptr, 1}, {"_disabled", 0}};
constexpr SStateImage SliderStates[] = {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}};

/// The track, selected-track and thumb images of every state, then the
/// drawers fitted to them and the graphics to track and thumb together;
/// "width" and "height" other than -1 override that size.
template <class TGraphics, std::size_t StatesCount>
void ReadLinearImages(CSkinUIElementsHandler& handler, TGraphics& graphics, const CAttributes& attributes,
                      const SStateImage (&states)[StatesCount])
{
    struct SImageSet
    {
        CSkinParser::CNameParts base;
        Graphics::CImageCatalog& catalog;
    };
    // Each set pairs the first parts of the attribute name with the catalog to fill. The catalogs
    // are references into graphics, so the reads below change the widget directly.
    const SImageSet sets[] = {{{"image"}, graphics.GetTrack().GetImages()},
                              {{"image", "_selected"}, graphics.GetTrack().GetSelectedImages()},
                              {{"thumb_image"}, graphics.GetThumb().GetCatalog()}};
    for (const SImageSet& set : sets)
        for (const SStateImage& state : states)
        {
            // Works on a copy, so that one state's suffix does not stay in the base name for the
            // next. The parts "image", "_selected" and "_disabled" name the attribute
            // "image_selected_disabled". A meter makes 3 * 2 = 6 reads, a slider 3 * 4 = 12.
            CSkinParser::CNameParts parts = set.base;
            if (state.suffix != nullptr)
                parts.push_back(state.suffix);
            handler.ReadStateImage(set.catalog, attributes, parts, state.slot);
        }
    // The order matters: track and thumb are measured once all their images are in, and the
    // natural size is taken from them afterwards. With a natural size of 120 by 20 and "width"
    // 200, the graphics become 200 by 20.
    graphics.GetTrack().UpdateSize();
    graphics.GetThumb().FitToImages();
    graphics.SetSize(ReadSizeOverride(attributes, graphics.GetNaturalSize()));
}

template <class TGraphics>
void ReadTrackMargins(TGraphics& graphics, const CAttributes& attributes)
{
    graphics.GetTrack().SetMarginBefore(GetIntAttribute(attributes, "margin_before", 0));
    graphics.GetTrack().SetMarginAfter(GetIntAttribute(attributes, "margin_after", 0));
}

} // namespace

std::vector<CSkinElementCreator> LinearElementCreators()
{
    using H = CSkinUIElementsHandler;
    // The image suffixes listed for each element mirror what ReadLinearImages builds from
    // MeterStates and SliderStates; a state added to those tables needs its names here too.
    return {CSkinElementCreator::LightWidget(
                "IMAGE_PARAM_LINEAR_METER", &H::OpenImageParamLinearMeter,
                {ViewerAxisAttributes(),
                 StateImageAttributes("image", {"", "_disabled", "_selected", "_selected_disabled"}),
                 StateImageAttributes("thumb_image", {"", "_disabled"}),
                 AttributeNames({"margin_after", "margin_before", Orientation.name, ParamId.name})}),
            CSkinElementCreator::LightWidget(
                "IMAGE_PARAM_SLIDER", &H::OpenImageParamSlider,
                {ControlAxisAttributes(),
                 StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_selected",
                                                "_selected_disabled", "_selected_focus", "_selected_hover"}),
                 StateImageAttributes("thumb_image", {"", "_disabled", "_focus", "_hover"}),
                 AttributeNames({"h_center", "margin_after", "margin_before", Orientation.name, ParamId.name,
                                 PixelRange.name, "thumb_h_center", "thumb_v_center", "v_center"})})};
}

bool CSkinUIElementsHandler::OpenImageParamLinearMeter(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
    PushTextColor(attributes);
    // The constructor needs a parameter at once, so the placeholder stands in until BindConstParam
    // handles the one the element names.
    auto* meter = new CGUIImageParamLinearMeter(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindConstParam(meter->GetViewer(), attributes);
    // A value other than "horizontal", or none, makes the track vertical.
    meter->GetGraphics().GetTrack().SetOrientation(Orientation.Is(attributes, "horizontal"));
    const bool exposed = ExposeParamViewerValue(meter->GetViewer(), attributes);
    ReadTrackMargins(meter->GetGraphics(), attributes);
    ReadLinearImages(*this, meter->GetGraphics(), attributes, MeterStates);
    // Valid only after ReadLinearImages, which sets this size.
    const Core::C2DSize size = meter->GetGraphics().GetSize();
    // Placed whether or not exposing the value worked; both results are already known when they
    // are combined, so neither step is skipped.
    const bool placed = PlaceLightWidget(*meter, attributes, SPlacement(size));
    return exposed && placed;
}

bool CSkinUIElementsHandler::OpenImageParamSlider(const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CSkinLinearParamSlider;
    PushTextColor(attributes);
    auto* slider = new CSkinLinearParamSlider(GetSkinUI()->GetModel().GetPlaceholderParam());
    BindParam(slider->GetControl(), attributes, "");
    slider->GetControl().SetStepsCount(PositionsCount.Read(attributes));
    // Orientation, margins and centers are all set before ReadLinearImages, so the track is
    // measured with them in place.
    slider->SetOrientation(Orientation.Is(attributes, "horizontal"));
    const bool settings = ApplyParamControlAttributes(slider->GetControl(), attributes, "");
    auto& graphics = slider->GetGraphics();
    ReadTrackMargins(graphics, attributes);
    // Each missing coordinate becomes -1 on its own: "h_center" 12 alone gives (12, -1). The
    // thumb's center below follows the same rule.
    graphics.SetCenterOfTrack(
        Core::C2DPoint(GetIntAttribute(attributes, "h_center", -1), GetIntAttribute(attributes, "v_center", -1)));
    graphics.SetCenterOfThumb(Core::C2DPoint(GetIntAttribute(attributes, "thumb_h_center", -1),
                                             GetIntAttribute(attributes, "thumb_v_center", -1)));
    ReadLinearImages(*this, graphics, attributes, SliderStates);
    // A range below one pixel would divide by zero; the slider keeps the one
    // its track gives.
    const int pixels = PixelRange.Read(attributes);
    // A value of 1 is the smallest accepted; 0 and negative values are ignored without a warning.
    if (pixels >= 1)
        slider->SetPixelRange(pixels);
    const Core::C2DSize size = graphics.GetSize();
    SPlacement placement(size);
    // Set for the slider, which the user drags; the meter only shows a value and keeps the default
    // of SPlacement.
    placement.mouseSensitive = true;
    const bool placed = PlaceLightWidget(*slider, attributes, placement);
    return settings && placed;
}

} // namespace Orvex::SkinEngine
