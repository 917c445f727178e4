#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/DataModel/Reverse.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// Ties two writable float parameters in both directions: a change of either is
/// written into the other through a response curve (the forward function from
/// the first to the second, the inverse one back), with the normalisation,
/// reversal and difference options of the parameter link, and a capture of
/// either captures the other.
///
/// Stopping the connection (disabling, pausing and resuming, disconnecting,
/// destroying) releases the side it captured, never the one the user holds.
///
/// The connection is live while it is enabled and both objects are set; going
/// live writes the first object's value into the second. A constrained
/// connection writes the value that a limited side really took back into the
/// side that moved, so the two stay consistent. While paused, values do not
/// cross but captures still do; resuming goes live again from scratch.
///
/// Cycles end because values notify only on change, a running listener is not
/// re-entered, and the nesting depth drops nested propagations except the one
/// write-back of a constrained connection.
/// Thread: one at a time (the thread that changes either object). Real-time
/// safe: propagation yes; going live no (registers listeners).
/// Ownership: the objects are borrowed; the owner disconnects or destroys the
/// connection before either goes away.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    using Object = TICaptureObject<float, IConstParamInfo>;

    /// Disabled, linear, every option off; note the order: the first argument
    /// becomes the second object. Either may be null. Registers nothing.
    CCaptureParamConnection(Object* second, Object* first);
    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
    /// Disables the connection, which releases what it captured.
    ~CCaptureParamConnection() override;

    /// Take the connection down, replace the object, and bring it up again
    /// when it was enabled.
    void SetFirst(Object* first);
    void SetSecond(Object* second);

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    /// With both objects set, enabling makes the connection live and disabling
    /// stops it and releases what it captured; otherwise only the flag is kept.
    /// Notifies the enable-changed provider when the flag changes.
    void SetEnabled(bool enabled) override;
    void Pause(bool paused) override;
    /// Drops the first object, then the second.
    void Disconnect() override;

    /// The forward and inverse functions of the response-curve pair `code`.
    void SetResponseCurve(int code);
    void SetNormalized(bool normalized);
    void SetDiffMode(bool diffMode);
    bool GetDiffMode() const { return m_DiffMode; }
    /// Only stored: it acts from the next propagation on.
    void SetConstrained(bool constrained) { m_Constrained = constrained; }

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEventProvider() override { return m_ReverseChanged; }

protected:
    virtual void OnFirstCaptured();
    virtual void OnFirstValueChanged();
    virtual void OnFirstReleased();
    virtual void OnSecondCaptured();
    virtual void OnSecondValueChanged();
    virtual void OnSecondReleased();

private:
    void ReplaceObject(Object*& place, Object* object);
    static void CaptureOther(Object& other, bool& capturedByConnection);
    static void ReleaseOther(Object& other, bool& capturedByConnection);
    void Listen(Object& object, Core::ICommand& value, Core::ICommand& capture, Core::ICommand& release);
    static void Ignore(Object& object, Core::ICommand& value, Core::ICommand& capture, Core::ICommand& release);
    void Propagate(Object* from, Object* to, float previous);
    float Convert(Object* from, Object* to, float x) const;

    using CListener = TPropagationListener<Core::TCommand<CCaptureParamConnection>>;
    using CGestureListener = TPropagationListener<Core::TCommand<CCaptureParamConnection>, EStepKind::Gesture>;

    Object* m_First = nullptr;
    Object* m_Second = nullptr;
    CListener m_FirstValueListener{this, &CCaptureParamConnection::OnFirstValueChanged};
    CGestureListener m_FirstCaptureListener{this, &CCaptureParamConnection::OnFirstCaptured};
    CGestureListener m_FirstReleaseListener{this, &CCaptureParamConnection::OnFirstReleased};
    CListener m_SecondValueListener{this, &CCaptureParamConnection::OnSecondValueChanged};
    CGestureListener m_SecondCaptureListener{this, &CCaptureParamConnection::OnSecondCaptured};
    CGestureListener m_SecondReleaseListener{this, &CCaptureParamConnection::OnSecondReleased};
    bool m_Enabled = false;
    const Math::IFunction* m_Forward = nullptr;
    const Math::IFunction* m_Inverse = nullptr;
    bool m_Reverse = false;
    Core::CEventProvider m_ReverseChanged;
    bool m_Normalized = false;
    bool m_Constrained = false;
    int m_Depth = 0;
    bool m_DiffMode = false;
    float m_PreviousFirst = 0.0f;
    float m_PreviousSecond = 0.0f;
    Core::CEventProvider m_EnableChanged;
    bool m_Paused = false;
    bool m_SecondCaptured = false;
    bool m_FirstCaptured = false;
};

} // namespace Orvex::DataModel::Objects
