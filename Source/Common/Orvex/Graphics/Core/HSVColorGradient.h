#pragma once

namespace Orvex::Graphics {

/// A colour gradient interpolated in hue, saturation and value, from a start
/// colour at position 0 to an end colour at position 1: what colour scales and
/// colour maps turn a position into a colour with. Hue is in sextants, 0 to
/// below 6 (0 red, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta), interpolated
/// as a plain number without wrapping round; saturation 0 to 1; value 0 to 255.
/// A new gradient runs from black to white.
/// Thread: any (a plain value). Real-time safe: yes.
class CHSVColorGradient
{
public:
    CHSVColorGradient() = default;

    /// The colours at positions 0 and 1, as bytes red, green and blue.
    void SetStartColor(unsigned char red, unsigned char green, unsigned char blue);
    void SetEndColor(unsigned char red, unsigned char green, unsigned char blue);

    /// The colour at `x` as bytes red, green and blue (each truncated).
    /// Positions outside 0 to 1 extrapolate: hues beyond the sextants are held
    /// at their ends and channels at 0 and 255.
    void GetColor(float x, unsigned char rgb[3]) const;
    /// The same as three floats from 0 to 1, not truncated.
    void GetColorF(float x, float rgb[3]) const;

private:
    struct SHSV
    {
        float hue;
        float saturation;
        float value;
    };

    static SHSV FromRGB(unsigned char red, unsigned char green, unsigned char blue);
    SHSV At(float x) const;

    SHSV m_Start{0.0f, 0.0f, 0.0f};
    SHSV m_End{0.0f, 0.0f, 255.0f};
};

} // namespace Orvex::Graphics
