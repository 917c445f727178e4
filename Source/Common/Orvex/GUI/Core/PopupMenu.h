#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/GUI/Core/MenuBase.h"

namespace Orvex::GUI {

class IWidget;

/// A menu shown at a point of the screen and tracked modally: the chosen
/// item's action runs before Show returns the item's index.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as CMenuBase.
class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu() : CMenuBase("") {}

    /// Shows the menu at `point` (screen coordinates, top-left origin) over
    /// `parent`'s view; returns the index of the chosen item of this menu, or
    /// −1 when the menu was dismissed or an item of a submenu was chosen.
    int Show(IWidget& parent, const Core::C2DPoint& point);

protected:
    void OnItemSelected(int index) override;

private:
    int m_ChosenIndex = -1;
};

} // namespace Orvex::GUI
