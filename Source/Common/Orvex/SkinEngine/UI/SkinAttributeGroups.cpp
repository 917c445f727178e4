// The groups of attributes that the steps shared by several elements read.
#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"

namespace Orvex::SkinEngine {

namespace {

// Appends the groups in the given order and keeps duplicates; CSkinElementCreator sorts and
// removes them later.
CSkinAttributeNames Joined(std::initializer_list<CSkinAttributeNames> groups)
{
    CSkinAttributeNames joined;
    for (const CSkinAttributeNames& group : groups)
        joined.insert(joined.end(), group.begin(), group.end());
    return joined;
}

} // namespace

CSkinAttributeNames StyleAttributes()
{
    return AttributeNames({"text_color", "font_face", "font_size", "font_height", "font_width", "font_weight",
                           "text_decoration", "font_style", "font_quality", "font_escapement"});
}

// The names of an element's place in its parent's layout; NativeWidgetAttributes takes them in,
// and through it LightWidgetAttributes.
CSkinAttributeNames CellAttributes()
{
    return AttributeNames({"id", Width.name, Height.name, "margin", HMargin.name, VMargin.name, "min_h_margin",
                           "max_h_margin", "min_v_margin", "max_v_margin", "h_align", "v_align", "h_position",
                           "v_position", "flex", "internal_h_align", "internal_v_align", "display"});
}

CSkinAttributeNames GroupSpacingAttributes()
{
    return AttributeNames({"spacing", "min_spacing", "max_spacing"});
}

// A name added here also reaches every light widget, because LightWidgetAttributes is built on
// this list.
CSkinAttributeNames NativeWidgetAttributes()
{
    return Joined({CellAttributes(), GroupSpacingAttributes(),
                   AttributeNames({LayoutType.name, "cursor", Visible.name, "auto_focus", "enabled", Opacity.name,
                                   "anti_flicker", "buffered", "offscreen_type"})});
}

// The native list plus two names that native widgets do not list, so giving those to a native
// element brings a warning unless its creator adds them.
CSkinAttributeNames LightWidgetAttributes()
{
    return Joined({NativeWidgetAttributes(), AttributeNames({"system_widget", "mouse_sensitive"})});
}

// Shared by elements that only show a value and, through ControlAxisAttributes, by those that
// change it.
CSkinAttributeNames ViewerAxisAttributes()
{
    return AttributeNames(
        {PositionsCount.name, "response_curve", "reverse", "zoom", "max_zoom", "offset", "zoom_positions", "scale"});
}

// Adds only "fine_ratio" to the viewer's names, so a name for controls alone belongs here and not
// in the viewer list.
CSkinAttributeNames ControlAxisAttributes()
{
    return Joined({ViewerAxisAttributes(), AttributeNames({"fine_ratio"})});
}

CSkinAttributeNames ValueFormatAttributes()
{
    return AttributeNames({"content", "significant_digits", "value_format", "value_suffix"});
}

CSkinAttributeNames TextFormatAttributes()
{
    return AttributeNames({"multiline", "word_break", "text_h_align", "text_v_align"});
}

CSkinAttributeNames Object3DAttributes()
{
    return AttributeNames({"id", Opacity.name, Visible.name, "x_position", "y_position", "z_position"});
}

// Makes four names for each state. Base "image" with state "_hover" gives "image_hover",
// "image_hover_mask", "image_hover_mouse" and "image_hover_mouse_mask"; the empty state gives
// "image" and its three companions.
CSkinAttributeNames StateImageAttributes(const char* base, std::initializer_list<const char*> states)
{
    CSkinAttributeNames names;
    for (const char* state : states)
        for (const char* companion : {"", "_mask", "_mouse", "_mouse_mask"})
            names.push_back(std::string(base) + state + companion);
    return names;
}

} // namespace Orvex::SkinEngine
