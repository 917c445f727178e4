// The element handler's open and close callbacks of the families whose work
// lives in SkinElementFamilies.h: each hands its element to its family.
#include "Orvex/SkinEngine/UI/SkinElementFamilies.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

namespace Orvex::SkinEngine {

// The callbacks here keep the `UI::` qualifier for a reason: inside the member, a plain OpenText
// would find the member itself, which takes one argument, and the call with two would not compile.
bool CSkinUIElementsHandler::OpenText(const CAttributes& attributes)
{
    return UI::OpenText(*this, attributes);
}

// The family's result is returned as it is, so a false reaches the caller unchanged; nothing is
// logged or undone at this level.
bool CSkinUIElementsHandler::OpenTextField(const CAttributes& attributes)
{
    return UI::OpenTextField(*this, attributes);
}

// Code outside the class reaches just the public members of the handler unless it is made a
// friend, so any handler state a family needs has to be exposed that way.
bool CSkinUIElementsHandler::OpenTextEditBox(const CAttributes& attributes)
{
    return UI::OpenTextEditBox(*this, attributes);
}

// The attributes go on unread and unchecked. Defaults and range limits for them therefore belong
// in the family function, not in this callback.
bool CSkinUIElementsHandler::OpenImage(const CAttributes& attributes)
{
    return UI::OpenImage(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const CAttributes& attributes)
{
    return UI::OpenImageGroupBox(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageActionButton(const CAttributes& attributes)
{
    return UI::OpenImageActionButton(*this, attributes);
}

// The image and invisible variants of the action button accept the same arguments. A call to the
// wrong one would compile, so the target name has to be checked by eye.
bool CSkinUIElementsHandler::OpenInvisibleActionButton(const CAttributes& attributes)
{
    return UI::OpenInvisibleActionButton(*this, attributes);
}

bool CSkinUIElementsHandler::OpenTooltip(const CAttributes& attributes)
{
    return UI::OpenTooltip(*this, attributes);
}

bool CSkinUIElementsHandler::OpenParamTooltip(const CAttributes& attributes)
{
    return UI::OpenParamTooltip(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamKnob(const CAttributes& attributes)
{
    return UI::OpenImageParamKnob(*this, attributes);
}

// The image and invisible forms of the parameter button, toggle switch and menu button are
// separate entries with separate targets; a change to one form does not reach its counterpart
// through this layer.
bool CSkinUIElementsHandler::OpenImageParamButton(const CAttributes& attributes)
{
    return UI::OpenImageParamButton(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamToggleSwitch(const CAttributes& attributes)
{
    return UI::OpenImageParamToggleSwitch(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamMenuButton(const CAttributes& attributes)
{
    return UI::OpenImageParamMenuButton(*this, attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleParamButton(const CAttributes& attributes)
{
    return UI::OpenInvisibleParamButton(*this, attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch(const CAttributes& attributes)
{
    return UI::OpenInvisibleParamToggleSwitch(*this, attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleParamMenuButton(const CAttributes& attributes)
{
    return UI::OpenInvisibleParamMenuButton(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamMeter(const CAttributes& attributes)
{
    return UI::OpenImageParamMeter(*this, attributes);
}

// The parameter text callbacks have their own targets and do not pass through OpenText,
// OpenTextField or OpenTextEditBox above.
bool CSkinUIElementsHandler::OpenParamText(const CAttributes& attributes)
{
    return UI::OpenParamText(*this, attributes);
}

bool CSkinUIElementsHandler::OpenParamTextControl(const CAttributes& attributes)
{
    return UI::OpenParamTextControl(*this, attributes);
}

bool CSkinUIElementsHandler::OpenParamTextEditBox(const CAttributes& attributes)
{
    return UI::OpenParamTextEditBox(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamLinearMeter(const CAttributes& attributes)
{
    return UI::OpenImageParamLinearMeter(*this, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamSlider(const CAttributes& attributes)
{
    return UI::OpenImageParamSlider(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYParamPad(const CAttributes& attributes)
{
    return UI::OpenXYParamPad(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYZoomSelectPad(const CAttributes& attributes)
{
    return UI::OpenXYZoomSelectPad(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYZImageParamJoystick(const CAttributes& attributes)
{
    return UI::OpenXYZImageParamJoystick(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYZParamScratchPad(const CAttributes& attributes)
{
    return UI::OpenXYZParamScratchPad(*this, attributes);
}

bool CSkinUIElementsHandler::OpenCurveGraph(const CAttributes& attributes)
{
    return UI::OpenCurveGraph(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYCurvesGraph(const CAttributes& attributes)
{
    return UI::OpenXYCurvesGraph(*this, attributes);
}

bool CSkinUIElementsHandler::OpenCurveGrid(const CAttributes& attributes)
{
    return UI::OpenCurveGrid(*this, attributes);
}

bool CSkinUIElementsHandler::OpenGrid(const CAttributes& attributes)
{
    return UI::OpenGrid(*this, attributes);
}

// This and OpenCurveYscale differ by one letter and take the same arguments, so swapped targets
// would go unnoticed by the compiler.
bool CSkinUIElementsHandler::OpenCurveXscale(const CAttributes& attributes)
{
    return UI::OpenCurveXscale(*this, attributes);
}

bool CSkinUIElementsHandler::OpenCurveYscale(const CAttributes& attributes)
{
    return UI::OpenCurveYscale(*this, attributes);
}

bool CSkinUIElementsHandler::OpenRuler(const CAttributes& attributes)
{
    return UI::OpenRuler(*this, attributes);
}

bool CSkinUIElementsHandler::OpenColorScale(const CAttributes& attributes)
{
    return UI::OpenColorScale(*this, attributes);
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const CAttributes& attributes)
{
    return UI::OpenSurfaceColormap2DPlot(*this, attributes);
}

bool CSkinUIElementsHandler::OpenView3D(const CAttributes& attributes)
{
    return UI::OpenView3D(*this, attributes);
}

bool CSkinUIElementsHandler::OpenColorSurface3D(const CAttributes& attributes)
{
    return UI::OpenColorSurface3D(*this, attributes);
}

bool CSkinUIElementsHandler::OpenXYCurves3D(const CAttributes& attributes)
{
    return UI::OpenXYCurves3D(*this, attributes);
}

bool CSkinUIElementsHandler::OpenGrid3D(const CAttributes& attributes)
{
    return UI::OpenGrid3D(*this, attributes);
}

bool CSkinUIElementsHandler::OpenRow(const CAttributes& attributes)
{
    return UI::OpenRow(*this, attributes);
}

bool CSkinUIElementsHandler::OpenColumn(const CAttributes& attributes)
{
    return UI::OpenColumn(*this, attributes);
}

bool CSkinUIElementsHandler::OpenLayerStack(const CAttributes& attributes)
{
    return UI::OpenLayerStack(*this, attributes);
}

bool CSkinUIElementsHandler::OpenCell(const CAttributes& attributes)
{
    return UI::OpenCell(*this, attributes);
}

bool CSkinUIElementsHandler::OpenTable(const CAttributes& attributes)
{
    return UI::OpenTable(*this, attributes);
}

bool CSkinUIElementsHandler::OpenTableRow(const CAttributes& attributes)
{
    return UI::OpenTableRow(*this, attributes);
}

// Unlike the other opening callbacks, this one needs an orientation from its caller. Its member
// pointer therefore has a different type and cannot stand where a callback taking just the
// attributes is expected. The value is forwarded without a range check.
bool CSkinUIElementsHandler::OpenLayoutCell(const CAttributes& attributes, int orientation)
{
    return UI::OpenLayoutCell(*this, attributes, orientation);
}

bool CSkinUIElementsHandler::OpenCollection(const CAttributes& attributes)
{
    return UI::OpenCollection(*this, attributes);
}

bool CSkinUIElementsHandler::OpenForeach(const CAttributes& attributes)
{
    return UI::OpenForeach(*this, attributes);
}

bool CSkinUIElementsHandler::CloseCollection()
{
    return UI::CloseCollection(*this);
}

bool CSkinUIElementsHandler::CloseForEach()
{
    return UI::CloseForEach(*this);
}

} // namespace Orvex::SkinEngine
