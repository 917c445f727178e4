/*
 * Keeps the drag ranges of the mouse and keyboard handlers in step with the drawer: a change of
 * its size or margins runs UpdatePixelRanges, which writes the same two ranges to both.
 */
#include "Orvex/SkinWidgets/GUIImageParamJoystick.h"

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::ParamObject& x, Controls::ParamObject& y,
                                               Controls::ParamObject& z)
    : m_XControl(x), m_YControl(y), m_ZControl(z)
{
    ConnectGraphics();
    m_Graphics.GetSizeEventProvider().AddListener(m_PixelRangeCommand);
    m_Graphics.GetMarginsChangedEventProvider().AddListener(m_PixelRangeCommand);
    SetAcceptsFocus(true);
}

// m_PixelRangeCommand is declared last and so destroyed before m_Graphics; left registered, it
// would dangle in the drawer's providers.
CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    DisconnectGraphics();
    m_Graphics.GetSizeEventProvider().RemoveListener(&m_PixelRangeCommand);
    m_Graphics.GetMarginsChangedEventProvider().RemoveListener(&m_PixelRangeCommand);
}

void CGUIImageParamJoystick::SetZEnabled(bool enabled) // NOLINT(bugprone-virtual-near-miss)
{
    // Both handlers keep their own Z switch, so setting one alone would let them disagree.
    for (CScratchPadRanges* handler : Handlers())
        handler->SetZEnabled(enabled);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    // Margins that leave no usable area would turn a negative range into
    // drags that run backwards: no range, no drag.
    const Core::C2DSize size = m_Graphics.GetSize();
    // Width 100 with margin 10 gives 80; width 15 gives -5, held at 0.
    const int xRange = std::max(0, size.width - 2 * m_Graphics.GetHMargin());
    const int yRange = std::max(0, size.height - 2 * m_Graphics.GetVMargin());
    for (CScratchPadRanges* handler : Handlers())
    {
        handler->SetXPixelRange(xRange);
        handler->SetYPixelRange(yRange);
    }
}

} // namespace Orvex::DataModel::GUIWidgets
