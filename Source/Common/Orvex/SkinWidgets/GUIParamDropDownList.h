#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/SkinWidgets/DropDownListButtonAction.h"
#include "Orvex/SkinWidgets/SkinParamDropDownUserControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// What the image and the invisible parameter menu buttons share: an action
/// button (`TActionButton`) whose own action, held first so that it outlives
/// the button, pops up the parameter's steps (`CDropDownListButtonAction`);
/// the right button and the "d" key reset the parameter
/// (`CSkinParamDropDownUserControl`, in front of the button's own input).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the widget or is
/// replaced through `GetControl().Connect` first.
template <class TActionButton>
class TGUIParamDropDownList : public Core::THolder<CDropDownListButtonAction>, public TActionButton
{
public:
    explicit TGUIParamDropDownList(Controls::ParamObject& param)
        : THolder<CDropDownListButtonAction>(param), TActionButton(GetHeld()),
          m_UserControl(&TActionButton::GetDefaultMouseTarget(), &TActionButton::GetDefaultKeyboardTarget(),
                        GetHeld().GetControl())
    {
        GetHeld().SetWidget(this);
    }

    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_UserControl; }

    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamControl& GetControl() { return GetHeld().GetControl(); }
    CDropDownListButtonAction& GetAction() { return GetHeld(); }

private:
    using Core::THolder<CDropDownListButtonAction>::GetHeld;

    CSkinParamDropDownUserControl m_UserControl;
};

} // namespace Orvex::DataModel::GUIWidgets
