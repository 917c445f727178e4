/*
 * Opens the skin elements that draw curves, surfaces, grids, rulers and colour scales. The usual
 * path is to push the element's font and colour, create the widget on a model placeholder, queue
 * its binding by identifier, apply the viewer and drawing attributes, and place it in the current
 * layout cell. Some graphics also publish properties, such as extra pixels or anti-aliasing,
 * through the model factory. The steps run regardless of earlier failures and their results are
 * joined at the end, so a bad attribute fails the parse but still leaves a placed widget.
 */
#include "Orvex/SkinEngine/SkinElementAttribute.h"
#include "Orvex/SkinEngine/SkinUIElementsHandler.h"

#include "Orvex/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUICurveGridViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUIGrid.h"
#include "Orvex/DataModel/GUIWidgets/GUIRuler.h"
#include "Orvex/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orvex/DataModel/GUIWidgets/GUIXCurveRuler.h"
#include "Orvex/DataModel/GUIWidgets/GUIYCurveRuler.h"
#include "Orvex/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "Orvex/SkinEngine/PropertyPublication.h"
#include "Orvex/SkinEngine/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/SkinModel.h"
#include "Orvex/SkinEngine/SkinUI.h"
#include "Orvex/SkinEngine/WidgetPropertyParams.h"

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
    // The parameter gets a getter and a change event but no setter. Both axes share the one event
    // of the graphics. The two results are stored before they are joined, so a failure for y does
    // not keep x from being published.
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
    // Here a setter is passed and no change event: the property can be written through its
    // parameter, with "Off" and "On" as the texts of its values.
    return Publish<TAntiAliasParam<TGraphics>>(factory, attributes, AntiAlias.name, OnOff(nullptr, "Off;On"),
                                               &graphics, &TGraphics::GetAntiAlias, &TGraphics::SetAntiAlias,
                                               nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

// Gives the widget's graphics the size from the attributes, with 0 for a missing dimension, and
// returns that size for the placing. Width 200 without a height gives 200 x 0.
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
    // The attributes are read again because `size` no longer tells a missing dimension from one
    // given as 0; only a missing one (-1) is left to the layout.
    return PlaceLightWidget(widget, attributes, mouseSensitive, size, Width.Read(attributes) == -1,
                            Height.Read(attributes) == -1, true);
}

bool CSkinUIElementsHandler::OpenCurveGraph(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUICurveViewer(m_SkinUI->GetModel().GetPlaceholderCurve());
    // Until the model links its objects, the viewer shows the placeholder curve it was created
    // with.
    BindCurve(widget->GetViewer(), attributes, "");
    bool result = ApplyCurveViewerAttributes(widget->GetViewer(), attributes, "");
    CCurveGraphics& graphics = widget->GetGraphics();
    // The fallback is the text colour in force after this element's own push, so a "text_color" on
    // the element also colours a curve that has no colour of its own.
    graphics.SetColor(Color.Read(attributes, GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, PenStyle.name));
    // Anything but "bargraph", including a missing attribute, gives style 0.
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "bargraph") ? 1 : 0);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    // The call stands to the left of `&&` so that it runs even when `result` is already false; the
    // other way round, an earlier failure would skip the publishing. The same holds for the
    // placing below.
    result = PublishExtraPixels(m_ModelFactory, attributes, graphics) && result;
    result = PublishAntiAlias(m_ModelFactory, attributes, graphics) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

bool CSkinUIElementsHandler::OpenXYCurvesGraph(const CAttributes& attributes)
{
    PushTextColor(attributes);
    DataModel::CurveObject& placeholder = m_SkinUI->GetModel().GetPlaceholderCurve();
    // Both axes start on the same placeholder curve and are bound separately, so an element that
    // names only one axis keeps the placeholder on the other.
    auto* widget = new CXYCurvesViewer(placeholder, placeholder);
    BindCurve(widget->GetXViewer(), attributes, "x_");
    BindCurve(widget->GetYViewer(), attributes, "y_");
    // The two prefixes differ: identifiers are read with "x_" and "y_", viewer attributes with
    // "x_curve." and "y_curve.".
    const bool x = ApplyCurveViewerAttributes(widget->GetXViewer(), attributes, "x_curve.");
    const bool y = ApplyCurveViewerAttributes(widget->GetYViewer(), attributes, "y_curve.");
    CXYCurvesGraphics& graphics = widget->GetGraphics();
    graphics.SetColor(Color.Read(attributes, GetCurrentTextColor()));
    graphics.SetPenStyle(ReadLineStyle(attributes, PenStyle.name));
    // The default is the reverse of what the name of the element suggests: without "curve" the
    // points are drawn as dots.
    graphics.SetGraphStyle(GraphStyle.Is(attributes, "curve") ? CXYCurvesGraphics::CurveStyle
                                                              : CXYCurvesGraphics::DotsStyle);
    graphics.SetAntiAlias(AntiAlias.IsOn(attributes));
    // The attribute sets the starting value, 1024 when missing. The same name is published below
    // with getter and setter, so the count can change later.
    graphics.SetPositionsCount(PositionsCount.Read(attributes, 1024));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool positions =
        Publish<CXYCurvesIntParam>(m_ModelFactory, attributes, PositionsCount.name,
                                   Range(nullptr, 1, 0.0f, MaxIntProperty, EPropertyTexts::Default), &graphics,
                                   &CXYCurvesGraphics::GetPositionsCount, &CXYCurvesGraphics::SetPositionsCount,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    const SProperty style{nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Enumerated, "Dots;Curve", false};
    // The style is published first and the stored result of the positions joined after it, so
    // neither failure hides the other property.
    const bool published =
        Publish<CXYCurvesStyleParam>(m_ModelFactory, attributes, GraphStyle.name, style, &graphics,
                                     &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) &&
        positions;
    const bool antiAlias = PublishAntiAlias(m_ModelFactory, attributes, graphics);
    const bool pixels = PublishExtraPixels(m_ModelFactory, attributes, graphics);
    const bool placed = PlacePad(*widget, attributes, size, false);
    return x && y && published && antiAlias && pixels && placed;
}

// Applies the colours, pen styles and subdivision counts shared by the curve grid and the
// parameter grid. Missing colours fall back in steps: the origin and the main lines take the
// current text colour, the subdivisions the main lines' colour. With white text and only a red
// line colour given, the origin is white and both lines and subdivisions are red. Subdivision
// counts default to 0.
void CSkinUIElementsHandler::ApplyGridLines(CGridGraphics& graphics, const CAttributes& attributes)
{
    const Core::CRGBColor text = GetCurrentTextColor();
    graphics.SetOriginColor(GetColorAttribute(attributes, "origin_color", text));
    graphics.SetOriginPenStyle(ReadLineStyle(attributes, "origin_pen_style"));
    const Core::CRGBColor color = Color.Read(attributes, text);
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadLineStyle(attributes, PenStyle.name));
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
    // One placeholder serves both axes until the bindings run.
    auto* widget = new CGUIGrid(placeholder, placeholder);
    CGridGraphics& graphics = widget->GetGraphics();
    // Pairs each axis' attribute prefix with its configuration and with the switch that turns its
    // parameter information off, so that one loop handles both.
    const struct
    {
        const char* prefix;
        DataModel::Controls::CParamViewerConfig& config;
        void (CGridGraphics::*setInfo)(bool);
    } axes[] = {{"x_", widget->GetXConfig(), &CGridGraphics::SetXParamInfo},
                {"y_", widget->GetYConfig(), &CGridGraphics::SetYParamInfo}};
    bool result = true;
    bool named = false;
    // An axis with an identifier is bound and configured; one without is switched off, so it does
    // not draw from the placeholder. With only the x identifier given, x is bound, y is off and no
    // warning is logged.
    for (const auto& axis : axes)
        if (ReadId(attributes, axis.prefix, ParamInfoId.name) != nullptr)
        {
            BindParamInfo(axis.config, attributes, axis.prefix);
            result = ApplyParamViewerAttributes(axis.config, attributes, axis.prefix) && result;
            named = true;
        }
        else
            (graphics.*axis.setInfo)(false);
    // A grid with neither axis is reported as a warning only: the result stays true and the grid
    // is still placed.
    if (!named)
        WarnUnconnected(", not connected to any parameter information (x or y)");
    ApplyGridLines(widget->GetGraphics(), attributes);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    result = PublishExtraPixels(m_ModelFactory, attributes, widget->GetGraphics()) && result;
    return PlacePad(*widget, attributes, size, false) && result;
}

// Shared by the horizontal and vertical curve rulers; `vertical` selects the margin and the
// alignment attribute. The caller must have pushed the element's font and colour first, since both
// are read here from the tops of the stacks.
bool CSkinUIElementsHandler::OpenCurveScale(CGUICurveRuler& widget, const CAttributes& attributes, bool vertical)
{
    BindCurve(widget.GetViewer(), attributes, "");
    const bool applied = ApplyCurveViewerAttributes(widget.GetViewer(), attributes, "");
    CGUIRulerGraphics& graphics = widget.GetGraphics();
    const bool formatted = m_ModelFactory.ReadValueFormat(graphics.GetTextConverter(), attributes);
    graphics.SetTextColor(Color.Read(attributes, GetCurrentTextColor()));
    graphics.SetMargin((vertical ? VMargin : HMargin).Read(attributes));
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
    graphics.SetTextColor(Color.Read(attributes, GetCurrentTextColor()));
    // The general margin is the fallback for the one of the ruler's direction: with "margin" 4, a
    // vertical ruler uses 4 unless its vertical margin is given.
    const int margin = GetIntAttribute(attributes, "margin", 0);
    // Only "vertical" sets the orientation; otherwise the graphics keep the one they were created
    // with.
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
    // The ruler works out its own size once margin, orientation and font are set, so this must
    // come after them. Given dimensions then override that size, where the other viewers here
    // start from 0.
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
    // The scale runs between its two colours and does not use the text colour.
    graphics.SetLowColor(LowColor.Read(attributes));
    graphics.SetHighColor(HighColor.Read(attributes));
    graphics.SetOrientation(Orientation.Is(attributes, "vertical") ? 1 : 0);
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    return PlacePad(*widget, attributes, size, false) && applied;
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const CAttributes& attributes)
{
    PushTextColor(attributes);
    auto* widget = new CGUISurfaceColorMap(m_SkinUI->GetModel().GetPlaceholderSurface());
    BindSurface(widget->GetViewer(), attributes);
    // The empty prefix means the viewer attributes are read under their plain names, as for the
    // single-curve elements.
    const bool applied = ApplySurfaceViewerAttributes(widget->GetViewer(), attributes, "");
    CGUISurfaceColorMapDrawer& drawer = widget->GetGraphics();
    drawer.SetLowColor(LowColor.Read(attributes));
    drawer.SetHighColor(HighColor.Read(attributes));
    drawer.SetAntiAlias(AntiAlias.IsOn(attributes));
    drawer.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1.0f));
    const Core::C2DSize size = ApplyPadSize(*widget, attributes);
    const bool pixels = PublishExtraPixels(m_ModelFactory, attributes, drawer);
    return PlacePad(*widget, attributes, size, false) && applied && pixels;
}

void CSkinUIElementsHandler::WarnUnconnected(const char* text)
{
    // The text is appended directly to the file name, so it has to bring its own separator, as in
    // ", not connected to ...". The joined string is a temporary that lives until the `Log` call
    // returns.
    Log(Core::IMessageLog::Warning, (std::string(m_Parser->GetCurrentFile()) + text).c_str());
}

} // namespace Orvex::SkinEngine
