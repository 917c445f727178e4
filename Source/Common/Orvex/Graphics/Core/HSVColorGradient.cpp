#include "Orvex/Graphics/Core/HSVColorGradient.h"

#include <algorithm>

namespace Orvex::Graphics {

namespace {

constexpr float ValueToComponent = 0.003921569f;

void Set(float rgb[3], float red, float green, float blue)
{
    rgb[0] = red;
    rgb[1] = green;
    rgb[2] = blue;
}

// Red, green and blue of a hue, saturation and value, in the value's units.
void ToRGB(float hue, float saturation, float value, float rgb[3])
{
    if (saturation == 0.0f || saturation != saturation)
    {
        Set(rgb, value, value, value);
        return;
    }
    // A hue outside the six sextants (an extrapolated position) is held at
    // the nearest end, so that every position gets a colour.
    const float h = hue >= 0.0f ? std::min(hue, 6.0f) : 0.0f;
    const int sector = std::min(static_cast<int>(h), 5);
    const float p = (1.0f - saturation) * value;
    const float k = value - p;
    switch (sector)
    {
    case 0:
        Set(rgb, value, k * h + p, p);
        break;
    case 1:
        Set(rgb, k * (2.0f - h) + p, value, p);
        break;
    case 2:
        Set(rgb, p, value, k * (h - 2.0f) + p);
        break;
    case 3:
        Set(rgb, p, k * (4.0f - h) + p, value);
        break;
    case 4:
        Set(rgb, k * (h - 4.0f) + p, p, value);
        break;
    default:
        Set(rgb, value, p, k * (6.0f - h) + p);
        break;
    }
}

// Truncated toward zero, held within a byte: extrapolated positions reach
// beyond it, and a position that is not a number gives 0.
unsigned char ToByte(float component)
{
    if (!(component > 0.0f))
        return 0;
    return static_cast<unsigned char>(std::min(component, 255.0f));
}

} // namespace

CHSVColorGradient::SHSV CHSVColorGradient::FromRGB(unsigned char red, unsigned char green, unsigned char blue)
{
    const unsigned char maximum = std::max({red, green, blue});
    const unsigned char minimum = std::min({red, green, blue});
    if (maximum == 0)
        return SHSV{0.0f, 0.0f, 0.0f};
    const float delta = static_cast<float>(maximum - minimum);
    const float saturation = delta / static_cast<float>(maximum);
    float hue = 0.0f;
    if (delta != 0.0f)
    {
        // Ties go to red, then to green.
        if (maximum == red)
            hue = static_cast<float>(green - blue) / delta;
        else if (maximum == green)
            hue = static_cast<float>(blue - red) / delta + 2.0f;
        else
            hue = static_cast<float>(red - green) / delta + 4.0f;
        if (hue < 0.0f)
            hue += 6.0f;
    }
    return SHSV{hue, saturation, static_cast<float>(maximum)};
}

void CHSVColorGradient::SetStartColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_Start = FromRGB(red, green, blue);
}

void CHSVColorGradient::SetEndColor(unsigned char red, unsigned char green, unsigned char blue)
{
    m_End = FromRGB(red, green, blue);
}

CHSVColorGradient::SHSV CHSVColorGradient::At(float x) const
{
    return SHSV{m_Start.hue + (m_End.hue - m_Start.hue) * x,
                m_Start.saturation + (m_End.saturation - m_Start.saturation) * x,
                m_Start.value + (m_End.value - m_Start.value) * x};
}

void CHSVColorGradient::GetColor(float x, unsigned char rgb[3]) const
{
    const SHSV hsv = At(x);
    float components[3];
    ToRGB(hsv.hue, hsv.saturation, hsv.value, components);
    for (int i = 0; i < 3; ++i)
        rgb[i] = ToByte(components[i]);
}

void CHSVColorGradient::GetColorF(float x, float rgb[3]) const
{
    const SHSV hsv = At(x);
    ToRGB(hsv.hue, hsv.saturation, hsv.value * ValueToComponent, rgb);
}

} // namespace Orvex::Graphics
