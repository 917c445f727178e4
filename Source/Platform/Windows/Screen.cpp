/*
 * Makes the desktop's single screen on first use and keeps its size, which starts from the shared
 * presenter if there is one and from the default otherwise.
 */
#include "Platform/Windows/Screen.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Presenter/Presenter.h"

namespace Platform::Windows {

using namespace Objects;

Class CScreen::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CScreen>(CObject::GetRootClass(), "NSScreen");
    return cls;
}

const std::vector<CScreen*>& CScreen::GetScreens()
{
    // The screens live as long as the process.
    static const std::vector<CScreen*>* screens = [] {
        // Runs once, at the first GetScreens call, so a presenter that appears later does not
        // change the size; SetMainScreenSize can.
        auto* made = new std::vector<CScreen*>{static_cast<CScreen*>(CreateInstance(GetClass()))};
        if (const Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared())
            made->front()->m_Frame.size = SSize{static_cast<float>(presenter->GetScreenWidth()),
                                                static_cast<float>(presenter->GetScreenHeight())};
        return made;
    }();
    return *screens;
}

void CScreen::SetMainScreenSize(SSize size)
{
    GetScreens().front()->m_Frame.size = size;
}

} // namespace Platform::Windows
