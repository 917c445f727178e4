#include "Orvex/SkinWidgets/ParamScratchPad.h"

#include <climits>

namespace Orvex::DataModel::GUIWidgets {

CParamScratchPad::CParamScratchPad(Controls::ParamObject& x, Controls::ParamObject& y, Controls::ParamObject& z)
    : m_XControl(x), m_YControl(y), m_ZControl(z)
{
    ConnectGraphics();
    SetAcceptsFocus(true);
}

CParamScratchPad::~CParamScratchPad()
{
    DisconnectGraphics();
}

void CParamScratchPad::SetXPixelRange(int pixels)
{
    for (CScratchPadRanges* handler : Handlers())
        handler->SetXPixelRange(pixels);
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    for (CScratchPadRanges* handler : Handlers())
        handler->SetYPixelRange(pixels);
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    for (CScratchPadRanges* handler : Handlers())
        handler->SetZPixelRange(pixels);
}

void CParamScratchPad::SetZEnabled(bool enabled) // NOLINT(bugprone-virtual-near-miss)
{
    for (CScratchPadRanges* handler : Handlers())
        handler->SetZEnabled(enabled);
}

int CParamScratchPad::RoundRange(float range)
{
    // A float keeps the largest int only as 2^31: rounding that back would
    // overflow, so the result is held within the range of an int.
    const double rounded = static_cast<double>(range) + 0.5;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

} // namespace Orvex::DataModel::GUIWidgets
