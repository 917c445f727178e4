#include "Platform/Colors/Color.h"

#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/DesktopClassFactory.h"

#include <cstring>

namespace Platform::Colors {

using namespace Objects;

const char* const CalibratedRGBColorSpace = "NSCalibratedRGBColorSpace";
const char* const DeviceRGBColorSpace = "NSDeviceRGBColorSpace";
const char* const NamedColorSpace = "NSNamedColorSpace";

Class CColor::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CColor>(CObject::GetRootClass(), "NSColor");
    return cls;
}

CColor* CColor::Make(const char* space, float red, float green, float blue, float alpha)
{
    CColor* color = static_cast<CColor*>(CreateInstance(GetClass()));
    color->m_Space = space;
    color->m_Red = red;
    color->m_Green = green;
    color->m_Blue = blue;
    color->m_Alpha = alpha;
    return color;
}

CColor* CColor::GetTextColor()
{
    static CColor* const color = Make(NamedColorSpace, 0.0f, 0.0f, 0.0f, 1.0f);
    return color;
}

void CColor::SetTextColorComponents(float red, float green, float blue)
{
    CColor* color = GetTextColor();
    color->m_Red = red;
    color->m_Green = green;
    color->m_Blue = blue;
}

CColor* CColor::GetTextBackgroundColor()
{
    static CColor* const color = Make(NamedColorSpace, 1.0f, 1.0f, 1.0f, 1.0f);
    return color;
}

CColor* CColor::ColorWithCalibratedRGBA(float red, float green, float blue, float alpha)
{
    return static_cast<CColor*>(Autorelease(Make(CalibratedRGBColorSpace, red, green, blue, alpha)));
}

CColor* CColor::UsingColorSpaceName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, m_Space) == 0)
        return this;
    for (const char* space : {CalibratedRGBColorSpace, DeviceRGBColorSpace})
        if (std::strcmp(name, space) == 0)
            return static_cast<CColor*>(Autorelease(Make(space, m_Red, m_Green, m_Blue, m_Alpha)));
    return nullptr;
}

bool CColor::IsRGB() const
{
    return m_Space != NamedColorSpace;
}

float CColor::GetRedComponent() const
{
    return IsRGB() ? m_Red : 0.0f;
}

float CColor::GetGreenComponent() const
{
    return IsRGB() ? m_Green : 0.0f;
}

float CColor::GetBlueComponent() const
{
    return IsRGB() ? m_Blue : 0.0f;
}

} // namespace Platform::Colors
