#pragma once

// The factory skin's third mid band as a person finds it: the state's
// parameters of its knobs, the values "Flat" gives them, and where the skin
// puts the knobs, in pixels of the editor window (top-left origin).

#include <string>

namespace ZQHostTests::ThirdMidBand {

struct SPlace
{
    int x;
    int y;
};

constexpr int FreqParam = 24;
constexpr int WidthParam = 25;
constexpr int GainParam = 26;
constexpr double FlatFreq = 800.0;
constexpr double FlatWidth = 1.0;
constexpr double FlatGain = 0.0;
constexpr SPlace FreqKnob{439, 365};
constexpr SPlace WidthKnob{463, 418};
constexpr SPlace GainKnob{487, 365};
/// A place of the editor's background beside the band, away from every
/// control.
constexpr SPlace Background{80, 285};

/// The place as a script step writes it: "X Y".
inline std::string InScript(SPlace place)
{
    return std::to_string(place.x) + " " + std::to_string(place.y);
}

} // namespace ZQHostTests::ThirdMidBand
