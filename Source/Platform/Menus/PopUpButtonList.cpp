#include "Platform/Menus/PopUpButtonList.h"

#include "Platform/Controls/PopUpButton.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/MenuTracker.h"
#include "Platform/Menus/MenuView.h"
#include "Platform/Presenter/Presenter.h"

namespace Platform::Menus {

namespace {

// Installed when the service loads: every process that has menus shows the
// pop-up buttons' lists with them.
const bool g_Installed = [] {
    Controls::CPopUpButton::SetListShower(&ShowPopUpButtonList);
    return true;
}();

// The frame whose top-left corner the list opens at: its left edge on the
// button's, the row of the `selected` title (the first row when none is)
// centred on the button, so that the title stays where the person saw it.
Objects::SRect ListPlaceOver(CMenu& menu, int selected, const Objects::SRect& screenFrame)
{
    CMenuView* view = CMenuView::Create(&menu);
    const Objects::SRect row = view->GetItemRect(selected >= 0 ? selected : 0);
    Objects::Release(view);
    const float buttonMiddle = screenFrame.origin.y + screenFrame.size.height / 2.0f;
    const float top = buttonMiddle + row.origin.y + row.size.height / 2.0f;
    return Objects::SRect{{screenFrame.origin.x, top}, {screenFrame.size.width, 0.0f}};
}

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
    const std::vector<int> path = CMenuTracker(*menu).Track(ListPlaceOver(*menu, selected, screenFrame));
    Objects::Release(menu);
    return path.size() == 1 ? path.front() : -1;
}

} // namespace Platform::Menus
