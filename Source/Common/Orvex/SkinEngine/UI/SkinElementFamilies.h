#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

namespace Orvex::SkinEngine {

class CSkinUIElementsHandler;

namespace UI {

// The work of the skin's widget elements, family by family, each element
// built through the shared steps of the element handler `handler`, whose
// open callback of the same name calls it.
// Thread: the GUI thread of the skin window, during a parse. Real-time safe:
// no. Ownership: what is built belongs to the skin data, the skin model or
// the cells it is inserted into.

/// The attributes of the element being opened.
using CAttributes = Containers::IConstNamedAttributes;

// The text, image, action and tooltip elements: TEXT, TEXT_FIELD,
// TEXT_EDIT_BOX, IMAGE, IMAGE_GROUP_BOX, IMAGE_ACTION_BUTTON,
// INVISIBLE_ACTION_BUTTON, TOOLTIP and PARAM_TOOLTIP, built through the
// steps of `handler`. TEXT and TOOLTIP show "value" / "text" unless a
// "string_id" binds them to a string of the model; the editable texts and
// the action buttons bind their identifier when present and keep the
// placeholder otherwise. The tooltips are not laid out: they attach to the
// enclosing widget and belong to the skin data. The AND of the steps'
// results.
bool OpenText(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenTextField(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenTextEditBox(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImage(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageGroupBox(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageActionButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenInvisibleActionButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenTooltip(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenParamTooltip(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The parameter-control elements: the image and invisible knobs, buttons,
// toggle switches and menu buttons, IMAGE_PARAM_METER, PARAM_TEXT,
// PARAM_TEXT_CONTROL and PARAM_TEXT_EDIT_BOX. Each builds its widget on the
// skin model's placeholder parameter, queues its binding to "param_id",
// reads its settings and images and places it through the steps of
// `handler`. False when a settings, exposure or placement step failed (the
// widget stays). Counts and pixel ranges below 1 from a skin are not
// applied, except "images_count", which gives 1.
bool OpenImageParamKnob(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageParamButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageParamToggleSwitch(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageParamMenuButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenInvisibleParamButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenInvisibleParamToggleSwitch(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenInvisibleParamMenuButton(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageParamMeter(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenParamText(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenParamTextControl(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenParamTextEditBox(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The linear elements: IMAGE_PARAM_LINEAR_METER and IMAGE_PARAM_SLIDER.
// Each builds its widget on the skin model's placeholder parameter, queues
// its binding to "param_id", reads its track and thumb images and settings
// and places it through the steps of `handler`. False when a settings,
// exposure or placement step failed (the widget stays). Counts and pixel
// ranges below 1 from a skin are not applied.
bool OpenImageParamLinearMeter(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenImageParamSlider(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The multi-axis pad elements: XY_PARAM_PAD, XY_ZOOM_SELECT_PAD,
// XYZ_IMAGE_PARAM_JOYSTICK and XYZ_PARAM_SCRATCH_PAD. Each builds its widget
// on the skin model's placeholder parameters, binds only the axes named,
// reads the settings of every axis and places it through the steps of
// `handler`. All but the zoom selector warn (level 1) when they name no
// parameter at all. The AND of the steps' results; the widget stays either
// way.
bool OpenXYParamPad(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenXYZoomSelectPad(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenXYZImageParamJoystick(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenXYZParamScratchPad(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The data-viewer elements: CURVE_GRAPH, XY_CURVES_GRAPH, CURVE_GRID, GRID,
// CURVE_XSCALE, CURVE_YSCALE, RULER, COLOR_SCALE and SURFACE_COLORMAP_2DPLOT.
// Each builds its widget on the skin model's placeholders, binds what its
// identifier attributes name, applies its drawing attributes, publishes its
// properties under "id" and places it through the steps of `handler`. A
// viewer without its identifier attribute stays on its placeholder; GRID
// warns (level 1) when it names no parameter description at all. The AND of
// the steps' results; the widget stays either way.
bool OpenCurveGraph(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenXYCurvesGraph(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenCurveGrid(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenGrid(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenCurveXscale(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenCurveYscale(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenRuler(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenColorScale(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenSurfaceColormap2DPlot(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The 3-D elements: VIEW_3D opens a 3-D view whose scene takes the 3-D
// objects (COLOR_SURFACE_3D, XY_CURVES_3D, GRID_3D) written inside it; a
// 3-D object inside another becomes its child. A view inside a view and a
// 3-D object outside a view log an error and fail, creating nothing.
bool OpenView3D(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenColorSurface3D(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenXYCurves3D(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenGrid3D(CSkinUIElementsHandler& handler, const CAttributes& attributes);

// The layout-cell elements: each pushes the element's style, and its cell as
// the open cell of the elements inside: a group cell side by side (ROW),
// stacked (COLUMN), overlaid (LAYER_STACK) or as "layout_type" says (CELL),
// or a table (TABLE, also the open table). TABLE_ROW adds a row to the open
// table, which takes the cells that follow; outside a table it logs an error
// and returns false. Sizes in pixels: "width" and "height" give a fixed size
// (negative: 0, at most 16384), -1 or none an automatic one. False when a
// property registration failed; the cell stays.
bool OpenRow(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenColumn(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenLayerStack(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenCell(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenTable(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenTableRow(CSkinUIElementsHandler& handler, const CAttributes& attributes);
/// The body of ROW, COLUMN, LAYER_STACK and CELL (orientation as
/// `Layout::ELayoutType`).
bool OpenLayoutCell(CSkinUIElementsHandler& handler, const CAttributes& attributes, int orientation);

// The skin collections: the body of COLLECTION and FOREACH is recorded, not
// handled. The open runs the model factory's open step, which builds the
// collection; the close hands it a factory that replays the body once per
// item, each item with skin data of its own that continues the layout where
// the element stands, and true. Without a pending collection (its open
// failed) the recording is dropped.
bool OpenCollection(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool OpenForeach(CSkinUIElementsHandler& handler, const CAttributes& attributes);
bool CloseCollection(CSkinUIElementsHandler& handler);
bool CloseForEach(CSkinUIElementsHandler& handler);

} // namespace UI
} // namespace Orvex::SkinEngine
