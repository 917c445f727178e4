#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"

namespace Orvex::DataModel::Controls {

/// A parameter viewer that also edits its object by position: the model side
/// of knobs, sliders, buttons and the other parameter widgets.
///
/// A gesture is bracketed by `Capture` and `Release`; the control never
/// captures by itself. The object receives one `Capture` and one `Release` per
/// gesture and a `SetValue` per `SetPosition` or `ResetToDefault`; the position
/// shown comes back through the object's value-changed event.
/// A disabled control ignores `SetPosition` and `ResetToDefault` but still
/// follows its object and still captures and releases.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Units: positions are normalised, 0 to 1; ratios are numbers of steps.
/// Ownership: see `IParamViewer`.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    /// Sets the object to the value at `position`, limited to 0 to 1 first; a
    /// NaN changes nothing.
    virtual void SetPosition(float position) = 0;
    /// Sets the object to its description's default value as it is.
    virtual void ResetToDefault() = 0;
    /// `CaptureState` marks the object's capture state (`GetObjectCapture`)
    /// captured and `ReleaseState` released, each notifying only on a change
    /// and touching neither the object nor the control's own gesture: for a
    /// parameter that shows the control's value and takes its captures there.
    virtual void CaptureState() = 0;
    virtual void ReleaseState() = 0;
    /// Fine mode multiplies the steps count by the fine ratio for precise
    /// edits. It is refused (stays off) when the parameter's type does not
    /// allow that many steps; a continuous display has nothing to refine.
    virtual void SetFineMode(bool fineMode) = 0;
    virtual bool IsFineMode() const = 0;
    /// Below 1 gives 1; a change while in fine mode applies at once.
    virtual void SetFineRatio(int ratio) = 0;
    virtual int GetFineRatio() const = 0;
    ParamObject& GetObject() override = 0;
    /// How many ordinary steps a large keyboard step moves.
    virtual float GetLargeStepRatio() const = 0;
};

/// The parameter control of the skins' widgets.
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamViewer`.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<ParamObject>
{
public:
    /// Enabled, fine mode off, fine ratio 10.
    explicit CParamControl(ParamObject& object);
    /// A capture still held is not released.
    ~CParamControl() override;

    void SetEnabled(bool enabled) override { m_Enable.SetEnabled(enabled); }
    bool IsEnabled() const override { return m_Enable.IsEnabled(); }
    Core::IEventProvider& GetEnableChangedEventProvider() override
    {
        return m_Enable.GetEnableChangedEventProvider();
    }

    /// Moves to `object`; a capture in progress is neither released nor
    /// carried over.
    void Connect(ParamObject& object) override;
    /// Captures the object on the first call of a gesture only.
    void Capture() override;
    void SetPosition(float position) override;
    void ResetToDefault() override;
    void CaptureState() override { GetObjectCaptureState().Capture(); }
    void ReleaseState() override { GetObjectCaptureState().Release(); }
    /// Releases the object when this control captured it.
    void Release() override;
    ParamObject& GetObject() override { return *m_WritableObject; }
    float GetLargeStepRatio() const override { return LargeStepRatio; }
    void SetFineMode(bool fineMode) override;
    bool IsFineMode() const override { return m_FineMode; }
    void SetFineRatio(int ratio) override;
    int GetFineRatio() const override { return m_FineRatio; }

private:
    static constexpr float LargeStepRatio = 5.0f;

    void EnterFineMode();
    void LeaveFineMode();

    Core::CEnable m_Enable;
    ParamObject* m_WritableObject;
    int m_FineRatio = 10;
    bool m_FineMode = false;
};

} // namespace Orvex::DataModel::Controls
