#pragma once

#include "Orvex/Core/Align.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/GUI/Core/Object.h"
#include "Orvex/GUI/Core/WidgetBase.h"
#include "Orvex/GUI/LayoutCells/LightWidgetLayoutCell.h"
#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Orvex/Graphics/3D/3DObject.h"
#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/LayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"
#include "Orvex/SkinWidgets/CurveGraphics.h"
#include "Orvex/SkinWidgets/GUISurfaceColorMapDrawer.h"
#include "Orvex/SkinWidgets/GridGraphics.h"
#include "Orvex/SkinWidgets/ParamScratchPad.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"
#include "Orvex/SkinWidgets/XYCurvesGraphics.h"

namespace Orvex::SkinEngine {

// The properties of the objects a skin's elements build (widgets, their layout
// cells and options, viewers, parameter controls, 3-D objects) that the skin
// publishes as parameters under the element's identifier: each is a value
// wrapper over the object's getter and setter. The comment of each names the
// object's provider its creator gives as the value-changed source, if any.
// Thread, real-time safety and ownership: those of the value wrappers.

template <class TObject, class T, class TGetterClass = TObject>
using TConstWidgetParam = DataModel::TConstCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                               DataModel::Objects::CParamInfo, T, TGetterClass>;
template <class TObject, class T, class TGetterClass = TObject>
using TWidgetParam = DataModel::TCaptureValueWrapper<TObject, DataModel::Objects::IConstParamInfo,
                                                     DataModel::Objects::CParamInfo, T, T, TGetterClass>;

/// Whether the mouse is over a widget, read-only; source: the mouse-over
/// provider.
using CMouseOverParam = TConstWidgetParam<GUI::IWidgetBase, bool>;
/// A widget's focus; source: the focus provider.
using CFocusParam = TWidgetParam<GUI::IObject, bool>;
/// A widget's opacity, 0 to 1; source: the opacity provider.
using COpacityParam = TWidgetParam<GUI::IObject, float>;

/// Whether the widget of a layout cell (`CWidgetLayoutCell` or
/// `CLightWidgetLayoutCell`) is shown; no source.
template <class TCell>
using TCellVisibleParam = TWidgetParam<TCell, bool, GUI::CBaseWidgetLayoutCell>;

/// The settings of a group cell; no source.
using CLayoutTypeParam = TWidgetParam<Layout::CGroupLayoutCell, Layout::ELayoutType>;
using CSpacingParam = TWidgetParam<Layout::CGroupLayoutCell, int>;
using CMarginParam = TWidgetParam<Layout::IGroupLayoutCell, int>;
using CInternalHAlignParam = TWidgetParam<Layout::IGroupLayoutCell, Core::Align::EHAlign>;
using CInternalVAlignParam = TWidgetParam<Layout::IGroupLayoutCell, Core::Align::EVAlign>;
/// Whether a cell takes part in its group's layout; no source.
using CDisplayParam = TWidgetParam<Layout::ILayoutCell, bool>;

/// The options of a cell in its group; no source.
using CHAlignParam = TWidgetParam<Layout::ILayoutOptions, Core::Align::EHAlign>;
using CVAlignParam = TWidgetParam<Layout::ILayoutOptions, Core::Align::EVAlign>;
using CFlexParam = TWidgetParam<Layout::ILayoutOptions, float>;

/// Whether a pushable widget is pushed; source: the state's value-changed
/// provider.
using CPushedParam = TWidgetParam<DataModel::GUIWidgets::CPushableWidgetState, bool>;

/// The zoom and the scroll offset of a viewer's axis; source: the zoom or
/// scroll provider.
using CViewerFloatParam = TWidgetParam<DataModel::Controls::IParamViewerConfig, float>;
/// The number of positions of a viewer's axis; no source.
using CViewerStepsParam = TWidgetParam<DataModel::Controls::IParamViewerConfig, int>;
/// Whether a curve viewer draws its curve vertically; no source.
using CCurveOrientationParam = TWidgetParam<DataModel::Controls::ICurveViewer, bool>;
/// The position of a meter's viewer, read-only; sources: the position
/// provider and the capture and release providers of the viewed object.
using CViewerPositionParam = TConstWidgetParam<DataModel::Controls::IParamViewer, float>;
/// The position of a parameter control, through its setter and its capture
/// state; sources: those of the viewer position.
using CControlPositionParam =
    TWidgetParam<DataModel::Controls::CParamControl, float, DataModel::Controls::IParamViewer>;

/// How many pixels a viewer's drawing reaches beyond the widget along one
/// axis, read-only; source: the graphics' extra-pixels provider.
template <class TGraphics>
using TExtraPixelsParam = TConstWidgetParam<TGraphics, float>;
/// Whether a curve graph or an x/y curves graph draws anti-aliased; no
/// source.
template <class TGraphics>
using TAntiAliasParam = TWidgetParam<TGraphics, bool>;
/// The sample count of an x/y curves graph; no source.
using CXYCurvesIntParam = TWidgetParam<DataModel::GUIWidgets::CXYCurvesGraphics, int>;
/// The style (dots or curve) of an x/y curves graph, held to the published
/// enumerators; no source.
using CXYCurvesStyleParam =
    TWidgetParam<DataModel::GUIWidgets::CXYCurvesGraphics, DataModel::GUIWidgets::CXYCurvesGraphics::EGraphStyle>;
/// The mouse travel of one scratch pad axis, in pixels; no source.
using CPixelRangeParam = TWidgetParam<DataModel::GUIWidgets::CParamScratchPad, int>;

/// The visibility and the opacity of a 3-D object; no source.
using C3DVisibleParam = TWidgetParam<Graphics::I3DObject, bool>;
using C3DOpacityParam = TWidgetParam<Graphics::I3DObject, float>;

} // namespace Orvex::SkinEngine
