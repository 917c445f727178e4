/*
 * Forwards the edits and capture gestures of a string viewer to the writable object, held in a
 * pointer of its own.
 */
#include "Orvex/DataModel/Controls/StringControl.h"

#include "Orvex/DataModel/Controls/GestureCapture.h"

namespace Orvex::DataModel::Controls {

CStringControl::CStringControl(StringObject& object) : CBaseStringViewer(object), m_WritableObject(&object)
{
    Connect(object);
}

CStringControl::~CStringControl() = default;

void CStringControl::Capture()
{
    CaptureGesture(GetCaptureState(), *m_WritableObject);
}

void CStringControl::Release()
{
    ReleaseGesture(GetCaptureState(), *m_WritableObject);
}

void CStringControl::Connect(StringObject& object)
{
    // Writes and gestures go through this pointer, so it moves together with the base class.
    m_WritableObject = &object;
    CBaseStringViewer::Connect(object);
}

} // namespace Orvex::DataModel::Controls
