#pragma once

#include "Orvex/SkinWidgets/GUIImageActionButton.h"
#include "Orvex/SkinWidgets/GUIParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button drawn as one of five state images whose click pops up a menu of
/// its parameter's steps (`TGUIParamDropDownList`).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamDropDownList`.
class CGUIImageParamDropDownList : public TGUIParamDropDownList<CGUIImageActionButton>
{
public:
    using TGUIParamDropDownList::TGUIParamDropDownList;
};

} // namespace Orvex::DataModel::GUIWidgets
