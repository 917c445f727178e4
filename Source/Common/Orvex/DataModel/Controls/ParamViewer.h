#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Update.h"
#include "Orvex/DataModel/ConstCapture.h"
#include "Orvex/DataModel/Controls/ParamObject.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"

namespace Orvex::DataModel::Controls {

/// A parameter shown as a position from 0 to 1 (knobs, sliders, meters): the
/// viewer is the value-to-position configuration of its parameter, and its
/// position follows every change of the value and of the configuration.
///
/// Two capture states: the viewer's own (`IsCaptured` and its providers: a
/// gesture of this control, always false for a plain viewer) and the object's
/// (`GetObjectCapture`: whoever captured the object).
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Units: positions are normalised, 0 to 1.
/// Ownership: the object is borrowed and must outlive the viewer or be
/// replaced first; providers and the capture mirror are the viewer's own.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    virtual ConstParamObject& GetObject() = 0;
    /// The position of the object's value, clamped to 0 to 1.
    virtual float GetPosition() const = 0;
    /// Follows the object's capture and release events, whoever causes them;
    /// reads false after `Connect` until the object's next event.
    virtual Core::IConstCapture& GetObjectCapture() = 0;
    /// Notified when the position changes.
    virtual Core::IEventProvider& GetPositionChangedEventProvider() = 0;
};

/// What parameter viewers and controls share: the configuration, the position
/// and the listeners on the object.
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamViewer`.
class CBaseParamViewer : public CParamViewerConfig,
                         public CConstCapture,
                         public virtual IParamViewer,
                         public virtual Core::IUpdate
{
public:
    CBaseParamViewer(const CBaseParamViewer&) = delete;
    CBaseParamViewer& operator=(const CBaseParamViewer&) = delete;
    /// A capture still held is not released.
    ~CBaseParamViewer() override;

    Core::IEventProvider& GetPositionChangedEventProvider() override { return m_PositionChanged; }
    ConstParamObject& GetObject() override { return *m_Object; }
    float GetPosition() const override { return m_Position; }
    Core::IConstCapture& GetObjectCapture() override { return m_ObjectCapture; }
    /// Recomputes the position; runs on every value change of the object.
    void Update() override;

protected:
    /// Shows `object` with the configuration built on its description.
    explicit CBaseParamViewer(ConstParamObject& object);

    /// Moves to `object` and its description; a capture in progress is neither
    /// released nor carried over.
    void Connect(ConstParamObject& object);

    /// Recomputes the position and notifies when it changed.
    virtual void UpdatePosition();

    /// The mirror behind `GetObjectCapture`, for a control that marks the
    /// object's capture state itself.
    Core::ICapture& GetObjectCaptureState() { return m_ObjectCapture; }

private:
    void IgnoreObject();

    float m_Position = 0.0f;
    Core::CCapture m_ObjectCapture;
    ConstParamObject* m_Object;
    Core::CEventProvider m_PositionChanged;
    Core::TCommand<Core::IUpdate> m_ValueListener{this, &Core::IUpdate::Update};
    Core::TCommand<Core::CCapture> m_CaptureListener{&m_ObjectCapture, &Core::CCapture::Capture};
    Core::TCommand<Core::CCapture> m_ReleaseListener{&m_ObjectCapture, &Core::CCapture::Release};
    Core::TCommand<CBaseParamViewer> m_ConfigListener{this, &CBaseParamViewer::UpdatePosition};
};

/// The display-only viewer of meters.
/// Thread: one at a time. Real-time safe: no. Ownership: see `IParamViewer`.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<ConstParamObject>
{
public:
    explicit CParamViewer(ConstParamObject& object) : CBaseParamViewer(object) {}

    void Connect(ConstParamObject& object) override { CBaseParamViewer::Connect(object); }
};

} // namespace Orvex::DataModel::Controls
