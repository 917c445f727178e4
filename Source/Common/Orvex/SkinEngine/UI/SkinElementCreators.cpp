// The creators of every widget element, family by family.
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"
#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

namespace Orvex::SkinEngine {

const std::vector<CSkinElementCreator>& GetSkinElementCreators()
{
    using H = CSkinUIElementsHandler;
    static const std::vector<CSkinElementCreator> creators = {
        // Layout cells.
        CSkinElementCreator::Widget("ROW", &H::OpenRow,
                                    {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
        CSkinElementCreator::Widget("COLUMN", &H::OpenColumn,
                                    {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
        CSkinElementCreator::Widget(
            "CELL", &H::OpenCell,
            {StyleAttributes(), CellAttributes(), GroupSpacingAttributes(), AttributeNames({LayoutType.name})}),
        CSkinElementCreator::Widget("LAYER_STACK", &H::OpenLayerStack,
                                    {StyleAttributes(), CellAttributes(), GroupSpacingAttributes()}),
        CSkinElementCreator::Widget(
            "TABLE", &H::OpenTable,
            {StyleAttributes(), CellAttributes(), AttributeNames({"h_spacing", "spacing", "v_spacing"})}),
        CSkinElementCreator::Widget("TABLE_ROW", &H::OpenTableRow,
                                    {StyleAttributes(), AttributeNames({Height.name})}),
        // Texts, images, action buttons, tooltips and loaded fonts.
        CSkinElementCreator::Unclosed("LOAD_FONT", &H::OpenLoadFont, {AttributeNames({"file"})}),
        CSkinElementCreator::LightWidget("TEXT", &H::OpenText,
                                         {TextFormatAttributes(), AttributeNames({StringId.name, "value"})}),
        CSkinElementCreator::LightWidget("TEXT_FIELD", &H::OpenTextField,
                                         {TextFormatAttributes(), AttributeNames({StringId.name})}),
        CSkinElementCreator::NativeWidget("TEXT_EDIT_BOX", &H::OpenTextEditBox,
                                          {AttributeNames({BackgroundColor.name, "background_edit_color",
                                                           "change_on_type", "show_edges", StringId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE", &H::OpenImage, {StateImageAttributes("image", {""}), AttributeNames({"repeat", "stretch"})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_GROUP_BOX", &H::OpenImageGroupBox,
            {StateImageAttributes("image", {"", "_bottom", "_bottom_left", "_bottom_right", "_center", "_left",
                                            "_right", "_top", "_top_left", "_top_right"})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_ACTION_BUTTON", &H::OpenImageActionButton,
            {StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({"action", "action_id"})}),
        CSkinElementCreator::LightWidget("INVISIBLE_ACTION_BUTTON", &H::OpenInvisibleActionButton,
                                         {AttributeNames({"action", "action_id"})}),
        CSkinElementCreator::Unclosed(
            "TOOLTIP", &H::OpenTooltip,
            {StyleAttributes(), AttributeNames({BackgroundColor.name, "delay_ms", "show_on_click", "show_time_ms",
                                                StringId.name, "text", "tip_style"})}),
        CSkinElementCreator::Unclosed("PARAM_TOOLTIP", &H::OpenParamTooltip,
                                      {StyleAttributes(), ValueFormatAttributes(),
                                       AttributeNames({BackgroundColor.name, "delay_ms", ParamId.name,
                                                       "show_on_click", "show_time_ms", "tip_style"})}),
        // The 3-D view and the 3-D objects written in it.
        CSkinElementCreator::NativeWidget(
            "VIEW_3D", &H::OpenView3D,
            {AttributeNames({"persistent_viewpoint", "transform.rx", "transform.ry", "transform.rz", "transform.tx",
                             "transform.ty", "transform.tz", "x_ratio", "y_ratio", "z_ratio"})}),
        CSkinElementCreator::Widget("COLOR_SURFACE_3D", &H::OpenColorSurface3D,
                                    {Object3DAttributes(), PrefixedNames({"x_", "y_", "z_"}, ViewerAxisAttributes()),
                                     AttributeNames({"draw_style", HighColor.name, LowColor.name, SurfaceId.name})}),
        CSkinElementCreator::Widget(
            "XY_CURVES_3D", &H::OpenXYCurves3D,
            {Object3DAttributes(),
             PrefixedNames({"x_curve.x_", "x_curve.y_", "y_curve.x_", "y_curve.y_"}, ViewerAxisAttributes()),
             AttributeNames({Color.name, Orientation.name, PositionsCount.name, "x_curve_id", "y_curve_id"})}),
        CSkinElementCreator::Widget("GRID_3D", &H::OpenGrid3D,
                                    {Object3DAttributes(), PrefixedNames({"x_", "y_", "z_"}, ViewerAxisAttributes()),
                                     AttributeNames({"x_param_info_id", "y_param_info_id", "z_param_info_id"})}),
        // Data viewers.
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
             AttributeNames({AntiAlias.name, HighColor.name, LowColor.name, "sample_rate", SurfaceId.name})}),
        // Multi-axis pads.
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
                                                          "y_pixel_range", "z_param_id", "z_pixel_range"})}),
        // Parameter controls, linear ones included.
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_KNOB", &H::OpenImageParamKnob,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames(
                 {"image_orientation", "images_count", Orientation.name, ParamId.name, PixelRange.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_BUTTON", &H::OpenImageParamButton,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({"image_orientation", "images_count", "loop", ParamId.name})}),
        CSkinElementCreator::LightWidget("IMAGE_PARAM_TOGGLE_SWITCH", &H::OpenImageParamToggleSwitch,
                                         {ControlAxisAttributes(),
                                          StateImageAttributes("image",
                                                               {"", "_disabled", "_focus", "_hover", "_pushed"}),
                                          AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_MENU_BUTTON", &H::OpenImageParamMenuButton,
            {ControlAxisAttributes(), ValueFormatAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_pushed"}),
             AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget("INVISIBLE_PARAM_BUTTON", &H::OpenInvisibleParamButton,
                                         {ControlAxisAttributes(), AttributeNames({"loop", ParamId.name})}),
        CSkinElementCreator::LightWidget("INVISIBLE_PARAM_TOGGLE_SWITCH", &H::OpenInvisibleParamToggleSwitch,
                                         {ControlAxisAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "INVISIBLE_PARAM_MENU_BUTTON", &H::OpenInvisibleParamMenuButton,
            {ControlAxisAttributes(), ValueFormatAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget("IMAGE_PARAM_METER", &H::OpenImageParamMeter,
                                         {ViewerAxisAttributes(), StateImageAttributes("image", {"", "_disabled"}),
                                          AttributeNames({"image_orientation", "images_count", ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "PARAM_TEXT", &H::OpenParamText,
            {ValueFormatAttributes(), TextFormatAttributes(), AttributeNames({ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "PARAM_TEXT_CONTROL", &H::OpenParamTextControl,
            {ControlAxisAttributes(), ValueFormatAttributes(), TextFormatAttributes(),
             AttributeNames({Orientation.name, ParamId.name, PixelRange.name, "text_color_disabled",
                             "text_color_focus", "text_color_hover", "text_color_pushed"})}),
        CSkinElementCreator::NativeWidget(
            "PARAM_TEXT_EDIT_BOX", &H::OpenParamTextEditBox,
            {ValueFormatAttributes(), AttributeNames({BackgroundColor.name, "background_edit_color",
                                                      "change_on_type", ParamId.name, "show_edges"})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_LINEAR_METER", &H::OpenImageParamLinearMeter,
            {ViewerAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_selected", "_selected_disabled"}),
             StateImageAttributes("thumb_image", {"", "_disabled"}),
             AttributeNames({"margin_after", "margin_before", Orientation.name, ParamId.name})}),
        CSkinElementCreator::LightWidget(
            "IMAGE_PARAM_SLIDER", &H::OpenImageParamSlider,
            {ControlAxisAttributes(),
             StateImageAttributes("image", {"", "_disabled", "_focus", "_hover", "_selected", "_selected_disabled",
                                            "_selected_focus", "_selected_hover"}),
             StateImageAttributes("thumb_image", {"", "_disabled", "_focus", "_hover"}),
             AttributeNames({"h_center", "margin_after", "margin_before", Orientation.name, ParamId.name,
                             PixelRange.name, "thumb_h_center", "thumb_v_center", "v_center"})}),
        // Collections: their bodies are recorded and replayed once per item.
        CSkinElementCreator::Recording(
            "COLLECTION", &H::OpenCollection, &H::CloseCollection,
            {AttributeNames({"count", "exposed", "id", "item_name", "max_count", "min_count", "persistent"})}),
        CSkinElementCreator::Recording("FOREACH", &H::OpenForeach, &H::CloseForEach,
                                       {AttributeNames({"collection_id", "id", "item_name"})}),
    };
    return creators;
}

} // namespace Orvex::SkinEngine
