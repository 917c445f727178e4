/*
 * Builds a menu of a parameter's steps, shows it and applies the choice. Execute runs each step's
 * value through a private holder parameter, whose text viewer supplies the item names, so the real
 * parameter stays untouched until an item is chosen.
 */
#include "Orvex/SkinWidgets/DropDownListButtonAction.h"

#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/PopupMenu.h"

namespace Orvex::DataModel::GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(Controls::ParamObject& param) : m_Control(param)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* host = m_Widget != nullptr ? m_Widget->GetHost() : nullptr;
    if (host == nullptr)
        return;
    const int count = m_Control.GetStepsCount();
    if (count <= 0)
        return;
    GUI::CPopupMenu menu;
    // The holder takes on the parameter's description before any value is set, since the item
    // texts are read from the holder.
    m_ValueHolder.GetInfo().Copy(m_Control.GetObject().GetInfo());
    const float last = static_cast<float>(count - 1);
    // One step alone sits at position 0 (0 / 0 has no position).
    auto positionOf = [last](int index) { return index == 0 ? 0.0f : static_cast<float>(index) / last; };
    for (int index = 0; index < count; ++index)
    {
        m_ValueHolder.SetValue(m_Control.PositionToValue(positionOf(index)));
        auto* item = new Objects::CAction(nullptr, false);
        item->GetInfo().SetName(m_TextViewer.GetValue());
        menu.AddItem(item, true);
    }
    const float scaled = m_Control.GetPosition() * last;
    // Rounds to the nearest step: with 5 steps, position 0.5 scales to 2 and checks the item at
    // index 2.
    menu.SetItemChecked(static_cast<int>(static_cast<double>(scaled) + 0.5), true);

    // Held while the menu is open and released on both outcomes; -1 means that nothing was chosen.
    m_Control.Capture();
    Core::C2DPoint corner(m_Widget->GetSize().width, 0);
    m_Widget->ClientToScreen(corner);
    const int chosen = menu.Show(*host, corner);
    if (chosen != -1)
        m_Control.SetPosition(positionOf(chosen));
    m_Control.Release();
}

} // namespace Orvex::DataModel::GUIWidgets
