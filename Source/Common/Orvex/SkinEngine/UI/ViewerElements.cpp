#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"

#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/SkinEngine/Model/PropertyPublication.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/WidgetPropertyParams.h"
#include "Orvex/SkinEngine/UI/SkinAttributeReaders.h"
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

namespace Orvex::SkinEngine::UI {

namespace {

using Containers::GetColorAttribute;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;
using namespace DataModel::GUIWidgets;

/// ".y_extra_pixels" and ".x_extra_pixels" of a viewer's graphics.
template <class TGraphics>
bool PublishExtraPixels(CSkinModelFactory& factory, const CAttributes& attributes, TGraphics& graphics)
{
    const SProperty pixels = Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default);
    const bool y = Publish<TExtraPixelsParam<TGraphics>>(
        factory, attributes, "y_extra_pixels", pixels, &graphics, &TGraphics::GetYExtraPixels,
        &graphics.GetExtraPixelsChangedEventProvider(), nullptr, nullptr);
    const bool x = Publish<TExtraPixelsParam<TGraphics>>(
        factory, attributes, "x_extra_pixels", pixels, &graphics, &TGraphics::GetXExtraPixels,
        &graphics.GetExtraPixelsChangedEventProvider(), nullptr, nullptr);
    return y && x;
}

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
    handler.BindParamInfo(widget.GetConfig(), attributes, "");
    return handler.ApplyParamViewerAttributes(widget.GetConfig(), attributes, "");
}

/// The origin, main and subdivision lines of CURVE_GRID and GRID.
void ApplyGridLines(CSkinUIElementsHandler& handler, CGridGraphics& graphics, const CAttributes& attributes)
{
    const Core::CRGBColor text = handler.GetCurrentTextColor();
    graphics.SetOriginColor(GetColorAttribute(attributes, "origin_color", text));
    graphics.SetOriginPenStyle(handler.ReadLineStyle(attributes, "origin_pen_style"));
    const Core::CRGBColor color = Color.Read(attributes, text);
    graphics.SetColor(color);
    graphics.SetPenStyle(handler.ReadLineStyle(attributes, PenStyle.name));
    graphics.SetSubdivColor(GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(handler.ReadLineStyle(attributes, "subdiv_pen_style"));
    graphics.SetXSubdivCount(GetIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(GetIntAttribute(attributes, "y_subdiv_count", 0));
}

/// CURVE_XSCALE (`vertical` false) and CURVE_YSCALE after their opening.
bool OpenCurveScale(CSkinUIElementsHandler& handler, CGUICurveRuler& widget, const CAttributes& attributes,
                    bool vertical)
{
    handler.BindCurve(widget.GetViewer(), attributes, "");
    const bool applied = handler.ApplyCurveViewerAttributes(widget.GetViewer(), attributes, "");
    CGUIRulerGraphics& graphics = widget.GetGraphics();
    const bool formatted = handler.GetModelFactory().ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(Color.Read(attributes, handler.GetCurrentTextColor()));
    graphics.SetMargin((vertical ? VMargin : HMargin).Read(attributes));
    graphics.SetTextCentered(IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(handler.GetCurrentFont());
    const Core::C2DSize size = handler.ApplyPadSize(widget, attributes);
    return handler.PlacePad(widget, attributes, size, false) && applied && formatted;
}

} // namespace

bool OpenCurveGraph(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new CGUICurveViewer(handler.GetSkinUI()->GetModel().GetPlaceholderCurve());
    handler.BindCurve(widget->GetViewer(), attributes, "");
    bool result = handler.ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    CCurveGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(Color.Read(attributes, handler.GetCurrentTextColor()));
    graphics.SetPenStyle(handler.ReadLineStyle(attributes, PenStyle.name));
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "bargraph") ? 1 : 0);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(handler.GetModelFactory(), attributes, graphics) && result;
    result = PublishAntiAlias(handler.GetModelFactory(), attributes, graphics) && result;
    return handler.PlacePad(*widget, attributes, size, false) && result;
}

bool OpenXYCurvesGraph(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    DataModel::CurveObject& placeholder = handler.GetSkinUI()->GetModel().GetPlaceholderCurve();
    auto* widget = new CXYCurvesViewer(placeholder, placeholder);
    handler.BindCurve(widget->GetXViewer(), attributes, "x_");
    handler.BindCurve(widget->GetYViewer(), attributes, "y_");
    const bool x = handler.ApplyCurveViewerAttributes(widget->GetXViewer(), attributes, "x_curve.");
    const bool y = handler.ApplyCurveViewerAttributes(widget->GetYViewer(), attributes, "y_curve.");
    CXYCurvesGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(Color.Read(attributes, handler.GetCurrentTextColor()));
    graphics.SetPenStyle(handler.ReadLineStyle(attributes, PenStyle.name));
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "curve") ? CXYCurvesGraphics::CurveStyle
                                                              : CXYCurvesGraphics::DotsStyle);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    graphics.SetPositionsCount(PositionsCount.Read(attributes, 1024));
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    const bool positions =
        Publish<CXYCurvesIntParam>(handler.GetModelFactory(), attributes, PositionsCount.name,
                                   Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), &graphics,
                                   &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    const SProperty style{nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Enumerated, "Dots;Curve", false};
    const bool published =
        Publish<CXYCurvesStyleParam>(handler.GetModelFactory(), attributes, GraphStyle.name, style, &graphics,
                                     &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) &&
        positions;
    const bool antiAlias = PublishAntiAlias(handler.GetModelFactory(), attributes, graphics);
    const bool pixels = PublishExtraPixels(handler.GetModelFactory(), attributes, graphics);
    const bool placed = handler.PlacePad(*widget, attributes, size, false);
    return x && y && published && antiAlias && pixels && placed;
}

bool OpenCurveGrid(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new CGUICurveGridViewer(handler.GetSkinUI()->GetModel().GetPlaceholderCurve());
    handler.BindCurve(widget->GetViewer(), attributes, "");
    const bool applied = handler.ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    ApplyGridLines(handler, widget->GetGraphics(), attributes);
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(handler.GetModelFactory(), attributes, widget->GetGraphics());
    return handler.PlacePad(*widget, attributes, size, false) && applied && pixels;
}

bool OpenGrid(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    DataModel::Objects::IConstParamInfo& placeholder =
        handler.GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo();
    auto* widget = new CGUIGrid(placeholder, placeholder);
    CGridGraphics& graphics = widget->GetGraphics();
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamViewerConfig& config;
        void (CGridGraphics::*setInfo)(bool);
    } axes[] = {{"x_", widget->GetXConfig(), &CGridGraphics::SetXParamInfo},
                {"y_", widget->GetYConfig(), &CGridGraphics::SetYParamInfo}};
    bool result = true;
    bool named = false;
    for (const auto& axis : axes)
        if (handler.ReadId(attributes, axis.prefix, ParamInfoId.name) != nullptr)
        {
            handler.BindParamInfo(axis.config, attributes, axis.prefix);
            result = handler.ApplyParamViewerAttributes(axis.config, attributes, axis.prefix) && result;
            named = true;
        }
        else
            (graphics.*axis.setInfo)(false);
    if (!named)
        handler.WarnUnconnected(", not connected to any parameter information (x or y)");
    ApplyGridLines(handler, widget->GetGraphics(), attributes);
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(handler.GetModelFactory(), attributes, widget->GetGraphics()) && result;
    return handler.PlacePad(*widget, attributes, size, false) && result;
}

bool OpenCurveXscale(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    return OpenCurveScale(handler, *new CGUIXCurveRuler(handler.GetSkinUI()->GetModel().GetPlaceholderCurve()),
                          attributes, false);
}

bool OpenCurveYscale(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    return OpenCurveScale(handler, *new CGUIYCurveRuler(handler.GetSkinUI()->GetModel().GetPlaceholderCurve()),
                          attributes, true);
}

bool OpenRuler(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new CGUIRuler(handler.GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo());
    const bool applied = BindParamInfoViewer(handler, *widget, attributes);
    CGUIRulerGraphics& graphics = widget->GetGraphics();
    const bool formatted = handler.GetModelFactory().ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(Color.Read(attributes, handler.GetCurrentTextColor()));
    const int margin = GetIntAttribute(attributes, "margin", 0);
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
    graphics.SetFont(handler.GetCurrentFont());
    graphics.UpdateSize();
    const Core::C2DSize size = ReadSizeOverride(attributes, graphics.GetSize());
    graphics.SetSize(size);
    const bool placed =
        handler.PlaceLightWidget(*widget, attributes, false, size, Width.Read(attributes) == -1, false, true);
    return placed && applied && formatted;
}

bool OpenColorScale(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new CGUIColorScaleViewer(handler.GetSkinUI()->GetModel().GetPlaceholderParam().GetInfo());
    const bool applied = BindParamInfoViewer(handler, *widget, attributes);
    CColorScaleGraphics& graphics = widget->GetGraphics();
    graphics.SetLowColor(LowColor.Read(attributes));
    graphics.SetHighColor(HighColor.Read(attributes));
    graphics.SetOrientation(Orientation.Is(attributes, "vertical") ? 1 : 0);
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    return handler.PlacePad(*widget, attributes, size, false) && applied;
}

bool OpenSurfaceColormap2DPlot(CSkinUIElementsHandler& handler, const CAttributes& attributes)
{
    handler.PushTextColor(attributes);
    auto* widget = new CGUISurfaceColorMap(handler.GetSkinUI()->GetModel().GetPlaceholderSurface());
    handler.BindSurface(widget->GetViewer(), attributes);
    const bool applied = handler.ApplySurfaceViewerAttributes(widget->GetViewer(), attributes, "");
    CGUISurfaceColorMapDrawer& drawer = widget->GetGraphics();
    drawer.SetLowColor(LowColor.Read(attributes));
    drawer.SetHighColor(HighColor.Read(attributes));
    drawer.SetAntiAlias(AntiAlias.IsOn(attributes));
    drawer.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = handler.ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(handler.GetModelFactory(), attributes, drawer);
    return handler.PlacePad(*widget, attributes, size, false) && applied && pixels;
}

} // namespace Orvex::SkinEngine::UI
