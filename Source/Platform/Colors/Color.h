#pragma once

#include "Platform/Objects/Object.h"

namespace Platform::Colors {

/// The colour spaces a colour can be in or be converted to.
extern const char* const CalibratedRGBColorSpace;
extern const char* const DeviceRGBColorSpace;
/// The space of the desktop's named system colours.
extern const char* const NamedColorSpace;

/// A colour ("NSColor"): red, green, blue and alpha from 0 to 1 in an RGB
/// space, or one of the desktop's named system colours, which convert to RGB.
/// Headless, the system text colour is black and its background white.
/// Thread: any, once made. Real-time safe: no.
/// Ownership: reference counted. The named colours live as long as the
/// process; the other getters hand out autoreleased colours.
class CColor : public Objects::CObject
{
public:
    /// The class "NSColor".
    static Objects::Class GetClass();
    /// The system colour of text.
    static CColor* GetTextColor();
    /// The system colour behind text.
    static CColor* GetTextBackgroundColor();
    /// Tests: the RGB components the system text colour converts to from now
    /// on, as a desktop in another appearance gives them (black at first).
    static void SetTextColorComponents(float red, float green, float blue);
    /// An autoreleased colour of the calibrated RGB space.
    static CColor* ColorWithCalibratedRGBA(float red, float green, float blue, float alpha);

    const char* GetColorSpaceName() const { return m_Space; }
    /// This colour in the space `name` (itself when it is in it already, else
    /// an autoreleased copy); null for a space it has no form in.
    CColor* UsingColorSpaceName(const char* name);

    /// The components of an RGB colour; 0 for a named colour.
    float GetRedComponent() const;
    float GetGreenComponent() const;
    float GetBlueComponent() const;
    float GetAlphaComponent() const { return m_Alpha; }

private:
    CColor() = default;
    friend class Objects::CDesktopClassFactory;
    static CColor* Make(const char* space, float red, float green, float blue, float alpha);
    bool IsRGB() const;

    const char* m_Space = CalibratedRGBColorSpace;
    float m_Red = 0.0f;
    float m_Green = 0.0f;
    float m_Blue = 0.0f;
    float m_Alpha = 1.0f;
};

} // namespace Platform::Colors
