#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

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
};

/// A whole number; absent or not starting with a number: the default.
struct SIntAttribute : SSkinAttribute
{
    int defaultValue;

    int Read(const Containers::IConstNamedAttributes& attributes) const;
};

/// "width" and "height" as whole numbers in pixels: -1 (or absent) lets the
/// element size itself in that direction.
inline constexpr SIntAttribute Width{{"width"}, -1};
inline constexpr SIntAttribute Height{{"height"}, -1};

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
