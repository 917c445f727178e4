#pragma once

#include "Platform/Controls/Button.h"

#include <string>
#include <vector>

namespace Platform::Controls {

/// A pop-up button ("NSPopUpButton"): a list of item titles of which one (or
/// none) is selected and shown as the button's face. Choosing an item, as the
/// user does in the list it pops up, selects it and sends the action with the
/// pop-up button as its argument.
///
/// Drawn plainly: a framed face with the selected item's title and a small
/// arrow at the right.
///
/// A press on an enabled pop-up button shows its list to the person through
/// the list shower installed (SetListShower) and chooses what the person
/// picks there; without one (headless) a press does nothing, and choices come
/// through ChooseItem.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view.
class CPopUpButton : public CButton
{
public:
    /// Shows the titles of a pop-up button's list over `screenFrame` (the
    /// button on the screen: bottom-left origin, y upwards) with the
    /// `selected` one marked on the button's face, and answers the index the
    /// person picked; -1 when none was.
    using FListShower = int (*)(const std::vector<std::string>& titles, int selected,
                                const Objects::SRect& screenFrame);
    /// The way the menu service shows the lists of pop-up buttons without
    /// the controls linking it: it installs its shower when it loads. Null
    /// takes it away.
    static void SetListShower(FListShower shower);

    /// The class "NSPopUpButton".
    static Objects::Class GetClass();
    static CPopUpButton* Create(const Objects::SRect& frame);

    bool PullsDown() const { return m_PullsDown; }
    void SetPullsDown(bool pullsDown) { m_PullsDown = pullsDown; }
    bool AutoenablesItems() const { return m_Autoenables; }
    void SetAutoenablesItems(bool autoenables) { m_Autoenables = autoenables; }

    /// Appends an item (null: an empty title). The first item added to a list
    /// without selection becomes the selected one.
    void AddItemWithTitle(const char* title);
    int GetNumberOfItems() const { return static_cast<int>(m_Items.size()); }
    /// Null outside the list.
    const char* GetItemTitleAtIndex(int index) const;
    /// Selects the item; an index outside the list leaves none selected.
    void SelectItemAtIndex(int index);
    /// -1 when none is selected.
    int GetIndexOfSelectedItem() const { return m_Selected; }
    /// Empty when none is selected.
    const char* GetTitleOfSelectedItem() const;

    /// The user's choice of an item: selected, then the action goes out.
    /// Nothing while disabled or for an index outside the list.
    void ChooseItem(int index);
    /// The person's press: shows the list (see above) and chooses the item
    /// picked. Nothing while disabled or without a shower.
    void ShowList();

protected:
    CPopUpButton() = default;
    void DrawFace() override;

private:
    friend class Objects::CDesktopClassFactory;

    std::vector<std::string> m_Items;
    int m_Selected = -1;
    bool m_PullsDown = false;
    bool m_Autoenables = true;
};

} // namespace Platform::Controls
