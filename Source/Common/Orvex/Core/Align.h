#pragma once

namespace Orvex::Core::Align {

/// Where something sits across a width. Stored and published as a 32-bit int;
/// a value outside the three means "no rule" and whoever places by it puts the
/// coordinate at 0.
enum EHAlign : int
{
    Left = 0,
    HCenter = 1,
    Right = 2
};

/// Where something sits across a height, with the same rule for other values.
enum EVAlign : int
{
    Top = 0,
    VCenter = 1,
    Bottom = 2
};

} // namespace Orvex::Core::Align
