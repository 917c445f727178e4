#pragma once

namespace Orvex::DataModel::GUIWidgets {

/// A drawing coordinate held within ±2^22: coordinates far beyond any widget
/// (a curve value far outside its axis) would otherwise overflow a pixel
/// conversion or the surface's fixed-point range, where they wrap; held,
/// the surface still clips them away. Callers skip coordinates that are not
/// finite.
/// Thread: any. Real-time safe: yes.
inline float HoldCoordinate(float coordinate)
{
    constexpr float Far = 4194304.0f;
    return coordinate < -Far ? -Far : (coordinate > Far ? Far : coordinate);
}

/// The pixel of a drawing coordinate: int(c + 0.5), adding one half and
/// truncating toward zero, in single precision, of the held coordinate.
/// Thread: any. Real-time safe: yes.
inline int ToPixel(float coordinate)
{
    return static_cast<int>(HoldCoordinate(coordinate) + 0.5f);
}

} // namespace Orvex::DataModel::GUIWidgets
