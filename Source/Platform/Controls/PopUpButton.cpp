/*
 * Keeps a list of titles and the index of the selected one, -1 standing for none. A press runs
 * ShowList, which hands the titles and the button's screen rectangle to the installed shower, then
 * passes the picked index to ChooseItem; that selects the item and sends the action. Changing the
 * items or the selection marks the button for redrawing, and DrawFace reads the selected title
 * afresh.
 */
#include "Platform/Controls/PopUpButton.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Windows/Window.h"

namespace Platform::Controls {

using namespace Objects;

namespace {

constexpr double ArrowWidth = 16.0;

// One shower serves all pop-up buttons; while it is null, ShowList returns early.
CPopUpButton::FListShower g_ListShower = nullptr;

// A press shows the list (see GetClass); the release that follows, and keys,
// do not press the button as the base class would.
void IgnoreMouse(id, SEL, id)
{
}

// Keys go on to the window (Tab moves the focus on), as from any view.
void PassKeyOn(id self, SEL selector, id event)
{
    SendSuper<void(id)>(self, CControl::GetClass(), selector, event);
}

} // namespace

void CPopUpButton::SetListShower(FListShower shower)
{
    g_ListShower = shower;
}

Class CPopUpButton::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CPopUpButton>(
        CButton::GetClass(), "NSPopUpButton",
        {{"mouseDown:", &CallOnInstance<CPopUpButton, &CPopUpButton::ShowList, id>},
         {"mouseUp:", &IgnoreMouse},
         {"keyDown:", &PassKeyOn}});
    return cls;
}

CPopUpButton* CPopUpButton::Create(const SRect& frame)
{
    auto* button = static_cast<CPopUpButton*>(CreateInstance(GetClass()));
    button->InitWithFrame(frame);
    return button;
}

void CPopUpButton::AddItemWithTitle(const char* title)
{
    m_Items.emplace_back(title != nullptr ? title : "");
    if (m_Selected < 0)
        m_Selected = 0;
    SetNeedsDisplay(true);
}

const char* CPopUpButton::GetItemTitleAtIndex(int index) const
{
    // The pointer belongs to the stored string, so it must not be kept across AddItemWithTitle,
    // which can move the strings when the vector grows.
    return index >= 0 && index < GetNumberOfItems() ? m_Items[static_cast<std::size_t>(index)].c_str() : nullptr;
}

void CPopUpButton::SelectItemAtIndex(int index)
{
    m_Selected = index >= 0 && index < GetNumberOfItems() ? index : -1;
    SetNeedsDisplay(true);
}

const char* CPopUpButton::GetTitleOfSelectedItem() const
{
    const char* title = GetItemTitleAtIndex(m_Selected);
    return title != nullptr ? title : "";
}

void CPopUpButton::ChooseItem(int index)
{
    // Checked here as well as in ShowList, because ChooseItem can be called directly and the
    // button may have been disabled while the list was up.
    if (!IsEnabled() || index < 0 || index >= GetNumberOfItems())
        return;
    SelectItemAtIndex(index);
    SendAction();
}

void CPopUpButton::ShowList()
{
    if (!IsEnabled() || g_ListShower == nullptr)
        return;
    id window = GetWindow();
    if (!IsKindOfClass(window, Windows::CWindow::GetClass()))
        return;
    // Goes from the view to the window's base coordinates (a null view), then to the screen; only
    // the origin needs the second step, the size is carried over.
    const SRect base = ConvertRectToView(GetBounds(), nullptr);
    const SRect screen{static_cast<Windows::CWindow*>(window)->ConvertBaseToScreen(base.origin), base.size};
    // Holds the button while the shower and the action run: either may lead to code that releases
    // it, and ChooseItem still uses its members after the list closes.
    Retain(this);
    const int picked = g_ListShower(m_Items, m_Selected, screen);
    if (picked >= 0)
        ChooseItem(picked);
    Release(this);
}

void CPopUpButton::DrawFace()
{
    CControlPainter painter(*this);
    const SArea size = painter.GetArea();
    const SShade& text = IsEnabled() ? Shades::Text : Shades::DisabledText;
    painter.Fill(0.0, 0.0, size.width, size.height, Shades::Face);
    painter.Frame(0.0, 0.0, size.width, size.height, Shades::Edge);
    painter.Text(GetTitleOfSelectedItem(), 6.0, painter.CentredBaseline(0.0, size.height), text);
    // The arrow's column is the last 16 pixels: in a button 100 wide the divider is at 84, and the
    // arrow runs from 88 down to its point at 92 and up again to 96.
    const double x = size.width - ArrowWidth;
    const double middle = size.height / 2.0;
    painter.Line(x, 1.0, x, size.height - 1.0, Shades::Edge);
    painter.Line(x + 4.0, middle - 2.0, x + 8.0, middle + 2.0, text);
    painter.Line(x + 8.0, middle + 2.0, x + 12.0, middle - 2.0, text);
}

} // namespace Platform::Controls
