/*
 * Converts between the framework's strings and colours and their desktop counterparts, and finds
 * the main screen. Functions that make or convert objects open an autorelease pool, so temporaries
 * go at return and whatever is handed out must hold its own reference. System colours take the
 * same conversion path as any other desktop colour.
 */
#include "Orvex/GUI/Core/Private/OSXObjects.h"

#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Colors/Color.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Screen.h"

#include <algorithm>

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using Platform::Colors::CColor;

namespace {

// 1/255 in single precision.
constexpr float ByteToComponent = 0.003921569f;

unsigned char ComponentToByte(float component)
{
    // Truncates first, then clamps, so components outside 0 to 1 stay in a byte: 0.5 gives 127,
    // 1.2 gives 306 and then 255, -0.1 gives -25 and then 0.
    return static_cast<unsigned char>(std::clamp(TruncateToInt(component * 255.0f), 0, 255));
}

} // namespace

CString* CreateNSString(const char* text)
{
    CAutoreleasePool pool;
    return CString::Create(text != nullptr ? text : "");
}

CColor* CreateNSColor(const Graphics::CColor& color)
{
    CAutoreleasePool pool;
    CColor* made = CColor::ColorWithCalibratedRGBA(static_cast<float>(color.red) * ByteToComponent,
                                                   static_cast<float>(color.green) * ByteToComponent,
                                                   static_cast<float>(color.blue) * ByteToComponent, 1.0f);
    // The factory's colour is autoreleased; without this retain it could be freed when the pool
    // drains at return.
    return static_cast<CColor*>(Retain(made));
}

Graphics::CColor ColorFromNSColor(id color)
{
    CAutoreleasePool pool;
    Graphics::CColor result;
    if (!IsKindOfClass(color, CColor::GetClass()))
        return result;
    // Component getters raise an exception on colours outside an RGB space, so the colour is
    // converted first. The calibrated space comes first because CreateNSColor uses it; the device
    // space is the fallback, and a pattern colour may have neither.
    CColor* rgb = static_cast<CColor*>(color)->UsingColorSpaceName(Platform::Colors::CalibratedRGBColorSpace);
    if (rgb == nullptr)
        rgb = static_cast<CColor*>(color)->UsingColorSpaceName(Platform::Colors::DeviceRGBColorSpace);
    if (rgb != nullptr)
        result = Graphics::CColor{ComponentToByte(rgb->GetRedComponent()), ComponentToByte(rgb->GetGreenComponent()),
                                  ComponentToByte(rgb->GetBlueComponent())};
    return result;
}

Graphics::CColor GetSystemColor(int kind)
{
    CAutoreleasePool pool;
    switch (kind)
    {
    case 0:
        return ColorFromNSColor(CColor::GetTextColor());
    case 1:
    case 2:
        return ColorFromNSColor(CColor::GetTextBackgroundColor());
    default:
        return Graphics::CColor();
    }
}

Platform::Windows::CScreen* GetMainScreen()
{
    const std::vector<Platform::Windows::CScreen*>& screens = Platform::Windows::CScreen::GetScreens();
    // AppKit lists the screen with the menu bar first, and its corner is the origin of desktop
    // coordinates. The screen with the key window may be another one.
    return screens.empty() ? nullptr : screens.front();
}

SRect GetMainScreenFrame()
{
    const Platform::Windows::CScreen* screen = GetMainScreen();
    return screen != nullptr ? screen->GetFrame() : SRect{{0.0f, 0.0f}, {0.0f, 0.0f}};
}

} // namespace Orvex::GUI::OSXGUIUtils
