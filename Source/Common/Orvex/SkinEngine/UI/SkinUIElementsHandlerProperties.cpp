/*
 * Applies skin attributes to widgets, layout cells, 3D objects and value controls, and publishes
 * many of the same settings as properties through the model factory. A widget gets its attributes
 * first, then a layout cell, and is then pushed as the parent for what the skin nests inside it.
 * Light widgets either join a light parent directly or are wrapped in an adapter and treated as
 * native ones. Cells and widget parents are pushed even when a step fails, so the stacks keep
 * matching the skin's nesting while the failure travels back as false or null.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/DataModel/Controls/SurfaceViewer.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/SkinEngine/Model/ParamAttributeCodes.h"
#include "Orvex/SkinEngine/Model/PropertyPublication.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/WidgetPropertyParams.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IsAttributeEqual;
using CAttributes = Containers::IConstNamedAttributes;

/// A size the layout can draw: no negative and no huge extent.
Core::C2DSize BoundSize(const Core::C2DSize& size)
{
    // Clamps each extent on its own: a width of -5 becomes 0 while a valid height beside it is
    // kept.
    const auto bound = [](int extent) { return extent < 0 ? 0 : (extent > MaxSkinSize ? MaxSkinSize : extent); };
    return {bound(size.width), bound(size.height)};
}

Layout::ELayoutType ReadLayoutType(const CAttributes& attributes)
{
    if (LayoutType.Is(attributes, "row"))
        return Layout::HorizontalLayout;
    if (LayoutType.Is(attributes, "layer_stack"))
        return Layout::StackLayout;
    // Vertical is the fallback for a missing attribute as well as for an unknown word.
    return Layout::VerticalLayout;
}

/// 0 for the `start` keyword, 2 for the `end` one, `otherwise` for anything
/// else.
int ReadAlignment(const CAttributes& attributes, const char* name, const char* start, const char* end, int otherwise)
{
    // The results are cast to the alignment enums by the callers, so 0 and 2 must stay the two
    // ends. Callers choose what the rest means: 1 for the middle, or -1 for "do not set".
    if (IsAttributeEqual(attributes, name, start))
        return 0;
    if (IsAttributeEqual(attributes, name, end))
        return 2;
    return otherwise;
}

float ReadOpacity(const char* text, const CAttributes& attributes)
{
    // A percent sign anywhere selects the percent form: "50%" gives 50 * 0.01 = 0.5. If no number
    // can be read, the fallback of 100 yields 1, fully opaque.
    const float opacity = std::strchr(text, '%') != nullptr
                              ? GetFloatAttribute(attributes, Opacity.name, 100.0f) * 0.01f
                              : Opacity.Read(attributes);
    // Out of range values are clamped, so "150%" reads as 1.5 and comes back as 1.
    return opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
}

/// The relative size in a value such as "50%": a number at the start and
/// "%" as the last character; false for any other value.
bool ReadRelativeSize(const CAttributes& attributes, const char* name, float& fraction)
{
    const char* text = attributes.GetValue(name);
    // The empty test must come before the last character is looked up, since a length of 0 would
    // index in front of the text.
    if (text == nullptr || *text == '\0' || text[std::strlen(text) - 1] != '%')
        return false;
    // A number read is never NaN: NaN says there was none.
    const float percent = GetFloatAttribute(attributes, name, std::numeric_limits<float>::quiet_NaN());
    // A lone "%" passes the test above but holds no number, and ends here.
    if (std::isnan(percent))
        return false;
    // Written only on success, so a caller's variable keeps its old value otherwise. There is no
    // clamp: "150%" gives 1.5.
    fraction = percent * 0.01f;
    return true;
}

} // namespace

bool CSkinUIElementsHandler::PlaceLightWidget(GUI::ILightWidget& widget, const CAttributes& attributes,
                                              const SPlacement& placement)
{
    // Read the parent before anything is pushed, because both branches below push this widget as a
    // parent itself.
    GUI::ILightWidget* parent = GetCurrentParents().light;
    bool result = false;
    // The widget needs a native adapter when there is no light parent to hold it, when light mode
    // is off, or when the skin asks for a system widget.
    if (parent == nullptr || !m_State.lightMode || IsAttributeEqual(attributes, "system_widget", "true"))
    {
        auto* adapter = new GUI::CLightWidgetAdapter(widget, true);
        // AddAdapterWidget does not register the adapter with the skin data, unlike
        // AddNativeWidget, so it is done here.
        m_SkinUI->AddNativeWidget(adapter);
        // Keep the two results in separate variables: joined in one && expression, a failed
        // attribute would skip the placing and with it the pushes that nested elements rely on.
        const bool applied = ApplyWidgetAttributes(*adapter, attributes);
        const bool added = AddAdapterWidget(*adapter, attributes, placement.defaultSize, placement.autoWidth,
                                            placement.autoHeight, placement.applyDefaultSize);
        result = applied && added;
    }
    else
    {
        const bool applied = ApplyLightWidgetAttributes(widget, attributes);
        // A null cell means that some step failed, yet the widget is still added to its parent,
        // registered and pushed below, just as in the adapter branch.
        const bool placed = CreateLightWidgetCell(widget, attributes, placement.defaultSize, placement.autoWidth,
                                                  placement.autoHeight, placement.applyDefaultSize) != nullptr;
        result = placed && applied;
        parent->AddChild(widget, true);
        m_SkinUI->AddLightWidget(&widget);
        // The first member is the native parent, which is null because this branch makes no native
        // widget.
        PushWidgetParents({nullptr, &widget});
    }
    // The placement decides the default. A mouse sensitive widget takes hits unless the skin says
    // "false"; another one ignores them unless it says "true".
    widget.SetHitTestEnabled(placement.mouseSensitive ? !IsAttributeEqual(attributes, "mouse_sensitive", "false")
                                                      : IsAttributeEqual(attributes, "mouse_sensitive", "true"));
    return result;
}

// Serves native and light widgets with one body. The parts that suit one kind are chosen at
// compile time by base class, so a call to a member that the other kind lacks is not compiled for
// it.
template <class TWidget>
bool CSkinUIElementsHandler::ApplyCommonWidgetAttributes(TWidget& widget, const CAttributes& attributes)
{
    if (GUI::ICursor* cursor = ReadCursor(attributes))
    {
        widget.SetCursor(cursor);
        // The cursor is deleted right after it is handed over, so SetCursor must not keep this
        // pointer.
        delete cursor;
    }
    // Visibility and focus are touched only when the attribute is present, which leaves the
    // widget's own defaults alone.
    if (Visible.IsGiven(attributes))
        widget.SetVisible(Visible.IsOn(attributes));
    if (attributes.GetValue("auto_focus") != nullptr)
        widget.SetAcceptsFocus(!IsAttributeEqual(attributes, "auto_focus", "false"));
    if constexpr (std::is_base_of_v<GUI::IWidget, TWidget>)
    {
        constexpr int DirectDrawing = 0;
        // Mode 2 stands unless the skin names "card", which gives 1, or "none", which gives 0.
        int mode = 2;
        if (IsAttributeEqual(attributes, "offscreen_type", "card"))
            mode = 1;
        else if (IsAttributeEqual(attributes, "offscreen_type", "none"))
            mode = DirectDrawing;
        // Either attribute can force direct drawing, whatever was chosen above: offscreen_type
        // "card" sets 1, then buffered "false" turns it into 0. A value of "true" changes nothing.
        for (const char* name : {"anti_flicker", "buffered"})
        {
            if (attributes.GetValue(name) != nullptr && !IsAttributeEqual(attributes, name, "true"))
                mode = DirectDrawing;
        }
        widget.SetDrawMode(mode);
        constexpr int HighRefreshPriority = 2;
        if (m_SkinUI->GetRefreshPriority() >= HighRefreshPriority)
            widget.SetDisplayAfterInvalidate(true);
    }
    m_ModelFactory->ExposeEnable(widget, attributes, nullptr);
    const char* opacity = Opacity.Text(attributes);
    // An empty opacity text counts as not given, so the widget keeps its current opacity.
    if (opacity != nullptr && *opacity != '\0')
        widget.SetOpacity(ReadOpacity(opacity, attributes));
    if constexpr (std::is_base_of_v<GUI::ILightWidget, TWidget>)
    {
        // For light widgets "buffered" hides "anti_flicker" when both are present: buffered
        // "false" with anti_flicker "true" leaves buffering unset.
        const char* buffered = attributes.GetValue("buffered") != nullptr ? "buffered" : "anti_flicker";
        if (IsAttributeEqual(attributes, buffered, "true"))
            widget.SetBuffered(true);
    }
    // The member pointers passed below belong to these base classes, so the object pointers are
    // given the same types whichever widget kind the template is built for.
    GUI::IWidgetBase& base = widget;
    GUI::IObject& object = widget;
    // The chain stops at the first failure, so the properties after it are not published. Opacity
    // is set above before it is published here.
    return Publish<CMouseOverParam>(*m_ModelFactory, attributes, "mouse_over", WidgetState(), &base,
                                    &GUI::IWidgetBase::IsMouseOver, &base.GetMouseOverEventProvider(), nullptr,
                                    nullptr) &&
           Publish<CFocusParam>(*m_ModelFactory, attributes, "focus", WidgetState(), &object,
                                &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr, nullptr,
                                &object.GetFocusEventProvider(), nullptr, nullptr) &&
           Publish<COpacityParam>(*m_ModelFactory, attributes, Opacity.name,
                                  Range(nullptr, 2, 0.0f, 1.0f, EPropertyTexts::Default), &object,
                                  &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr, nullptr,
                                  &object.GetOpacityEventProvider(), nullptr, nullptr);
}

bool CSkinUIElementsHandler::ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const CAttributes& attributes)
{
    return ApplyCommonWidgetAttributes(widget, attributes);
}

// An adapter comes through here as a native widget, so it gets a draw mode, while the light widget
// inside it does not pass through this method in PlaceLightWidget.
bool CSkinUIElementsHandler::ApplyWidgetAttributes(GUI::IWidget& widget, const CAttributes& attributes)
{
    return ApplyCommonWidgetAttributes(widget, attributes);
}

// Builds the cell, links it into the layout and publishes its visibility. Null only reports a
// failure: the cell has by then been pushed by AddLayoutCell and may belong to a parent, so
// callers must not take null to mean that no cell exists.
template <class TCell, class TWidget>
TCell* CSkinUIElementsHandler::CreateCell(TWidget& widget, const CAttributes& attributes,
                                          const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight,
                                          bool applyDefaultSize)
{
    const SCellMargins margins = ReadCellMargins(attributes);
    auto* cell =
        new TCell(widget, margins.horizontal, margins.vertical, margins.spacing, ReadLayoutType(attributes));
    cell->SetAutoWidth(autoWidth);
    cell->SetAutoHeight(autoHeight);
    // The default size is skipped only if both directions are automatic. With automatic width and
    // fixed height, both extents are still passed on, after the automatic flags were set.
    if (!(autoWidth && autoHeight) && applyDefaultSize)
        cell->SetFixedSize(BoundSize(defaultSize));
    // Linking must happen even if the attributes failed, because nested elements look for their
    // parent cell on the stack.
    const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
    const bool added = AddLayoutCell(*cell, attributes);
    bool ok = applied && added;
    // Publishing is skipped after an earlier failure, as the skin element is already reported as
    // failed.
    if (ok)
        ok =
            Publish<TCellVisibleParam<TCell>>(*m_ModelFactory, attributes, Visible.name, OnOff(nullptr, "Hide;Show"),
                                              cell, &GUI::CBaseWidgetLayoutCell::IsWidgetVisible,
                                              &TCell::SetWidgetVisible, nullptr, nullptr, nullptr, nullptr, nullptr);
    return ok ? cell : nullptr;
}

GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                                           const CAttributes& attributes,
                                                                           const Core::C2DSize& defaultSize,
                                                                           bool autoWidth, bool autoHeight,
                                                                           bool applyDefaultSize)
{
    return CreateCell<GUI::CLightWidgetLayoutCell>(widget, attributes, defaultSize, autoWidth, autoHeight,
                                                   applyDefaultSize);
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetCell(GUI::IWidget& widget, const CAttributes& attributes,
                                                                 const Core::C2DSize& defaultSize, bool autoWidth,
                                                                 bool autoHeight, bool applyDefaultSize)
{
    return CreateCell<GUI::CWidgetLayoutCell>(widget, attributes, defaultSize, autoWidth, autoHeight,
                                              applyDefaultSize);
}

// Common path for adapters and plain native widgets. They differ in the light widget passed along,
// which becomes the light parent of nested elements, or null if there is none.
bool CSkinUIElementsHandler::AddOpenedWidget(GUI::ICreatableWidget& widget, GUI::ILightWidget* light,
                                             const CAttributes& attributes, const Core::C2DSize& defaultSize,
                                             bool autoWidth, bool autoHeight, bool applyDefaultSize)
{
    // Taken before PushWidgetParents, since afterwards the current parents would be those of this
    // very widget.
    GUI::IWidgetBase* origin = GetCurrentParents().light;
    GUI::CWidgetLayoutCell* cell =
        CreateWidgetCell(widget, attributes, defaultSize, autoWidth, autoHeight, applyDefaultSize);
    if (cell != nullptr)
        cell->SetOriginObject(origin);
    // These two calls do not depend on the cell, so the widget is open for its children even when
    // null came back.
    RegisterOpenCommand(&widget);
    PushWidgetParents({&widget, light});
    return cell != nullptr;
}

bool CSkinUIElementsHandler::AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const CAttributes& attributes,
                                              const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight,
                                              bool applyDefaultSize)
{
    // Pushing the wrapped widget beside its adapter lets nested light widgets join it directly
    // instead of each needing an adapter.
    return AddOpenedWidget(adapter, &adapter.GetLightWidget(), attributes, defaultSize, autoWidth, autoHeight,
                           applyDefaultSize);
}

bool CSkinUIElementsHandler::AddNativeWidget(GUI::ICreatableWidget& widget, const CAttributes& attributes,
                                             const Core::C2DSize& defaultSize, bool autoWidth, bool autoHeight,
                                             bool applyDefaultSize)
{
    // With null as light parent, a light widget nested in this one takes the adapter branch of
    // PlaceLightWidget.
    const bool added =
        AddOpenedWidget(widget, nullptr, attributes, defaultSize, autoWidth, autoHeight, applyDefaultSize);
    // Registration does not wait for success: a widget whose cell failed is still made known to
    // the skin data.
    m_SkinUI->AddNativeWidget(&widget);
    return added;
}

bool CSkinUIElementsHandler::AddLayoutCell(Layout::IGroupLayoutCell& cell, const CAttributes& attributes)
{
    Layout::IGroupLayoutCell* parent = GetCurrentCell();
    // The first cell has no parent to give it layout options, so its alignment, position, relative
    // size and flex attributes are not applied here.
    if (parent == nullptr)
    {
        PushLayoutCell(&cell);
        return true;
    }
    // Null options mean that the parent refused the cell. Cells placed directly under the
    // inherited m_State.cell are registered as root cells as well, even when they were accepted.
    Layout::ILayoutOptions* options = parent->AddCell(&cell, Layout::CLayoutOptions(), true);
    const bool applied = ApplyLayoutOptions(options, attributes);
    // A parent that refused the cell (a table before its first row) leaves
    // it to the skin data, which destroys it with the skin.
    if (parent == m_State.cell || options == nullptr)
        m_SkinUI->AddRootCell(&cell);
    // Pushed whatever the result was, so that the element's children nest in this cell and not in
    // its parent.
    PushLayoutCell(&cell);
    return applied;
}

bool CSkinUIElementsHandler::ApplyLayoutOptions(Layout::ILayoutOptions* options, const CAttributes& attributes)
{
    // A refused cell has no options to fill, and this is not treated as an error: AddLayoutCell
    // goes on and returns true.
    if (options == nullptr)
        return true;
    // With -1 as fallback, a missing attribute or a word other than the two ends leaves the
    // alignment that the options already have.
    const int hAlign = ReadAlignment(attributes, "h_align", "left", "right", -1);
    if (hAlign >= 0)
        options->SetHAlign(static_cast<Core::Align::EHAlign>(hAlign));
    const int vAlign = ReadAlignment(attributes, "v_align", "top", "bottom", -1);
    if (vAlign >= 0)
        options->SetVAlign(static_cast<Core::Align::EVAlign>(vAlign));
    // Positions are set only if the attribute exists, because the reader's fallback of 0 would
    // otherwise overwrite the option's own value.
    if (attributes.GetValue("h_position") != nullptr)
        options->SetHPosition(GetIntAttribute(attributes, "h_position", 0));
    if (attributes.GetValue("v_position") != nullptr)
        options->SetVPosition(GetIntAttribute(attributes, "v_position", 0));
    // One variable can serve both directions, as it is used only after a read that succeeded. A
    // width of "50%" sets 0.5; a plain "50" is not relative and sets nothing here.
    float fraction = 0.0f;
    if (ReadRelativeSize(attributes, Width.name, fraction))
        options->SetRelativeWidth(fraction);
    if (ReadRelativeSize(attributes, Height.name, fraction))
        options->SetRelativeHeight(fraction);
    // Flex is set in every case, so without the attribute it is reset to 0.
    options->SetFlex(GetFloatAttribute(attributes, "flex", 0.0f));

    using Layout::ILayoutOptions;
    // The order of the words follows the enum numbers used above, with left or top as 0 and right
    // or bottom as 2. Reordering them would attach the wrong names.
    return Publish<CHAlignParam>(*m_ModelFactory, attributes, "h_align", Choice("H Align", "left;center;right"),
                                 options, &ILayoutOptions::GetHAlign, &ILayoutOptions::SetHAlign, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) &&
           Publish<CVAlignParam>(*m_ModelFactory, attributes, "v_align", Choice("V Align", "top;center;bottom"),
                                 options, &ILayoutOptions::GetVAlign, &ILayoutOptions::SetVAlign, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) &&
           Publish<CFlexParam>(
               *m_ModelFactory, attributes, "flex", Range("Flex", 2, 0.0f, 100.0f, EPropertyTexts::Number), options,
               &ILayoutOptions::GetFlex, &ILayoutOptions::SetFlex, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CSkinUIElementsHandler::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        const CAttributes& attributes)
{
    // If the general cell attributes fail, the layout type and spacing are not published either.
    if (!ApplyGroupCellAttributes(cell, attributes))
        return false;
    using Layout::CGroupLayoutCell;
    // The skin can move either end of the range alone: with min_spacing "0" and no max_spacing,
    // the property runs from 0 to 100.
    const auto spacing =
        Range("Spacing", 1, static_cast<float>(GetIntAttribute(attributes, "min_spacing", -100)),
              static_cast<float>(GetIntAttribute(attributes, "max_spacing", 100)), EPropertyTexts::Number);
    return Publish<CLayoutTypeParam>(*m_ModelFactory, attributes, LayoutType.name,
                                     Choice("Layout", "horizontal;vertical;stack"), &cell,
                                     &CGroupLayoutCell::GetOrientation, &CGroupLayoutCell::SetOrientation, nullptr,
                                     nullptr, nullptr, nullptr, nullptr) &&
           Publish<CSpacingParam>(*m_ModelFactory, attributes, "spacing", spacing, &cell,
                                  &CGroupLayoutCell::GetSpacing, &CGroupLayoutCell::SetSpacing, nullptr, nullptr,
                                  nullptr, nullptr, nullptr);
}

bool CSkinUIElementsHandler::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const CAttributes& attributes)
{
    // Content is centred by default: anything but the two end words gives 1, so "left" casts 0 and
    // "center" casts 1.
    cell.SetInternalAlignment(
        static_cast<Core::Align::EHAlign>(ReadAlignment(attributes, "internal_h_align", "left", "right", 1)),
        static_cast<Core::Align::EVAlign>(ReadAlignment(attributes, "internal_v_align", "top", "bottom", 1)));
    // Only the word "false" hides the cell; a missing or different value shows it.
    cell.SetVisible(!IsAttributeEqual(attributes, "display", "false"));

    using Layout::IGroupLayoutCell;
    // Builds the range for one margin from its label and the names of its two limits. Limits that
    // the skin leaves out fall back to -100 and 100.
    const auto margin = [&attributes](const char* name, const char* minName, const char* maxName) {
        return Range(name, 1, static_cast<float>(GetIntAttribute(attributes, minName, -100)),
                     static_cast<float>(GetIntAttribute(attributes, maxName, 100)), EPropertyTexts::Number);
    };
    // Properties are published in order until one fails. For "display" the cell is cast to its
    // base, because the visibility members passed with it belong to ILayoutCell.
    return Publish<CMarginParam>(*m_ModelFactory, attributes, HMargin.name,
                                 margin("H Margin", "min_h_margin", "max_h_margin"), &cell,
                                 &IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) &&
           Publish<CMarginParam>(*m_ModelFactory, attributes, VMargin.name,
                                 margin("V Margin", "min_v_margin", "max_v_margin"), &cell,
                                 &IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) &&
           Publish<CInternalHAlignParam>(*m_ModelFactory, attributes, "internal_h_align",
                                         Choice("Internal H-Align", "left;center;right"), &cell,
                                         &IGroupLayoutCell::GetInternalHAlign, &IGroupLayoutCell::SetInternalHAlign,
                                         nullptr, nullptr, nullptr, nullptr, nullptr) &&
           Publish<CInternalVAlignParam>(*m_ModelFactory, attributes, "internal_v_align",
                                         Choice("Internal V-Align", "top;center;bottom"), &cell,
                                         &IGroupLayoutCell::GetInternalVAlign, &IGroupLayoutCell::SetInternalVAlign,
                                         nullptr, nullptr, nullptr, nullptr, nullptr) &&
           Publish<CDisplayParam>(*m_ModelFactory, attributes, "display", OnOff("Display", "false;true"),
                                  static_cast<Layout::ILayoutCell*>(&cell), &Layout::ILayoutCell::IsVisible,
                                  &Layout::ILayoutCell::SetVisible, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The prefix lets one element configure several axes, each with its own set of attribute names. An
// empty prefix is used for a viewer with a single value.
bool CSkinUIElementsHandler::ApplyParamViewerAttributes(DataModel::Controls::IParamViewerConfig& config,
                                                        const CAttributes& attributes, const char* prefix)
{
    using DataModel::Controls::IParamViewerConfig;
    const auto name = [prefix](const char* word) { return PrefixedName(prefix, word); };
    const int steps =
        GetIntAttribute(attributes, PositionsCount.Prefixed(prefix).c_str(), PositionsCount.defaultValue);
    // A count of -1 means that no count is wanted, and the config keeps its own.
    if (steps != -1)
        config.SetStepsCount(steps);
    // The name is a temporary string that lives until the end of this call, so its c_str() must
    // not be stored for later use.
    config.SetResponseCurve(ParseResponseCurve(attributes, name("response_curve").c_str()));
    // The result is kept for the return rather than acted on, so a failure here does not hold back
    // the zoom, scroll and scale settings.
    const bool reversed = m_ModelFactory->ExposeReverse(config, attributes, prefix);
    config.SetZoom(GetFloatAttribute(attributes, name("zoom").c_str(), 1.0f));
    config.SetScroll(GetFloatAttribute(attributes, name("offset").c_str(), 0.0f));
    // The two switches have opposite defaults: steps are fixed unless the skin says "false", and
    // the scale is logarithmic only if it says "log".
    config.SetFixedSteps(!IsAttributeEqual(attributes, name("zoom_positions").c_str(), "false"));
    config.SetLogScale(IsAttributeEqual(attributes, name("scale").c_str(), "log"));

    // Each result goes into its own variable, so one failed property does not stop the next from
    // being published.
    const bool stepsPublished = Publish<CViewerStepsParam>(
        *m_ModelFactory, attributes, PositionsCount.Prefixed(prefix),
        Range(nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Default), &config, &IParamViewerConfig::GetStepsCount,
        &IParamViewerConfig::SetStepsCount, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Bounds the published zoom from above, with 1 as the lower end. It does not limit the
    // starting zoom, which was set earlier as read.
    const float maxZoom = GetFloatAttribute(attributes, name("max_zoom").c_str(), 10.0f);
    const bool zoomPublished = Publish<CViewerFloatParam>(
        *m_ModelFactory, attributes, name("zoom"), Range(nullptr, 2, 1.0f, maxZoom, EPropertyTexts::Default),
        &config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom, nullptr, nullptr,
        &config.GetZoomChangedEventProvider(), nullptr, nullptr);
    const bool offsetPublished = Publish<CViewerFloatParam>(
        *m_ModelFactory, attributes, name("offset"), Range(nullptr, 2, 0.0f, 1.0f, EPropertyTexts::Default), &config,
        &IParamViewerConfig::GetScroll, &IParamViewerConfig::SetScroll, nullptr, nullptr,
        &config.GetScrollChangedEventProvider(), nullptr, nullptr);
    return reversed && stepsPublished && zoomPublished && offsetPublished;
}

bool CSkinUIElementsHandler::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                        const CAttributes& attributes, const char* prefix)
{
    // The axis name is added to the element's own prefix, so both axes read separate attributes.
    // Both are configured before the results are combined, and a bad x axis does not leave y
    // unset.
    const bool x = ApplyParamViewerAttributes(viewer.GetXConfig(), attributes, PrefixedName(prefix, "x_").c_str());
    const bool y = ApplyParamViewerAttributes(viewer.GetYConfig(), attributes, PrefixedName(prefix, "y_").c_str());
    viewer.SetVertical(Orientation.Is(attributes, "vertical"));
    using DataModel::Controls::ICurveViewer;
    const bool published = Publish<CCurveOrientationParam>(
        *m_ModelFactory, attributes, Orientation.Prefixed(prefix), OnOff(nullptr, "horizontal;vertical"), &viewer,
        &ICurveViewer::IsVertical, &ICurveViewer::SetVertical, nullptr, nullptr, nullptr, nullptr, nullptr);
    return x && y && published;
}

bool CSkinUIElementsHandler::ApplySurfaceViewerAttributes(DataModel::Controls::ISurfaceViewer& viewer,
                                                          const CAttributes& attributes, const char* prefix)
{
    const bool x = ApplyParamViewerAttributes(viewer.GetXConfig(), attributes, PrefixedName(prefix, "x_").c_str());
    const bool y = ApplyParamViewerAttributes(viewer.GetYConfig(), attributes, PrefixedName(prefix, "y_").c_str());
    const bool z = ApplyParamViewerAttributes(viewer.GetZConfig(), attributes, PrefixedName(prefix, "z_").c_str());
    // All three axes have been configured by now, so the && here only merges their results.
    return x && y && z;
}

bool CSkinUIElementsHandler::ExposeParamViewerValue(DataModel::Controls::IParamViewer& viewer,
                                                    const CAttributes& attributes)
{
    const bool applied = ApplyParamViewerAttributes(viewer, attributes, "");
    Core::IConstCapture& capture = viewer.GetObjectCapture();
    // The value is published with a getter and no setter, so a viewer's position can be followed
    // but not set through this property. Compare ExposeParamControlValue, which passes both.
    const bool published = Publish<CViewerPositionParam>(
        *m_ModelFactory, attributes, "value", Range(nullptr, 2, 0.0f, 1.0f, EPropertyTexts::Default), &viewer,
        &DataModel::Controls::IParamViewer::GetPosition, &viewer.GetPositionChangedEventProvider(),
        &capture.GetCaptureEventProvider(), &capture.GetReleaseEventProvider());
    return applied && published;
}

bool CSkinUIElementsHandler::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                         const CAttributes& attributes, const char* prefix)
{
    const bool applied = ApplyParamViewerAttributes(control, attributes, prefix);
    // The ratio divides mouse moves: a skin's 0 or negative is a slip, and
    // the control keeps its own ratio rather than a clamped one.
    const int fineRatio = GetIntAttribute(attributes, PrefixedName(prefix, "fine_ratio").c_str(), 10);
    if (fineRatio >= 1)
        control.SetFineRatio(fineRatio);
    // Comes after the viewer attributes, so steps, curve and direction are in place when the value
    // is published.
    const bool published = ExposeParamControlValue(control, attributes, prefix);
    // The capture is registered even if publishing failed, since the control itself stays in use.
    m_SkinUI->AddCapture(&control.GetObjectCapture());
    return applied && published;
}

bool CSkinUIElementsHandler::ExposeParamControlValue(DataModel::Controls::CParamControl& control,
                                                     const CAttributes& attributes, const char* prefix)
{
    using DataModel::Controls::CParamControl;
    Core::IConstCapture& capture = control.GetObjectCapture();
    // Besides getter and setter, the property gets the calls that capture and release the control,
    // and the events that report both, so a change can be bracketed from either side.
    return Publish<CControlPositionParam>(*m_ModelFactory, attributes, PrefixedName(prefix, "value"),
                                          Range(nullptr, 1, 0.0f, 1.0f, EPropertyTexts::Default), &control,
                                          &DataModel::Controls::IParamViewer::GetPosition,
                                          &CParamControl::SetPosition, &CParamControl::CaptureState,
                                          &CParamControl::ReleaseState, &control.GetPositionChangedEventProvider(),
                                          &capture.GetCaptureEventProvider(), &capture.GetReleaseEventProvider());
}

bool CSkinUIElementsHandler::ExposePushedState(DataModel::GUIWidgets::CPushableWidgetState& state,
                                               const CAttributes& attributes)
{
    using DataModel::GUIWidgets::CPushableWidgetState;
    // Publishes getter, setter and change event, but no capture: a push has no begin and end calls
    // here.
    return Publish<CPushedParam, true>(*m_ModelFactory, attributes, "pushed", OnOff("Pushed", "up;down"), &state,
                                       &CPushableWidgetState::IsPushed, &CPushableWidgetState::SetPushed, nullptr,
                                       nullptr, &state.GetValueChangedEventProvider(), nullptr, nullptr);
}

bool CSkinUIElementsHandler::Apply3DObjectAttributes(Graphics::I3DObject& object, const CAttributes& attributes)
{
    // Unlike widget attributes, these are set whether or not the skin gives them, so the readers'
    // defaults replace what the object had. The position falls back to 0 on each axis.
    object.SetOpacity(Opacity.Read(attributes));
    object.SetVisible(Visible.IsOn(attributes));
    object.SetPosition(GetFloatAttribute(attributes, "x_position", 0.0f),
                       GetFloatAttribute(attributes, "y_position", 0.0f),
                       GetFloatAttribute(attributes, "z_position", 0.0f));
    using Graphics::I3DObject;
    const bool opacity = Publish<C3DOpacityParam>(
        *m_ModelFactory, attributes, Opacity.name, Range(nullptr, 2, 0.0f, 1.0f, EPropertyTexts::Default), &object,
        &I3DObject::GetOpacity, &I3DObject::SetOpacity, nullptr, nullptr, nullptr, nullptr, nullptr);
    const bool visible = Publish<C3DVisibleParam>(
        *m_ModelFactory, attributes, Visible.name, OnOff(nullptr, "false;true"), &object, &I3DObject::IsVisible,
        &I3DObject::SetVisible, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Both properties have been tried at this point, so a failed opacity does not keep visibility
    // from being published.
    return opacity && visible;
}

// Styles the box with the colour and font current at this point of the skin, then hands it to the
// native widget path, which gives it a cell and makes it the current parent.
bool CSkinUIElementsHandler::PlaceTextEditBox(GUI::Widgets::CTextEditBoxBase& box, const CAttributes& attributes)
{
    box.SetTextColor(GetCurrentTextColor());
    box.SetBackgroundColor(BackgroundColor.Read(attributes, box.GetBackgroundColor()));
    // The edit area takes the general background first, and background_edit_color then overrides
    // it. Each read falls back to the colour already set, so with neither attribute the box keeps
    // its own; swapping the two would let the general colour win.
    box.SetEditBackgroundColor(BackgroundColor.Read(attributes, box.GetEditBackgroundColor()));
    box.SetEditBackgroundColor(
        Containers::GetColorAttribute(attributes, "background_edit_color", box.GetEditBackgroundColor()));
    // The two flags default differently: edges show unless "false" is given, while changes are
    // sent during typing only on "true".
    box.SetShowEdges(!IsAttributeEqual(attributes, "show_edges", "false"));
    box.SetFont(GetCurrentFont());
    box.SetChangeOnType(IsAttributeEqual(attributes, "change_on_type", "true"));
    const bool applied = ApplyWidgetAttributes(box, attributes);
    // The fallback size is 100 by 20. Both automatic flags are false and the default size is
    // applied, so CreateCell passes this size, once bounded, to SetFixedSize.
    const Core::C2DSize size(ReadFixedSize(attributes, Width.name, 100), ReadFixedSize(attributes, Height.name, 20));
    const bool added = AddNativeWidget(box, attributes, size, false, false, true);
    return applied && added;
}

} // namespace Orvex::SkinEngine
