/*
 * Builds the pads, widgets that drive two, three or six parameters at once. Each Open method
 * creates its widget with the placeholder parameter on every axis and lists the axes as prefix and
 * control pairs. It binds the axes whose identifier the element names, applies settings to all of
 * them, then sizes and places the pad. Axes left unnamed stay on the placeholder, and results are
 * gathered so that one failure does not cut the remaining steps short.
 */
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/SkinEngine/Model/PropertyPublication.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/WidgetPropertyParams.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinWidgets/GUIImageParamJoystick.h"
#include "Orvex/SkinWidgets/GUIParamMouseCoordinates.h"
#include "Orvex/SkinWidgets/GUIXYZoomSelector.h"
#include "Orvex/SkinWidgets/ParamScratchPad.h"

#include <cstddef>
#include <string>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::GetIntAttribute;
using DataModel::Controls::CParamControl;
using namespace DataModel::GUIWidgets;

// Both texts begin with a comma because they continue a message that WarnUnconnected completes.
const char* const NoParameter = ", not connected to any parameter (x or y)";
const char* const NoXYZParameter = ", not connected to any parameter (x, y or z)";

/// One axis of a pad: its attribute prefix and its control.
struct SAxis
{
    // Ends in an underscore, since it is put directly before an attribute name: "x_" leads to
    // "x_param_id" and "x_zoom_" to "x_zoom_param_id".
    const char* prefix;
    // A reference into the widget, so an axis array must not outlive the widget it was built from.
    CParamControl& control;
};

// Whether the element carries the identifier attribute for this prefix. Only a missing attribute
// counts as unnamed; one that is present but empty still counts as named.
bool Names(const CAttributes& attributes, const char* prefix)
{
    return attributes.GetValue(ParamId.Prefixed(prefix).c_str()) != nullptr;
}

/// Binds each axis whose identifier the element names; whether any was.
template <std::size_t Count>
bool BindNamedAxes(CSkinUIElementsHandler& handler, const SAxis (&axes)[Count], const CAttributes& attributes)
{
    // One named axis is enough for true. The loop does not stop there, because the axes after it
    // still have to be bound.
    bool named = false;
    for (const SAxis& axis : axes)
        if (Names(attributes, axis.prefix))
        {
            handler.BindParam(axis.control, attributes, axis.prefix);
            named = true;
        }
    return named;
}

/// The settings of every axis, bound or not, in the order given.
template <std::size_t Count>
bool ApplyAxesSettings(CSkinUIElementsHandler& handler, const SAxis (&axes)[Count], const CAttributes& attributes)
{
    bool result = true;
    // The call stands left of && so that each axis gets its settings even after an earlier one
    // failed. If x fails and y succeeds, y yields true && false, and the failure is kept.
    for (const SAxis& axis : axes)
        result = handler.ApplyParamControlAttributes(axis.control, attributes, axis.prefix) && result;
    return result;
}

} // namespace

std::vector<CSkinElementCreator> PadElementCreators()
{
    using H = CSkinUIElementsHandler;
    // The prefixes given here are the ones in the axis arrays of the Open methods below. An axis
    // added to a pad needs its prefix and its identifier name in both places.
    return {
        CSkinElementCreator::LightWidget(
            "XY_PARAM_PAD", &H::OpenXYParamPad,
            {PrefixedNames({"x_", "y_"}, ControlAxisAttributes()), AttributeNames({"x_param_id", "y_param_id"})}),
        CSkinElementCreator::LightWidget(
            "XY_ZOOM_SELECT_PAD", &H::OpenXYZoomSelectPad,
            {PrefixedNames({"x_", "x_offset_", "x_zoom_", "y_", "y_offset_", "y_zoom_"}, ControlAxisAttributes()),
             AttributeNames({Color.name, "x_offset_param_id", "x_param_id", "x_zoom_param_id", "y_offset_param_id",
                             "y_param_id", "y_zoom_param_id"})}),
        CSkinElementCreator::LightWidget(
            "XYZ_IMAGE_PARAM_JOYSTICK", &H::OpenXYZImageParamJoystick,
            {PrefixedNames({"x_", "y_", "z_"}, ControlAxisAttributes()),
             StateImageAttributes("thumb_image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({"x_enabled", "x_param_id", "y_enabled", "y_param_id", "z_enabled", "z_param_id"})}),
        CSkinElementCreator::LightWidget("XYZ_PARAM_SCRATCH_PAD", &H::OpenXYZParamScratchPad,
                                         {PrefixedNames({"x_", "y_", "z_"}, ControlAxisAttributes()),
                                          AttributeNames({"x_param_id", "x_pixel_range", "y_param_id",
                                                          "y_pixel_range", "z_param_id", "z_pixel_range"})})};
}

bool CSkinUIElementsHandler::OpenXYParamPad(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::CCaptureParam& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam();
    // The same placeholder serves both axes, so until binding they refer to one parameter.
    auto* widget = new CGUIParamMouseCoordinates(placeholder, placeholder);
    const SAxis axes[] = {{"x_", widget->GetXControl()}, {"y_", widget->GetYControl()}};
    // Warns only when neither axis is named; a pad bound on x alone is accepted silently.
    if (!BindNamedAxes(*this, axes, attributes))
        WarnUnconnected(NoParameter);
    // Runs after binding, so that the settings are applied to controls that already have their
    // parameters.
    const bool result = ApplyAxesSettings(*this, axes, attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    // PlacePad comes first in the expression, so the pad is placed even when a setting failed.
    return PlacePad(*widget, attributes, size, true) && result;
}

bool CSkinUIElementsHandler::OpenXYZoomSelectPad(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::CCaptureParam& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam();
    auto* widget =
        new CGUIXYZoomSelector(placeholder, placeholder, placeholder, placeholder, placeholder, placeholder);
    // The prefixes share beginnings but do not clash, because whole names are looked up:
    // "x_param_id" does not match "x_zoom_param_id". Settings are applied in this order:
    // positions, zooms, offsets.
    const SAxis axes[] = {{"x_", widget->GetXControl()},
                          {"y_", widget->GetYControl()},
                          {"x_zoom_", widget->GetXZoomControl()},
                          {"y_zoom_", widget->GetYZoomControl()},
                          {"x_offset_", widget->GetXOffsetControl()},
                          {"y_offset_", widget->GetYOffsetControl()}};
    // The result is not used, so this pad gives no warning when no axis is named.
    BindNamedAxes(*this, axes, attributes);
    // The outline is white unless the element gives a color.
    widget->GetGraphics().GetOutlineGraphics().SetColor(Color.Read(attributes, Core::CRGBColor{255, 255, 255}));
    const bool result = ApplyAxesSettings(*this, axes, attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    return PlacePad(*widget, attributes, size, true) && result;
}

bool CSkinUIElementsHandler::OpenXYZImageParamJoystick(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::CCaptureParam& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam();
    auto* widget = new CGUIImageParamJoystick(placeholder, placeholder, placeholder);
    const SAxis axes[] = {
        {"x_", widget->GetXControl()}, {"y_", widget->GetYControl()}, {"z_", widget->GetZControl()}};
    bool result = true;
    bool named = false;
    // Does the work of BindNamedAxes in a loop of its own, because an axis here also has its
    // enabled state exposed when named and is disabled when not. With only "x_param_id" given, x
    // is bound while the y and z controls are switched off.
    for (const SAxis& axis : axes)
        if (Names(attributes, axis.prefix))
        {
            BindParam(axis.control, attributes, axis.prefix);
            result = GetModelFactory().ExposeEnable(axis.control, attributes, axis.prefix) && result;
            named = true;
        }
        else
            axis.control.SetEnabled(false);
    // The z axis is also switched off in the widget itself, in addition to its control, so a
    // joystick without "z_param_id" works in x and y only.
    if (!Names(attributes, "z_"))
        widget->SetZEnabled(false);
    if (!named)
        WarnUnconnected(NoXYZParameter);
    // Includes the axes disabled above: settings are applied to them as well.
    result = ApplyAxesSettings(*this, axes, attributes) && result;
    CImageJoystickGraphics& graphics = widget->GetGraphics();
    const struct
    {
        const char* suffix;
        // The index each state's image is stored under. The slots do not follow the order of the
        // list, so a new state needs an unused number, not the next position.
        int slot;
    } images[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
    for (const auto& image : images)
        ReadStateImage(graphics, attributes, {"thumb_image", image.suffix}, image.slot);
    // The current margins are passed as defaults, so a missing attribute leaves them as they are.
    graphics.SetHMargin(HMargin.Read(attributes, graphics.GetHMargin()));
    graphics.SetVMargin(VMargin.Read(attributes, graphics.GetVMargin()));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    // Exposed before placement, with the result added to the earlier ones, so a failure here still
    // lets the pad be placed.
    result = ExposePushedState(widget->GetPushableState(), attributes) && result;
    return PlacePad(*widget, attributes, size, true) && result;
}

bool CSkinUIElementsHandler::OpenXYZParamScratchPad(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::CCaptureParam& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam();
    auto* widget = new CParamScratchPad(placeholder, placeholder, placeholder);
    const SAxis axes[] = {
        {"x_", widget->GetXControl()}, {"y_", widget->GetYControl()}, {"z_", widget->GetZControl()}};
    // Kept in a variable because the z axis is handled before the warning is decided.
    const bool named = BindNamedAxes(*this, axes, attributes);
    if (!Names(attributes, "z_"))
        widget->SetZEnabled(false);
    if (!named)
        WarnUnconnected(NoXYZParameter);
    bool result = ApplyAxesSettings(*this, axes, attributes);
    using CGetter = int (CParamScratchPad::*)() const;
    using CSetter = void (CParamScratchPad::*)(int);
    // Ties each prefix to the getter and setter of its axis through member pointers, so one loop
    // serves the three pixel ranges. A prefix paired with another axis's functions would compile
    // and silently change the wrong range.
    const struct
    {
        const char* prefix;
        CGetter get;
        CSetter set;
    } ranges[] = {{"x_", &CParamScratchPad::GetXPixelRange, &CParamScratchPad::SetXPixelRange},
                  {"y_", &CParamScratchPad::GetYPixelRange, &CParamScratchPad::SetYPixelRange},
                  {"z_", &CParamScratchPad::GetZPixelRange, &CParamScratchPad::SetZPixelRange}};
    for (const auto& range : ranges)
    {
        // The same name is used to read the starting value and to publish the property, for
        // instance "y_pixel_range" for "y_".
        const std::string name = PixelRange.Prefixed(range.prefix);
        const int pixels = GetIntAttribute(attributes, name.c_str(), -1);
        // A range divides mouse moves: -1 (none given) and the unusable 0 or
        // less leave the pad's own.
        if (pixels >= 1)
            (widget->*range.set)(pixels);
        // Published for all three axes, named or not and whether or not a range was given. It
        // comes after the setter, so the getter already returns the element's value:
        // "y_pixel_range" 200 is set first and then published, while 0 leaves the pad's own range
        // to be published.
        result = Publish<CPixelRangeParam>(GetModelFactory(), attributes, name,
                                           Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), widget,
                                           range.get, range.set, nullptr, nullptr, nullptr, nullptr, nullptr) &&
                 result;
    }
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    // The size returned by ApplyPadSize is handed on, so the pad is placed with the size it was
    // just given.
    return PlacePad(*widget, attributes, size, true) && result;
}

} // namespace Orvex::SkinEngine
