#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/RGBColor.h"

#include <string>

namespace Orvex::SkinEngine {

// Typed readers of the attributes of skin elements: each attribute that
// several elements read is named once, with the value an absent or
// unreadable attribute gives, so every element reads it the same way and the
// element creators list it by the same name.
// Thread: the parsing thread. Real-time safe: no.

/// An attribute by its name.
struct SSkinAttribute
{
    const char* name;

    /// The value, or null when the element does not give the attribute.
    const char* Text(const Containers::IConstNamedAttributes& attributes) const;
    bool IsGiven(const Containers::IConstNamedAttributes& attributes) const;
    /// Whether the value is `keyword` (case-sensitive); false when absent.
    bool Is(const Containers::IConstNamedAttributes& attributes, const char* keyword) const;
    /// The name behind `prefix` (null for none), for the attributes that
    /// multi-axis elements read once per axis.
    std::string Prefixed(const char* prefix) const;
};

/// The identifiers that bind an element to a model object.
inline constexpr SSkinAttribute ParamId{"param_id"}, ParamInfoId{"param_info_id"}, StringId{"string_id"},
    CurveId{"curve_id"}, SurfaceId{"surface_id"};
/// The keywords that choose a direction, a layout or a drawing style.
inline constexpr SSkinAttribute Orientation{"orientation"}, LayoutType{"layout_type"}, GraphStyle{"graph_style"},
    PenStyle{"pen_style"};

/// On unless the value is "false": absent or anything else keeps it on.
struct SSwitchAttribute : SSkinAttribute
{
    bool IsOn(const Containers::IConstNamedAttributes& attributes) const;
};

inline constexpr SSwitchAttribute Visible{{"visible"}};
inline constexpr SSwitchAttribute AntiAlias{{"anti_alias"}};

/// A colour; absent or unreadable: the fallback the element gives (most
/// often the enclosing text colour).
struct SColorAttribute : SSkinAttribute
{
    Core::CRGBColor Read(const Containers::IConstNamedAttributes& attributes, Core::CRGBColor fallback) const;
};

inline constexpr SColorAttribute Color{{"color"}};
inline constexpr SColorAttribute BackgroundColor{{"background_color"}};

/// A colour with a fixed default.
struct SDefaultColorAttribute : SColorAttribute
{
    Core::CRGBColor defaultValue;

    Core::CRGBColor Read(const Containers::IConstNamedAttributes& attributes) const;
};

/// The two ends of a colour ramp: black at the low end, white at the high.
inline constexpr SDefaultColorAttribute LowColor{{{"low_color"}}, {0, 0, 0}};
inline constexpr SDefaultColorAttribute HighColor{{{"high_color"}}, {255, 255, 255}};

/// A whole number; absent or not starting with a number: the default.
struct SIntAttribute : SSkinAttribute
{
    int defaultValue;

    int Read(const Containers::IConstNamedAttributes& attributes) const;
    /// The same with the default that the element's own state gives.
    int Read(const Containers::IConstNamedAttributes& attributes, int fallback) const;
};

/// "width" and "height" as whole numbers in pixels: -1 (or absent) lets the
/// element size itself in that direction.
inline constexpr SIntAttribute Width{{"width"}, -1};
inline constexpr SIntAttribute Height{{"height"}, -1};
/// The pixels a mouse drag takes across a control's range; -1 (or absent)
/// leaves the control's own.
inline constexpr SIntAttribute PixelRange{{"pixel_range"}, -1};
/// The steps of a control, or the points a curve is drawn with; absent: -1
/// (continuous), or the element's own default.
inline constexpr SIntAttribute PositionsCount{{"positions_count"}, -1};
/// A margin in pixels on one side pair; absent: the element's own.
inline constexpr SIntAttribute HMargin{{"h_margin"}, 0};
inline constexpr SIntAttribute VMargin{{"v_margin"}, 0};

/// A number with a fraction; absent or not starting with a number: the
/// default.
struct SFloatAttribute : SSkinAttribute
{
    float defaultValue;

    float Read(const Containers::IConstNamedAttributes& attributes) const;
};

/// How opaque an element is, 0 to 1; absent: fully opaque.
inline constexpr SFloatAttribute Opacity{{"opacity"}, 1.0f};

/// The margins of a cell around its content and the spacing between the
/// cells inside it, in pixels.
struct SCellMargins
{
    int horizontal;
    int vertical;
    int spacing;
};

/// "h_margin" and "v_margin", each "margin" when absent, and "spacing"; 0
/// for what is given by none.
SCellMargins ReadCellMargins(const Containers::IConstNamedAttributes& attributes);

} // namespace Orvex::SkinEngine
