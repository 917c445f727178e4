/*
 * Converts between control-change bytes and parameter values with the range, curve, channel and
 * number of one record. Input scales the byte to 0 to 1, bends it through the curve and spreads it
 * over the range; output normalizes by the range first and then applies the same forward curve. No
 * state is kept, so each call reads the record afresh.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMapping.h"

#include "Orvex/DataModel/ResponseCurveFunctions.h"

#include <algorithm>
#include <cmath>

namespace Orvex::Audio::Plugin {

namespace {

/// 1 / 127 in float precision, as the controller span has always been scaled.
constexpr float ControllerStep = 0.007874016f;
constexpr int ControllerMax = 127;

/// The first function of the record's response curve at `x`.
float ApplyCurve(const IMIDICCSetting& setting, float x)
{
    const Math::IFunction* forward = nullptr;
    const Math::IFunction* inverse = nullptr;
    DataModel::GetResponseCurveFunctions(setting.GetCurve(), forward, inverse);
    return forward->Evaluate(x);
}

} // namespace

bool MatchesMIDIInput(const IMIDICCSetting& setting, int channel, int number)
{
    const int settingChannel = setting.GetChannel();
    return setting.IsEnabled() && (settingChannel == 0 || settingChannel == channel) &&
           setting.GetNumber() == number;
}

float GetMIDIInputValue(const IMIDICCSetting& setting, int value)
{
    const float min = setting.GetMin();
    const float max = setting.GetMax();
    const float x = static_cast<float>(std::clamp(value, 0, ControllerMax)) * ControllerStep;
    return min + (max - min) * ApplyCurve(setting, x);
}

std::uint8_t GetMIDIOutputStatus(const IMIDICCSetting& setting)
{
    // Channel 10 gives 0xB0 + 10 - 1 = 0xB9; channel 0 goes out as channel 1, 0xB0.
    return static_cast<std::uint8_t>(0xB0 + std::clamp(setting.GetChannel(), 1, 16) - 1);
}

std::uint8_t GetMIDIOutputNumber(const IMIDICCSetting& setting)
{
    return static_cast<std::uint8_t>(std::clamp(setting.GetNumber(), 0, ControllerMax));
}

std::uint8_t GetMIDIOutputValue(const IMIDICCSetting& setting, float value)
{
    const float min = setting.GetMin();
    const float max = setting.GetMax();
    float x = value - min;
    // With equal ends the division would be by zero. For a range of -20 to 20, value 10 gives 30 /
    // 40 = 0.75.
    if (min != max)
        x /= max - min;
    // Written as a negation so that NaN, which fails every comparison, also ends at 0.
    if (!(x >= 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    const float scaled = ApplyCurve(setting, x) * ControllerMax + 0.5f;
    // A curve that strays from [0, 1] must still give a data byte.
    if (!(scaled >= 0.0f))
        return 0;
    // The cast truncates, so the 0.5 added above does the rounding: linear 0.75 gives 95.75 and
    // sends 95. Full scale gives 127.5, which the limit brings to 127.
    return static_cast<std::uint8_t>(std::min(scaled, static_cast<float>(ControllerMax)));
}

} // namespace Orvex::Audio::Plugin
