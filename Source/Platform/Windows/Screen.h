#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

#include <vector>

namespace Platform::Windows {

/// A screen ("NSScreen"). The desktop has one, the main screen, whose frame
/// starts at (0, 0) and whose size comes from configuration (1920 × 1080
/// until set): a headless desktop has no screen to measure. On a display
/// (Presenter/Presenter.h) the size starts as the display's.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the desktop owns its screens.
class CScreen : public Objects::CObject
{
public:
    /// The class "NSScreen".
    static Objects::Class GetClass();
    /// The screens, the main screen first.
    static const std::vector<CScreen*>& GetScreens();
    /// Sets the size of the main screen.
    static void SetMainScreenSize(Objects::SSize size);

    Objects::SRect GetFrame() const { return m_Frame; }

private:
    CScreen() = default;
    friend class Objects::CDesktopClassFactory;

    Objects::SRect m_Frame{{0.0f, 0.0f}, {1920.0f, 1080.0f}};
};

} // namespace Platform::Windows
