/*
 * Turns the object's value into a clamped position and announces its changes. Value events and
 * configuration events both end in UpdatePosition, which compares with the stored position before
 * it notifies.
 */
#include "Orvex/DataModel/Controls/ParamViewer.h"

namespace Orvex::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(ConstParamObject& object)
    : CParamViewerConfig(object.GetInfo()), m_Object(&object)
{
    GetConfigChangedEventProvider().AddListener(m_ConfigListener);
    Connect(object);
}

CBaseParamViewer::~CBaseParamViewer()
{
    IgnoreObject();
    // The provider belongs to a base class and outlives the listener member.
    GetConfigChangedEventProvider().RemoveListener(&m_ConfigListener);
}

void CBaseParamViewer::Connect(ConstParamObject& object)
{
    IgnoreObject();
    m_Object = &object;
    m_Object->GetValueChangedEventProvider().AddListener(m_ValueListener);
    m_Object->GetCaptureEventProvider().AddListener(m_CaptureListener);
    m_Object->GetReleaseEventProvider().AddListener(m_ReleaseListener);
    // This already updates the position through m_ConfigListener, so m_Object has to be the new
    // object by now.
    SetParamInfo(m_Object->GetInfo());
    UpdatePosition();
}

void CBaseParamViewer::IgnoreObject()
{
    m_Object->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
    m_Object->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
    m_Object->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
}

void CBaseParamViewer::Update()
{
    UpdatePosition();
}

void CBaseParamViewer::UpdatePosition()
{
    const float position = ValueToPosition(m_Object->GetValue(), true);
    // At zoom 2 and scroll 0, positions of 0.6 and 0.9 before zooming both clamp to 1, so moving
    // between them is silent.
    if (position < m_Position || position > m_Position)
    {
        m_Position = position;
        m_PositionChanged.Notify();
    }
}

} // namespace Orvex::DataModel::Controls
