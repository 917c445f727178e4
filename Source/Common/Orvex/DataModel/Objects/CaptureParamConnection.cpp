/*
 * Keeps two float parameters in step in both directions, for values and for captures. SetEnabled
 * takes over an existing capture, attaches the listeners, records both values and pushes the first
 * value into the second; later value events go through Propagate, which converts and writes the
 * other side. The recorded values feed the difference mode, m_Depth stops echoes, and two flags
 * remember which captures the connection itself made. Replacing an object, resuming and
 * destruction go through SetEnabled(false), so that listeners and captures come off the objects
 * they were put on.
 */
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"

#include "Orvex/DataModel/Objects/ParamValueMapping.h"
#include "Orvex/DataModel/ResponseCurveFunctions.h"
#include "Orvex/DataModel/SettingBack.h"

namespace Orvex::DataModel::Objects {

CCaptureParamConnection::CCaptureParamConnection(Object* second, Object* first) : m_First(first), m_Second(second)
{
    GetResponseCurveFunctions(LinearResponseCurve, m_Forward, m_Inverse);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Virtual handlers called from a destructor are this class's own, so an override in a derived
    // class does not see these releases.
    SetEnabled(false);
}

void CCaptureParamConnection::SetFirst(Object* first)
{
    ReplaceObject(m_First, first);
}

void CCaptureParamConnection::SetSecond(Object* second)
{
    ReplaceObject(m_Second, second);
}

void CCaptureParamConnection::ReplaceObject(Object*& place, Object* object)
{
    const bool wasEnabled = m_Enabled;
    // This must run while place still holds the old object, whose listeners and capture have to
    // come off. If the connection was enabled, the enable event fires twice, for off and for on.
    SetEnabled(false);
    place = object;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    const bool wasEnabled = m_Enabled;
    if (m_First != nullptr && m_Second != nullptr)
    {
        if (enabled)
        {
            if (wasEnabled)
                return;
            if (m_First->IsCaptured())
                OnFirstCaptured();
            Listen(*m_First, m_FirstValueListener, m_FirstCaptureListener, m_FirstReleaseListener);
            if (!m_First->IsCaptured() && m_Second->IsCaptured())
                OnSecondCaptured();
            Listen(*m_Second, m_SecondValueListener, m_SecondCaptureListener, m_SecondReleaseListener);
            m_Enabled = true;
            m_PreviousFirst = m_First->GetValue();
            m_PreviousSecond = m_Second->GetValue();
            // In difference mode the value recorded just above equals the current one, so this
            // call writes nothing and the offset between the two sides survives.
            OnFirstValueChanged();
        }
        else
        {
            // The listeners go before the releases below; otherwise releasing one side would echo
            // into a release of the side the user holds.
            Ignore(*m_Second, m_SecondValueListener, m_SecondCaptureListener, m_SecondReleaseListener);
            Ignore(*m_First, m_FirstValueListener, m_FirstCaptureListener, m_FirstReleaseListener);
            if (m_SecondCaptured)
                OnFirstReleased();
            if (m_FirstCaptured)
                OnSecondReleased();
        }
    }
    m_Enabled = enabled;
    if (m_Enabled != wasEnabled)
        m_EnableChanged.Notify();
}

void CCaptureParamConnection::Listen(Object& object, Core::ICommand& value, Core::ICommand& capture,
                                     Core::ICommand& release)
{
    object.GetValueChangedEventProvider().AddListener(value);
    object.GetCaptureEventProvider().AddListener(capture);
    object.GetReleaseEventProvider().AddListener(release);
}

void CCaptureParamConnection::Ignore(Object& object, Core::ICommand& value, Core::ICommand& capture,
                                     Core::ICommand& release)
{
    object.GetValueChangedEventProvider().RemoveListener(&value);
    object.GetCaptureEventProvider().RemoveListener(&capture);
    object.GetReleaseEventProvider().RemoveListener(&release);
}

void CCaptureParamConnection::Pause(bool paused)
{
    if (paused == m_Paused)
        return;
    // Cleared before the restart, because Propagate returns early while it is set and the first
    // value would not reach the second.
    m_Paused = paused;
    if (!paused && m_Enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    // The enabled flag survives both calls, so the connection goes live again as soon as two
    // objects are set.
    ReplaceObject(m_First, nullptr);
    ReplaceObject(m_Second, nullptr);
}

void CCaptureParamConnection::SetResponseCurve(int code)
{
    GetResponseCurveFunctions(code, m_Forward, m_Inverse);
    if (m_Enabled)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    if (m_Enabled)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    if (m_Enabled && !diffMode)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    if (m_Enabled)
        OnFirstValueChanged();
    m_ReverseChanged.Notify();
}

void CCaptureParamConnection::OnFirstCaptured()
{
    CaptureOther(*m_Second, m_SecondCaptured);
}

void CCaptureParamConnection::OnFirstReleased()
{
    ReleaseOther(*m_Second, m_SecondCaptured);
}

void CCaptureParamConnection::OnSecondCaptured()
{
    CaptureOther(*m_First, m_FirstCaptured);
}

void CCaptureParamConnection::OnSecondReleased()
{
    ReleaseOther(*m_First, m_FirstCaptured);
}

void CCaptureParamConnection::CaptureOther(Object& other, bool& capturedByConnection)
{
    // Recorded only when this connection makes the capture: the capture of one
    // side echoes back to the side the user holds, and stopping the connection
    // must not end the user's own gesture.
    if (other.IsCaptured())
        return;
    capturedByConnection = true;
    other.Capture();
}

void CCaptureParamConnection::ReleaseOther(Object& other, bool& capturedByConnection)
{
    capturedByConnection = false;
    other.Release();
}

void CCaptureParamConnection::OnFirstValueChanged()
{
    Propagate(m_First, m_Second, m_PreviousFirst);
}

void CCaptureParamConnection::OnSecondValueChanged()
{
    Propagate(m_Second, m_First, m_PreviousSecond);
}

void CCaptureParamConnection::Propagate(Object* from, Object* to, float previous)
{
    if (m_Paused)
        return;
    if (!CSettingBack::Writes(m_DiffMode))
    {
        // Nothing is written here, but both values are still recorded, so the next difference
        // starts from them and does not include this move.
        m_PreviousFirst = m_First != nullptr ? m_First->GetValue() : m_PreviousFirst;
        m_PreviousSecond = m_Second != nullptr ? m_Second->GetValue() : m_PreviousSecond;
        return;
    }
    ++m_Depth;
    const bool writesBack = m_Constrained && !m_DiffMode;
    if ((writesBack || m_Depth <= 1) && from != nullptr && to != nullptr)
    {
        // Difference mode adds the converted move to the other side. If the previous value
        // converts to 0.3, the new one to 0.5 and the other side stands at 0.7, it is set to 0.9
        // and stays 0.4 ahead.
        if (m_DiffMode)
        {
            // A difference of nothing writes nothing: written, it would round
            // the other side off its value whenever the connection is enabled.
            const float moved = from->GetValue();
            if (moved < previous || moved > previous)
                to->SetValue((to->GetValue() + Convert(from, to, moved)) - Convert(from, to, previous));
        }
        else
        {
            // Suppose this gives 8 but the other side accepts only 5. A constrained connection
            // then calls Propagate once more in the opposite direction, which converts 5 back into
            // the side that moved; at depth 2 no further write-back follows. The 0.0f passed there
            // is not read, as writing back excludes difference mode.
            const float converted = Convert(from, to, from->GetValue());
            to->SetValue(converted);
            // The side that moved takes the value the other one really took.
            if (to->GetValue() != converted && writesBack && m_Depth <= 1)
                Propagate(to, from, 0.0f);
        }
        // Read back from the objects after the write, so a value that was limited is recorded as
        // it really stands.
        m_PreviousFirst = m_First->GetValue();
        m_PreviousSecond = m_Second->GetValue();
    }
    --m_Depth;
}

float CCaptureParamConnection::Convert(Object* from, Object* to, float x) const
{
    const Math::IFunction& function = from == m_First ? *m_Forward : *m_Inverse;
    return MapParamValue(x, from->GetConstInfo(), to->GetConstInfo(), function, m_Normalized, m_Reverse);
}

} // namespace Orvex::DataModel::Objects
