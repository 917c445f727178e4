/*
 * Defines the skin elements that show curves, grids, scales, rulers, color scales and surface
 * maps, and builds their widgets. `ViewerElementCreators` ties each element name to an opening
 * method of `CSkinUIElementsHandler` and to lists of attribute names. An opening method pushes the
 * text color, creates the widget on a placeholder of the model, binds it to the object the
 * attributes name, sets up its graphics, and sizes and places it. A step that returns false does
 * not stop the method: the remaining steps still run and the failure only shows in the returned
 * bool.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/SkinEngine/Model/PropertyPublication.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/WidgetPropertyParams.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinWidgets/GUIColorScaleViewer.h"
#include "Orvex/SkinWidgets/GUICurveGridViewer.h"
#include "Orvex/SkinWidgets/GUICurveViewer.h"
#include "Orvex/SkinWidgets/GUIGrid.h"
#include "Orvex/SkinWidgets/GUIRuler.h"
#include "Orvex/SkinWidgets/GUISurfaceColorMap.h"
#include "Orvex/SkinWidgets/GUIXCurveRuler.h"
#include "Orvex/SkinWidgets/GUIYCurveRuler.h"
#include "Orvex/SkinWidgets/XYCurvesViewer.h"

#include <string>

namespace Orvex::SkinEngine {

namespace {

using CAttributes = Containers::IConstNamedAttributes;

using Containers::GetColorAttribute;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;
using namespace DataModel::GUIWidgets;

/// ".y_extra_pixels" and ".x_extra_pixels" of a viewer's graphics.
template <class TGraphics>
bool PublishExtraPixels(CSkinModelFactory& factory, const CAttributes& attributes, TGraphics& graphics)
{
    // Both axes share this description, whose range starts at 0.
    const SProperty pixels = Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default);
    // Only a getter and a changed event are passed, no setter. Both publications use the same
    // event provider, so a change on either axis notifies both.
    const bool y = Publish<TExtraPixelsParam<TGraphics>>(
        factory, attributes, "y_extra_pixels", pixels, &graphics, &TGraphics::GetYExtraPixels,
        &graphics.GetExtraPixelsChangedEventProvider(), nullptr, nullptr);
    // Each result has its own variable so that a failed y publication does not keep x from being
    // published.
    const bool x = Publish<TExtraPixelsParam<TGraphics>>(
        factory, attributes, "x_extra_pixels", pixels, &graphics, &TGraphics::GetXExtraPixels,
        &graphics.GetExtraPixelsChangedEventProvider(), nullptr, nullptr);
    return y && x;
}

// Publishes the anti-alias switch with a getter and a setter, under the same name the initial
// value is read from. The callers set that initial value on the graphics before they come here.
template <class TGraphics>
bool PublishAntiAlias(CSkinModelFactory& factory, const CAttributes& attributes, TGraphics& graphics)
{
    return Publish<TAntiAliasParam<TGraphics>>(factory, attributes, AntiAlias.name, OnOff(nullptr, "Off;On"),
                                               &graphics, &TGraphics::GetAntiAlias, &TGraphics::SetAntiAlias,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
}

/// Binds the viewer of one parameter description to "param_info_id" and
/// reads its axis; whether the axis settings applied.
template <class TWidget>
bool BindParamInfoViewer(CSkinUIElementsHandler& handler, TWidget& widget, const CAttributes& attributes)
{
    // The viewer is bound before its axis settings are applied. Only the axis settings decide the
    // returned value.
    handler.BindParamInfo(widget.GetConfig(), attributes, "");
    return handler.ApplyParamViewerAttributes(widget.GetConfig(), attributes, "");
}

/// The origin, main and subdivision lines of CURVE_GRID and GRID.
void ApplyGridLines(CSkinUIElementsHandler& handler, CGridGraphics& graphics, const CAttributes& attributes)
{
    // The current text color is the fallback for the lines below, so the caller must have pushed
    // its own text color first.
    const Core::CRGBColor text = handler.GetCurrentTextColor();
    graphics.SetOriginColor(GetColorAttribute(attributes, "origin_color", text));
    graphics.SetOriginPenStyle(handler.ReadLineStyle(attributes, "origin_pen_style"));
    // The main color is kept because the subdivision lines fall back to it, not to the text color.
    // With a white text color and only a red main color given, the origin lines are white and the
    // main and subdivision lines are both red.
    const Core::CRGBColor color = Color.Read(attributes, text);
    graphics.SetColor(color);
    graphics.SetPenStyle(handler.ReadLineStyle(attributes, PenStyle.name));
    graphics.SetSubdivColor(GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(handler.ReadLineStyle(attributes, "subdiv_pen_style"));
    // Without these attributes the subdivision counts are 0.
    graphics.SetXSubdivCount(GetIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(GetIntAttribute(attributes, "y_subdiv_count", 0));
}

/// CURVE_XSCALE (`vertical` false) and CURVE_YSCALE after their opening.
bool OpenCurveScale(CSkinUIElementsHandler& handler, CGUICurveRuler& widget, const CAttributes& attributes,
                    bool vertical)
{
    // The caller has already pushed the text color and created the ruler on the placeholder curve.
    // From here on both scales take the same path, and `vertical` only selects which margin and
    // which alignment attribute are read.
    handler.BindCurve(widget.GetViewer(), attributes, "");
    const bool applied = handler.ApplyCurveViewerAttributes(widget.GetViewer(), attributes, "");
    CGUIRulerGraphics& graphics = widget.GetGraphics();
    // The value format goes into the converter that the ruler's own graphics hold. A failure is
    // remembered and reported at the end.
    const bool formatted = handler.GetModelFactory().ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(Color.Read(attributes, handler.GetCurrentTextColor()));
    graphics.SetMargin((vertical ? VMargin : HMargin).Read(attributes));
    // Only "center" centers the text. A horizontal scale looks at "text_h_align" and a vertical
    // one at "text_v_align", so the attribute of the other direction has no effect here.
    graphics.SetTextCentered(IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(handler.GetCurrentFont());
    const Core::C2DSize size = handler.ApplyPadSize(widget, attributes);
    // `PlacePad` stands first in the condition so that it runs even when `applied` or `formatted`
    // is false.
    return handler.PlacePad(widget, attributes, size, false) && applied && formatted;
}

} // namespace

// Gives one creator per viewer element. A new element needs an entry here as well as its opening
// method, and the prefixes in its lists should follow those the method passes on when it reads the
// attributes.
std::vector<CSkinElementCreator> ViewerElementCreators()
{
    using H = CSkinUIElementsHandler;
    // Prefixes repeat the axis attributes once per axis: two for a curve, three for a surface.
    // XY_CURVES_GRAPH shows two curves with two axes each, hence four prefixes such as
    // "x_curve.y_", which is the y axis of the curve that gives the x positions. RULER and
    // COLOR_SCALE have one axis and take the names without a prefix.
    return {
        CSkinElementCreator::LightWidget("CURVE_GRAPH", &H::OpenCurveGraph,
                                         {PrefixedNames({"x_", "y_"}, ViewerAxisAttributes()),
                                          AttributeNames({AntiAlias.name, Color.name, CurveId.name, GraphStyle.name,
                                                          Orientation.name, PenStyle.name, "sample_rate"})}),
        CSkinElementCreator::LightWidget(
            "XY_CURVES_GRAPH", &H::OpenXYCurvesGraph,
            {PrefixedNames({"x_curve.x_", "x_curve.y_", "y_curve.x_", "y_curve.y_"}, ViewerAxisAttributes()),
             AttributeNames({AntiAlias.name, Color.name, GraphStyle.name, Orientation.name, PenStyle.name,
                             PositionsCount.name, "x_curve_id", "y_curve_id"})}),
        CSkinElementCreator::LightWidget("CURVE_GRID", &H::OpenCurveGrid,
                                         {PrefixedNames({"x_", "y_"}, ViewerAxisAttributes()),
                                          AttributeNames({Color.name, CurveId.name, Orientation.name, "origin_color",
                                                          "origin_pen_style", PenStyle.name, "subdiv_color",
                                                          "subdiv_pen_style", "x_subdiv_count", "y_subdiv_count"})}),
        CSkinElementCreator::LightWidget(
            "GRID", &H::OpenGrid,
            {PrefixedNames({"x_", "y_"}, ViewerAxisAttributes()),
             AttributeNames({Color.name, "origin_color", "origin_pen_style", PenStyle.name, "subdiv_color",
                             "subdiv_pen_style", "x_param_info_id", "x_subdiv_count", "y_param_info_id",
                             "y_subdiv_count"})}),
        CSkinElementCreator::LightWidget(
            "CURVE_XSCALE", &H::OpenCurveXscale,
            {PrefixedNames({"x_", "y_"}, ViewerAxisAttributes()), ValueFormatAttributes(),
             AttributeNames({Color.name, CurveId.name, Orientation.name, "text_h_align"})}),
        CSkinElementCreator::LightWidget(
            "CURVE_YSCALE", &H::OpenCurveYscale,
            {PrefixedNames({"x_", "y_"}, ViewerAxisAttributes()), ValueFormatAttributes(),
             AttributeNames({Color.name, CurveId.name, Orientation.name, "text_v_align"})}),
        CSkinElementCreator::LightWidget(
            "RULER", &H::OpenRuler,
            {ViewerAxisAttributes(), ValueFormatAttributes(),
             AttributeNames({Color.name, Orientation.name, ParamInfoId.name, "text_h_align", "text_v_align"})}),
        CSkinElementCreator::LightWidget(
            "COLOR_SCALE", &H::OpenColorScale,
            {ViewerAxisAttributes(),
             AttributeNames({HighColor.name, LowColor.name, Orientation.name, ParamInfoId.name})}),
        CSkinElementCreator::LightWidget(
            "SURFACE_COLORMAP_2DPLOT", &H::OpenSurfaceColormap2DPlot,
            {PrefixedNames({"x_", "y_", "z_"}, ViewerAxisAttributes()),
             AttributeNames({AntiAlias.name, HighColor.name, LowColor.name, "sample_rate", SurfaceId.name})})};
}

// Opens CURVE_GRAPH, one curve drawn as a line or as bars. The look is read into the graphics
// before anything is published, so the published properties start from the values of the skin.
bool CSkinUIElementsHandler::OpenCurveGraph(const CAttributes& attributes)
{
    // Pushed first because `GetCurrentTextColor` below supplies the default for the graph's color.
    PushTextColor(attributes);
    // The constructor needs a curve before any attribute is read, so the viewer starts on the
    // placeholder and `BindCurve` then looks for the real one.
    auto* widget = new CGUICurveViewer(GetSkinUI()->GetModel().GetPlaceholderCurve());
    BindCurve(widget->GetViewer(), attributes, "");
    bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    CCurveGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(Color.Read(attributes, GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, PenStyle.name));
    // Any style other than "bargraph" selects 0.
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "bargraph") ? 1 : 0);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    // The sample rate is 1 when the attribute is missing.
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    // The call stands left of `&&` so that it runs even when `result` is already false. Swapping
    // the operands would skip the publication after an earlier failure.
    result = PublishExtraPixels(GetModelFactory(), attributes, graphics) && result;
    result = PublishAntiAlias(GetModelFactory(), attributes, graphics) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

// Opens XY_CURVES_GRAPH, which draws one curve against another. Each curve has its own viewer, its
// own identifier and its own pair of axes.
bool CSkinUIElementsHandler::OpenXYCurvesGraph(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::CurveObject& placeholder = GetSkinUI()->GetModel().GetPlaceholderCurve();
    // Both viewers start on the same placeholder curve and are bound separately afterwards.
    auto* widget = new CXYCurvesViewer(placeholder, placeholder);
    // Two kinds of prefix are in use: "x_" leads to the identifier "x_curve_id", while the axis
    // settings of the same curve are read under "x_curve.", as in "x_curve.y_" for its y axis.
    BindCurve(widget->GetXViewer(), attributes, "x_");
    BindCurve(widget->GetYViewer(), attributes, "y_");
    // The two results are stored apart so that the y curve gets its settings even when those of
    // the x curve fail.
    const bool x = ApplyCurveViewerAttributes(widget->GetXViewer(), attributes, "x_curve.");
    const bool y = ApplyCurveViewerAttributes(widget->GetYViewer(), attributes, "y_curve.");
    CXYCurvesGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(Color.Read(attributes, GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, PenStyle.name));
    // The default is the reverse of CURVE_GRAPH's: here only "curve" gives a line, and any other
    // value gives dots.
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "curve") ? CXYCurvesGraphics::CurveStyle
                                                              : CXYCurvesGraphics::DotsStyle);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    // 1024 positions are used when the attribute is missing. The same attribute name also serves
    // for the publication below.
    graphics.SetPositionsCount(PositionsCount.Read(attributes, 1024));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool positions =
        Publish<CXYCurvesIntParam>(GetModelFactory(), attributes, PositionsCount.name,
                                   Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), &graphics,
                                   &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    // The texts name the values 0 and 1 in this order, so they fit the drawn style only as long as
    // `DotsStyle` is 0 and `CurveStyle` is 1.
    const SProperty style{nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Enumerated, "Dots;Curve", false};
    const bool published =
        Publish<CXYCurvesStyleParam>(GetModelFactory(), attributes, GraphStyle.name, style, &graphics,
                                     &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) &&
        positions;
    // Each remaining step runs in a statement of its own, and the results are joined only in the
    // return, so no failure can keep the widget from being placed.
    const bool antiAlias = PublishAntiAlias(GetModelFactory(), attributes, graphics);
    const bool pixels = PublishExtraPixels(GetModelFactory(), attributes, graphics);
    const bool placed = PlacePad(*widget, attributes, size, false);
    return x && y && published && antiAlias && pixels && placed;
}

// Opens CURVE_GRID, a grid whose axes come from a curve. The line settings are shared with GRID
// through `ApplyGridLines`; only the binding differs.
bool CSkinUIElementsHandler::OpenCurveGrid(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUICurveGridViewer(GetSkinUI()->GetModel().GetPlaceholderCurve());
    BindCurve(widget->GetViewer(), attributes, "");
    const bool applied = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    ApplyGridLines(*this, widget->GetGraphics(), attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(GetModelFactory(), attributes, widget->GetGraphics());
    // Placing comes first in the condition, so it does not depend on the other two results.
    return PlacePad(*widget, attributes, size, false) && applied && pixels;
}

// Opens GRID, whose axes follow two independent parameter descriptions. Either may be left out:
// with only "x_param_info_id" given, the x axis is bound, `SetYParamInfo(false)` is called for y,
// and no warning is logged.
bool CSkinUIElementsHandler::OpenGrid(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::IConstParamInfo& placeholder = GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo();
    auto* widget = new CGUIGrid(placeholder, placeholder);
    CGridGraphics& graphics = widget->GetGraphics();
    // One row per axis lets the loop below treat x and y alike: the attribute prefix, the viewer
    // configuration to bind, and the setter that tells the graphics whether the axis has a
    // description.
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamViewerConfig& config;
        void (CGridGraphics::*setInfo)(bool);
    } axes[] = {{"x_", widget->GetXConfig(), &CGridGraphics::SetXParamInfo},
                {"y_", widget->GetYConfig(), &CGridGraphics::SetYParamInfo}};
    bool result = true;
    bool named = false;
    // An axis without an identifier keeps the placeholder, has its description switched off in the
    // graphics, and skips its axis settings. `named` records whether at least one axis had an
    // identifier.
    for (const auto& axis : axes)
        if (ReadId(attributes, axis.prefix, ParamInfoId.name) != nullptr)
        {
            BindParamInfo(axis.config, attributes, axis.prefix);
            // The call comes before `&& result` so that a failure on x does not skip the settings
            // of y.
            result = ApplyParamViewerAttributes(axis.config, attributes, axis.prefix) && result;
            named = true;
        }
        else
            (graphics.*axis.setInfo)(false);
    // A grid with neither axis connected is only warned about: `result` stays as it is and the
    // grid is still placed.
    if (!named)
        WarnUnconnected(", not connected to any parameter information (x or y)");
    ApplyGridLines(*this, widget->GetGraphics(), attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(GetModelFactory(), attributes, widget->GetGraphics()) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

// Opens CURVE_XSCALE. The text color has to be pushed before `OpenCurveScale`, which reads it as
// the default color of the labels.
bool CSkinUIElementsHandler::OpenCurveXscale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    return OpenCurveScale(*this, *new CGUIXCurveRuler(GetSkinUI()->GetModel().GetPlaceholderCurve()), attributes,
                          false);
}

// Opens CURVE_YSCALE in the same way, with the vertical margin and alignment attributes.
bool CSkinUIElementsHandler::OpenCurveYscale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    return OpenCurveScale(*this, *new CGUIYCurveRuler(GetSkinUI()->GetModel().GetPlaceholderCurve()), attributes,
                          true);
}

// Opens RULER, the scale of one parameter description. Unlike the curve scales it picks its
// direction from an attribute, and its size starts from what the graphics work out themselves.
bool CSkinUIElementsHandler::OpenRuler(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUIRuler(GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo());
    const bool applied = BindParamInfoViewer(*this, *widget, attributes);
    CGUIRulerGraphics& graphics = widget->GetGraphics();
    const bool formatted = GetModelFactory().ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(Color.Read(attributes, GetCurrentTextColor()));
    // The general margin is the fallback for the one of the ruler's direction. With "margin" at 4
    // and no margin for that direction the ruler gets 4; a specific margin of 2 would win over it.
    const int margin = GetIntAttribute(attributes, "margin", 0);
    // Only the vertical case sets the orientation. Any other value keeps the one the graphics were
    // created with.
    if (Orientation.Is(attributes, "vertical"))
    {
        graphics.SetOrientation(1);
        graphics.SetMargin(VMargin.Read(attributes, margin));
        graphics.SetTextCentered(IsAttributeEqual(attributes, "text_v_align", "center"));
    }
    else
    {
        graphics.SetMargin(HMargin.Read(attributes, margin));
        graphics.SetTextCentered(IsAttributeEqual(attributes, "text_h_align", "center"));
    }
    graphics.SetFont(GetCurrentFont());
    // The size is worked out only after format, margin, orientation and font are set, since it
    // then serves as the default for the size attributes.
    graphics.UpdateSize();
    // The attributes may replace the computed size. The outcome is written back to the graphics so
    // that the drawing and the placement use the same size.
    const Core::C2DSize size = ReadSizeOverride(attributes, graphics.GetSize());
    graphics.SetSize(size);
    SPlacement placement(size);
    // A width that reads as -1 turns on automatic width. This flag is why the ruler fills in its
    // own `SPlacement` instead of going through `PlacePad`.
    placement.autoWidth = Width.Read(attributes) == -1;
    const bool placed = PlaceLightWidget(*widget, attributes, placement);
    return placed && applied && formatted;
}

// Opens COLOR_SCALE, which shows the range of one parameter description between a low and a high
// color. It shares its binding step with RULER.
bool CSkinUIElementsHandler::OpenColorScale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUIColorScaleViewer(GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo());
    const bool applied = BindParamInfoViewer(*this, *widget, attributes);
    CColorScaleGraphics& graphics = widget->GetGraphics();
    graphics.SetLowColor(LowColor.Read(attributes));
    graphics.SetHighColor(HighColor.Read(attributes));
    // Any orientation other than "vertical" gives 0.
    graphics.SetOrientation(Orientation.Is(attributes, "vertical") ? 1 : 0);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    return PlacePad(*widget, attributes, size, false) && applied;
}

// Opens SURFACE_COLORMAP_2DPLOT, which draws a surface between a low and a high color. It follows
// the steps of CURVE_GRAPH, with a surface viewer in place of a curve viewer.
bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUISurfaceColorMap(GetSkinUI()->GetModel().GetPlaceholderSurface());
    BindSurface(widget->GetViewer(), attributes);
    const bool applied = ApplySurfaceViewerAttributes(widget->GetViewer(), attributes, "");
    CGUISurfaceColorMapDrawer& drawer = widget->GetGraphics();
    drawer.SetLowColor(LowColor.Read(attributes));
    drawer.SetHighColor(HighColor.Read(attributes));
    // The anti-alias setting is only read here; of the drawer's properties, just the extra pixels
    // are published below.
    drawer.SetAntiAlias(AntiAlias.IsOn(attributes));
    drawer.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(GetModelFactory(), attributes, drawer);
    // As in the other methods, the widget is placed whatever the earlier steps returned.
    return PlacePad(*widget, attributes, size, false) && applied && pixels;
}

} // namespace Orvex::SkinEngine
