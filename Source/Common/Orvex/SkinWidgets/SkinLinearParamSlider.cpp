/*
 * Joins the slider's parts: the orientation goes to both the track and the mouse target, and a
 * size change of the track by default recomputes the one pixel range that mouse and keys share.
 */
#include "Orvex/SkinWidgets/SkinLinearParamSlider.h"

namespace Orvex::DataModel::GUIWidgets {

CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::ParamObject& param) : m_Control(param)
{
    SetAcceptsFocus(true);
    ConnectGraphics();
    m_Graphics.GetTrack().GetSizeEventProvider().AddListener(m_TrackSizeListener);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    DisconnectGraphics();
    // The listener is a member and dies before `m_Graphics`, so the track must let go of it first.
    m_Graphics.GetTrack().GetSizeEventProvider().RemoveListener(&m_TrackSizeListener);
}

void CSkinLinearParamSlider::SetOrientation(bool horizontal)
{
    m_Graphics.GetTrack().SetOrientation(horizontal);
    m_Mouse.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_Mouse.SetPixelRange(pixels);
    m_Keyboard.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    CMultiBitmapLinearDrawer& track = m_Graphics.GetTrack();
    const Core::C2DSize size = track.GetSize();
    // Only the length along the track counts: a horizontal track 200 wide with margins of 10 and
    // 14 gives 176 pixels.
    SetPixelRange((track.IsHorizontal() ? size.width : size.height) - track.GetMarginBefore() -
                  track.GetMarginAfter());
}

} // namespace Orvex::DataModel::GUIWidgets
