#include "Platform/Windows/Screen.h"

namespace Platform::Windows {

using namespace Objects;

Class CScreen::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSScreen", &Construct);
    return cls;
}

CObject* CScreen::Construct()
{
    return new CScreen();
}

const std::vector<CScreen*>& CScreen::GetScreens()
{
    // The screens live as long as the process.
    static const std::vector<CScreen*>* screens =
        new std::vector<CScreen*>{static_cast<CScreen*>(CreateInstance(GetClass()))};
    return *screens;
}

void CScreen::SetMainScreenSize(SSize size)
{
    GetScreens().front()->m_Frame.size = size;
}

} // namespace Platform::Windows
