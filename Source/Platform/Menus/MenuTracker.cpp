/*
 * Runs a pop-up menu as a modal loop and answers the path to the chosen item. Track opens the
 * first menu as a level, captures the screen's input and turns the run loop until m_Done is set;
 * Handle takes each input, changes the levels and redraws them. The levels are the shared state: a
 * stack of windows, each opened from the one before, with at least the first in it while input is
 * handled. Choosing and dismissing only set m_Done, and Track does the closing.
 */
#include "Platform/Menus/MenuTracker.h"

#include "Platform/Events/Event.h"
#include "Platform/Menus/MenuView.h"
#include "Platform/Objects/String.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/ScreenInputPump.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cmath>

namespace Platform::Menus {

using namespace Objects;
using Presenter::SScreenInput;
using Windows::CWindow;

namespace {

// How long the loop sleeps at most between looks at its state.
constexpr double LongestWaitSeconds = 0.25;

constexpr char16_t EscapeCharacter = 0x1B;
constexpr char16_t ReturnCharacter = '\r';
constexpr char16_t EnterCharacter = 0x03;

SRect MainScreenFrame()
{
    return Windows::CScreen::GetScreens().front()->GetFrame();
}

// The rectangle moved as little as it takes to lie on the screen (its top and
// left edges win when it is larger than the screen).
SRect KeptOnScreen(SRect rect)
{
    const SRect screen = MainScreenFrame();
    // The left bound is applied last for x and the top bound last for y, which is what makes those
    // edges win. On a screen 1000 wide from 0, a menu 150 wide at 900 moves to 850.
    rect.origin.x = std::min(rect.origin.x, screen.origin.x + screen.size.width - rect.size.width);
    rect.origin.x = std::max(rect.origin.x, screen.origin.x);
    rect.origin.y = std::max(rect.origin.y, screen.origin.y);
    rect.origin.y = std::min(rect.origin.y, screen.origin.y + screen.size.height - rect.size.height);
    return rect;
}

bool IsSelectable(const CMenuItem* item)
{
    return item != nullptr && item->IsEnabled() && !item->IsSeparator();
}

char16_t FirstCharacter(const std::string& characters)
{
    CString* text = CString::Create(characters.c_str());
    const char16_t first = text->GetLength() > 0 ? text->GetCharacterAt(0) : 0;
    Release(text);
    return first;
}

float Distance(SPoint a, SPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

CMenuTracker::CMenuTracker(CMenu& menu) : m_Menu(static_cast<CMenu*>(Retain(&menu)))
{
}

CMenuTracker::~CMenuTracker()
{
    CloseFrom(0);
    Objects::Release(m_Menu);
}

std::vector<int> CMenuTracker::Track(const SRect& screenFrame)
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr || m_Menu->GetNumberOfItems() == 0)
        return {};
    m_Chosen.clear();
    m_Done = false;
    m_AwaitingOpeningRelease = true;
    m_SwallowingRelease = false;
    m_Grabbed = false;
    m_OpeningPlace = Events::CEvent::GetMouseLocation();
    const SSize size = CMenuView::GetSizeForMenu(*m_Menu);
    // Screen y grows upwards, so the height is taken down from the top edge: a frame at y 500 of
    // height 20 and a menu 68 high give a top of 520 and an origin of 452.
    const float top = screenFrame.origin.y + screenFrame.size.height;
    Open(m_Menu, SRect{{screenFrame.origin.x, top - size.height}, size}, -1);

    Windows::CScreenInputPump::SetCapture(
        [this](const SScreenInput& input, SPoint location) { Handle(input, location); });
    // The grab needs the number of the first window, so it comes after Open. Press uses its result
    // to decide whether the release of an outside press can be waited for.
    m_Grabbed = presenter->GrabPointer(m_Levels.front().window->GetWindowNumber());
    RunLoops::CRunLoop* loop = RunLoops::CRunLoop::GetCurrent();
    while (!m_Done)
        loop->RunOnce(RunLoops::DefaultRunLoopMode, LongestWaitSeconds);
    presenter->UngrabPointer();
    // The capture holds this, so it must be gone before the tracker is.
    Windows::CScreenInputPump::SetCapture(nullptr);
    CloseFrom(0);
    return m_Chosen;
}

void CMenuTracker::Open(CMenu* menu, const SRect& contentRect, int opener)
{
    CWindow* window = CWindow::Create(KeptOnScreen(contentRect), Windows::BorderlessWindowMask);
    window->SetLevel(Windows::PopUpMenuWindowLevel);
    window->SetReleasedWhenClosed(false);
    window->SetExcludedFromWindowsMenu(true);
    CMenuView* view = CMenuView::Create(menu);
    window->SetContentView(view);
    // The window holds the view from here on; the view pointer in the level is good only as long
    // as its window.
    Objects::Release(view);
    // Drawn before it shows, so that its first picture on screen is whole.
    window->Display();
    window->OrderFront();
    m_Levels.push_back(SLevel{window, view, opener});
}

void CMenuTracker::CloseFrom(std::size_t first)
{
    while (m_Levels.size() > first)
    {
        CWindow* window = m_Levels.back().window;
        m_Levels.pop_back();
        window->OrderOut();
        Objects::Release(window);
    }
}

void CMenuTracker::Handle(const SScreenInput& input, SPoint location)
{
    // Input may still arrive before the loop sees m_Done; it must not change the choice already
    // made.
    if (m_Done)
        return;
    switch (input.kind)
    {
    case SScreenInput::Motion:
        if (!m_SwallowingRelease)
            Hover(location);
        break;
    case SScreenInput::ButtonDown:
        if (!m_SwallowingRelease)
            Press(location);
        break;
    case SScreenInput::ButtonUp:
        ReleaseButton(location);
        break;
    case SScreenInput::KeyDown:
        // A key ends the wait for the release, so the menu does not hang on one that stays away.
        if (m_SwallowingRelease)
            Dismiss();
        else
            Key(input.characters);
        break;
    default:
        break;
    }
    Redraw();
}

// Finds the level whose window is under the point; item is -1 when the point is in a band above or
// below the rows. With no window there, both outputs stay as they were.
bool CMenuTracker::Locate(SPoint location, std::size_t& level, int& item) const
{
    // Deepest first: a submenu may lie over its parent near the screen's edge.
    for (std::size_t index = m_Levels.size(); index-- > 0;)
    {
        const CWindow& window = *m_Levels[index].window;
        if (!RectContainsPoint(window.GetFrame(), location))
            continue;
        CMenuView& view = *m_Levels[index].view;
        level = index;
        item = view.GetItemIndexAtPoint(view.ConvertPointFromView(window.ConvertScreenToBase(location), nullptr));
        return true;
    }
    return false;
}

void CMenuTracker::Hover(SPoint location)
{
    std::size_t level = 0;
    int item = -1;
    if (!Locate(location, level, item))
    {
        // Away from the menus the innermost one keeps no highlight; an opener
        // keeps its submenu open.
        if (m_Levels.size() > 0)
            m_Levels.back().view->SetHighlightedIndex(-1);
        return;
    }
    CMenu* menu = m_Levels[level].view->GetMenu();
    // An item of -1 matches no submenu's opener, so a band closes the submenus. With three levels
    // open and the pointer back on the opener in the first menu, the second level stays and the
    // third closes.
    const bool keepsSubmenu = level + 1 < m_Levels.size() && m_Levels[level + 1].opener == item;
    CloseFrom(level + (keepsSubmenu ? 2 : 1));
    if (keepsSubmenu)
        m_Levels[level + 1].view->SetHighlightedIndex(-1);
    const CMenuItem* hovered = menu->GetItemAtIndex(item);
    m_Levels[level].view->SetHighlightedIndex(IsSelectable(hovered) ? item : -1);
    if (!keepsSubmenu && IsSelectable(hovered) && hovered->GetSubmenu() != nullptr)
        OpenSubmenu(level, item);
}

void CMenuTracker::OpenSubmenu(std::size_t level, int item)
{
    // A reference into m_Levels, which Open extends and may move: nothing may use parent after the
    // call to Open.
    const SLevel& parent = m_Levels[level];
    CMenu* submenu = parent.view->GetMenu()->GetItemAtIndex(item)->GetSubmenu();
    if (submenu == nullptr || submenu->GetNumberOfItems() == 0)
        return;
    const SSize size = CMenuView::GetSizeForMenu(*submenu);
    const SRect frame = parent.window->GetFrame();
    // The row counts downwards from the window's top, the frame upwards from the screen's bottom.
    // A frame at y 100 of height 200 and a row at 24 give 300 - 24 + 4 = 280; the submenu's first
    // row, 4 below its top, then starts at 276 like its opener.
    const SRect row = parent.view->GetItemRect(item);
    // The submenu's first row lines up with its opener.
    const float top = frame.origin.y + frame.size.height - row.origin.y + CMenuView::VerticalInset;
    float left = frame.origin.x + frame.size.width;
    const SRect screen = MainScreenFrame();
    if (left + size.width > screen.origin.x + screen.size.width)
        left = frame.origin.x - size.width;
    Open(submenu, SRect{{left, top - size.height}, size}, item);
}

void CMenuTracker::Press(SPoint location)
{
    m_AwaitingOpeningRelease = false;
    std::size_t level = 0;
    int item = -1;
    if (Locate(location, level, item))
    {
        Hover(location);
        return;
    }
    // The press that dismisses the menu is the menu's, and so is its release:
    // the menu stays until the release comes to its grab.
    if (m_Grabbed)
        m_SwallowingRelease = true;
    else
        Dismiss();
}

void CMenuTracker::ReleaseButton(SPoint location)
{
    if (m_SwallowingRelease)
    {
        Dismiss();
        return;
    }
    const bool opening = m_AwaitingOpeningRelease;
    m_AwaitingOpeningRelease = false;
    // A release 3 across and 2 down is about 3.6 away and still ends the opening click; 3 and 3 is
    // about 4.2 and counts as a drag.
    if (opening && Distance(location, m_OpeningPlace) <= ClickSlop)
        return;
    std::size_t level = 0;
    int item = -1;
    if (!Locate(location, level, item))
    {
        // A later release outside is ignored here: a press outside has already set
        // m_SwallowingRelease or ended the tracking.
        if (opening)
            Dismiss();
        return;
    }
    Hover(location);
    ChooseIfLeaf(level, item);
}

void CMenuTracker::Key(const std::string& characters)
{
    const char16_t key = FirstCharacter(characters);
    if (key == EscapeCharacter)
    {
        Dismiss();
        return;
    }
    if (key == Events::LeftArrowCharacter)
    {
        if (m_Levels.size() > 1)
            CloseFrom(m_Levels.size() - 1);
        return;
    }
    const std::size_t level = GetActiveLevel();
    if (key == Events::UpArrowCharacter || key == Events::DownArrowCharacter)
    {
        CloseFrom(level + 1);
        HighlightNext(level, key == Events::DownArrowCharacter ? 1 : -1);
        return;
    }
    if (key != Events::RightArrowCharacter && key != ReturnCharacter && key != EnterCharacter)
        return;
    const int item = m_Levels[level].view->GetHighlightedIndex();
    if (item < 0)
        return;
    if (m_Levels[level].view->GetMenu()->GetItemAtIndex(item)->GetSubmenu() == nullptr)
    {
        if (key != Events::RightArrowCharacter)
            ChooseIfLeaf(level, item);
        return;
    }
    // OpenSubmenu opens nothing for an empty submenu, hence the second look at the size. A submenu
    // the pointer has already opened is just entered, at its first selectable item.
    if (m_Levels.size() == level + 1)
        OpenSubmenu(level, item);
    if (m_Levels.size() > level + 1)
        HighlightNext(level + 1, 1);
}

std::size_t CMenuTracker::GetActiveLevel() const
{
    for (std::size_t level = m_Levels.size(); level-- > 0;)
        if (m_Levels[level].view->GetHighlightedIndex() >= 0)
            return level;
    return 0;
}

void CMenuTracker::HighlightNext(std::size_t level, int step)
{
    CMenuView& view = *m_Levels[level].view;
    const CMenu& menu = *view.GetMenu();
    const int count = menu.GetNumberOfItems();
    int index = view.GetHighlightedIndex();
    // Starts one step outside the rows, so that the first step lands on an end: with 3 items,
    // going up starts at 3 and looks at 2 first.
    if (index < 0)
        index = step > 0 ? -1 : count;
    for (index += step; index >= 0 && index < count; index += step)
        if (IsSelectable(menu.GetItemAtIndex(index)))
        {
            view.SetHighlightedIndex(index);
            return;
        }
}

void CMenuTracker::ChooseIfLeaf(std::size_t level, int item)
{
    const CMenuItem* chosen = m_Levels[level].view->GetMenu()->GetItemAtIndex(item);
    if (!IsSelectable(chosen) || chosen->GetSubmenu() != nullptr)
        return;
    m_Chosen.clear();
    // The first level has no opener, so its -1 is left out. Item 2 in the submenu of item 3 gives
    // {3, 2}.
    for (std::size_t index = 1; index <= level; ++index)
        m_Chosen.push_back(m_Levels[index].opener);
    m_Chosen.push_back(item);
    Dismiss();
}

// Only raises the flag: Handle still redraws the levels afterwards, and Track closes them once its
// loop ends.
void CMenuTracker::Dismiss()
{
    m_Done = true;
}

void CMenuTracker::Redraw()
{
    for (const SLevel& level : m_Levels)
        level.window->DisplayIfNeeded();
}

} // namespace Platform::Menus
