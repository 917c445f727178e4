#pragma once

#include "Orvex/SkinWidgets/GUIInvisibleActionButton.h"
#include "Orvex/SkinWidgets/GUIParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button that draws nothing and whose click pops up a menu of its
/// parameter's steps (`TGUIParamDropDownList`): laid over a picture, it takes
/// the clicks anywhere inside its size.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamDropDownList`.
class CGUIInvisibleParamDropDownList : public TGUIParamDropDownList<CGUIInvisibleActionButton>
{
public:
    using TGUIParamDropDownList::TGUIParamDropDownList;
};

} // namespace Orvex::DataModel::GUIWidgets
