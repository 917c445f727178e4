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

namespace Orvex::SkinEngine {

namespace {

using Containers::GetColorAttribute;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;
using CAttributes = Containers::IConstNamedAttributes;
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
    return Publish<TAntiAliasParam<TGraphics>>(factory, attributes, "anti_alias", OnOff(nullptr, "Off;On"),
                                               &graphics, &TGraphics::GetAntiAlias, &TGraphics::SetAntiAlias,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

Core::C2DSize CSkinUIElementsHandler::ApplyPadSize(GUI::ILightWidget& widget, const CAttributes& attributes)
{
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    const Core::C2DSize size(width == -1 ? 0 : width, height == -1 ? 0 : height);
    widget.GetGraphics().SetSize(size);
    return size;
}

bool CSkinUIElementsHandler::PlacePad(GUI::ILightWidget& widget, const CAttributes& attributes,
                                      const Core::C2DSize& size, bool mouseSensitive)
{
    return PlaceLightWidget(widget, attributes, mouseSensitive, size, Width.Read(attributes) == -1,
                            Height.Read(attributes) == -1, true);
}

bool CSkinUIElementsHandler::OpenCurveGraph(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUICurveViewer(m_SkinUI->GetModel().GetPlaceholderCurve());
    BindCurve(widget->GetViewer(), attributes, "");
    bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    CCurveGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, "pen_style"));
    graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "bargraph") ? 1 : 0);
    graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(m_ModelFactory, attributes, graphics) && result;
    result = PublishAntiAlias(m_ModelFactory, attributes, graphics) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

bool CSkinUIElementsHandler::OpenXYCurvesGraph(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::CurveObject& placeholder = m_SkinUI->GetModel().GetPlaceholderCurve();
    auto* widget = new CXYCurvesViewer(placeholder, placeholder);
    BindCurve(widget->GetXViewer(), attributes, "x_");
    BindCurve(widget->GetYViewer(), attributes, "y_");
    const bool x = ApplyCurveViewerAttributes(widget->GetXViewer(), attributes, "x_curve.");
    const bool y = ApplyCurveViewerAttributes(widget->GetYViewer(), attributes, "y_curve.");
    CXYCurvesGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, "pen_style"));
    graphics.SetGraphStyle(IsAttributeEqual(attributes, "graph_style", "curve") ? CXYCurvesGraphics::CurveStyle
                                                                                : CXYCurvesGraphics::DotsStyle);
    graphics.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
    graphics.SetPositionsCount(GetIntAttribute(attributes, "positions_count", 1024));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool positions =
        Publish<CXYCurvesIntParam>(m_ModelFactory, attributes, "positions_count",
                                   Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), &graphics,
                                   &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    const SProperty style{nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Enumerated, "Dots;Curve", false};
    const bool published =
        Publish<CXYCurvesStyleParam>(m_ModelFactory, attributes, "graph_style", style, &graphics,
                                     &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) &&
        positions;
    const bool antiAlias = PublishAntiAlias(m_ModelFactory, attributes, graphics);
    const bool pixels = PublishExtraPixels(m_ModelFactory, attributes, graphics);
    const bool placed = PlacePad(*widget, attributes, size, false);
    return x && y && published && antiAlias && pixels && placed;
}

void CSkinUIElementsHandler::ApplyGridLines(CGridGraphics& graphics, const CAttributes& attributes)
{
    const Core::CRGBColor text = GetCurrentTextColor();
    graphics.SetOriginColor(GetColorAttribute(attributes, "origin_color", text));
    graphics.SetOriginPenStyle(ReadLineStyle(attributes, "origin_pen_style"));
    const Core::CRGBColor color = GetColorAttribute(attributes, "color", text);
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadLineStyle(attributes, "pen_style"));
    graphics.SetSubdivColor(GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(ReadLineStyle(attributes, "subdiv_pen_style"));
    graphics.SetXSubdivCount(GetIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(GetIntAttribute(attributes, "y_subdiv_count", 0));
}

bool CSkinUIElementsHandler::OpenCurveGrid(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUICurveGridViewer(m_SkinUI->GetModel().GetPlaceholderCurve());
    BindCurve(widget->GetViewer(), attributes, "");
    const bool applied = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    ApplyGridLines(widget->GetGraphics(), attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(m_ModelFactory, attributes, widget->GetGraphics());
    return PlacePad(*widget, attributes, size, false) && applied && pixels;
}

bool CSkinUIElementsHandler::OpenGrid(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::Objects::IConstParamInfo& placeholder = m_SkinUI->GetModel().GetPlaceholderParam().GetInfo();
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
        if (ReadId(attributes, axis.prefix, "param_info_id") != nullptr)
        {
            BindParamInfo(axis.config, attributes, axis.prefix);
            result = ApplyParamViewerAttributes(axis.config, attributes, axis.prefix) && result;
            named = true;
        }
        else
            (graphics.*axis.setInfo)(false);
    if (!named)
        WarnUnconnected(", not connected to any parameter information (x or y)");
    ApplyGridLines(widget->GetGraphics(), attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(m_ModelFactory, attributes, widget->GetGraphics()) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

bool CSkinUIElementsHandler::OpenCurveScale(CGUICurveRuler& widget, const CAttributes& attributes, bool vertical)
{
    BindCurve(widget.GetViewer(), attributes, "");
    const bool applied = ApplyCurveViewerAttributes(widget.GetViewer(), attributes, "");
    CGUIRulerGraphics& graphics = widget.GetGraphics();
    const bool formatted = m_ModelFactory.ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    graphics.SetMargin(GetIntAttribute(attributes, vertical ? "v_margin" : "h_margin", 0));
    graphics.SetTextCentered(IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(GetCurrentFont());
    const Core::C2DSize size = ApplyPadSize(widget, attributes);
    return PlacePad(widget, attributes, size, false) && applied && formatted;
}

bool CSkinUIElementsHandler::OpenCurveXscale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    return OpenCurveScale(*new CGUIXCurveRuler(m_SkinUI->GetModel().GetPlaceholderCurve()), attributes, false);
}

bool CSkinUIElementsHandler::OpenCurveYscale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    return OpenCurveScale(*new CGUIYCurveRuler(m_SkinUI->GetModel().GetPlaceholderCurve()), attributes, true);
}

bool CSkinUIElementsHandler::OpenRuler(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUIRuler(m_SkinUI->GetModel().GetPlaceholderParam().GetInfo());
    BindParamInfo(widget->GetConfig(), attributes, "");
    const bool applied = ApplyParamViewerAttributes(widget->GetConfig(), attributes, "");
    CGUIRulerGraphics& graphics = widget->GetGraphics();
    const bool formatted = m_ModelFactory.ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    const int margin = GetIntAttribute(attributes, "margin", 0);
    if (IsAttributeEqual(attributes, "orientation", "vertical"))
    {
        graphics.SetOrientation(1);
        graphics.SetMargin(GetIntAttribute(attributes, "v_margin", margin));
        graphics.SetTextCentered(IsAttributeEqual(attributes, "text_v_align", "center"));
    }
    else
    {
        graphics.SetMargin(GetIntAttribute(attributes, "h_margin", margin));
        graphics.SetTextCentered(IsAttributeEqual(attributes, "text_h_align", "center"));
    }
    graphics.SetFont(GetCurrentFont());
    graphics.UpdateSize();
    const Core::C2DSize size = ReadSizeOverride(attributes, graphics.GetSize());
    graphics.SetSize(size);
    const bool placed =
        PlaceLightWidget(*widget, attributes, false, size, Width.Read(attributes) == -1, false, true);
    return placed && applied && formatted;
}

bool CSkinUIElementsHandler::OpenColorScale(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUIColorScaleViewer(m_SkinUI->GetModel().GetPlaceholderParam().GetInfo());
    BindParamInfo(widget->GetConfig(), attributes, "");
    const bool applied = ApplyParamViewerAttributes(widget->GetConfig(), attributes, "");
    CColorScaleGraphics& graphics = widget->GetGraphics();
    graphics.SetLowColor(GetColorAttribute(attributes, "low_color", Core::CRGBColor{0, 0, 0}));
    graphics.SetHighColor(GetColorAttribute(attributes, "high_color", Core::CRGBColor{255, 255, 255}));
    graphics.SetOrientation(IsAttributeEqual(attributes, "orientation", "vertical") ? 1 : 0);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    return PlacePad(*widget, attributes, size, false) && applied;
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUISurfaceColorMap(m_SkinUI->GetModel().GetPlaceholderSurface());
    BindSurface(widget->GetViewer(), attributes);
    const bool applied = ApplySurfaceViewerAttributes(widget->GetViewer(), attributes, "");
    CGUISurfaceColorMapDrawer& drawer = widget->GetGraphics();
    drawer.SetLowColor(GetColorAttribute(attributes, "low_color", Core::CRGBColor{0, 0, 0}));
    drawer.SetHighColor(GetColorAttribute(attributes, "high_color", Core::CRGBColor{255, 255, 255}));
    drawer.SetAntiAlias(!IsAttributeEqual(attributes, "anti_alias", "false"));
    drawer.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(m_ModelFactory, attributes, drawer);
    return PlacePad(*widget, attributes, size, false) && applied && pixels;
}

void CSkinUIElementsHandler::WarnUnconnected(const char* text)
{
    Log(Core::IMessageLog::Warning, (std::string(m_Parser->GetCurrentFile()) + text).c_str());
}

} // namespace Orvex::SkinEngine
