#include "Platform/Menus/PopUpButtonList.h"

#include "Platform/Controls/PopUpButton.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/MenuTracker.h"
#include "Platform/Presenter/Presenter.h"

namespace Platform::Menus {

namespace {

// Installed when the service loads: every process that has menus shows the
// pop-up buttons' lists with them.
const bool g_Installed = [] {
    Controls::CPopUpButton::SetListShower(&ShowPopUpButtonList);
    return true;
}();

} // namespace

int ShowPopUpButtonList(const std::vector<std::string>& titles, int selected, const Objects::SRect& screenFrame)
{
    if (Presenter::CPresenter::GetShared() == nullptr || titles.empty())
        return -1;
    CMenu* menu = CMenu::Create("");
    for (std::size_t index = 0; index < titles.size(); ++index)
    {
        CMenuItem* item = menu->AddItemWithTitle(titles[index].c_str(), nullptr);
        item->SetState(static_cast<int>(index) == selected ? OnState : OffState);
    }
    const Objects::SRect below{screenFrame.origin, {screenFrame.size.width, 0.0f}};
    const std::vector<int> path = CMenuTracker(*menu).Track(below);
    Objects::Release(menu);
    return path.size() == 1 ? path.front() : -1;
}

} // namespace Platform::Menus
