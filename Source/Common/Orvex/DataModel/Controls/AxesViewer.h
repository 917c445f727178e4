#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Update.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <array>
#include <utility>

namespace Orvex::DataModel::Controls {

/// What curve and surface viewers share: a function object (`Object`, whose
/// description has an x, a y and, with three axes, a z axis), one
/// value-to-position configuration per axis, and the providers that tell
/// their widget to redraw. `Interface` is the viewer interface implemented.
///
/// Any notification of an axis configuration is re-notified as configuration
/// changed, then changed; a zoom change of an axis also as zoom changed; a
/// change of the object's value as changed; the object's capture and release
/// on the viewer's providers.
/// Thread: one at a time (the GUI thread of the widget). Real-time safe: no.
/// Ownership: the object is borrowed and must outlive the viewer or be
/// replaced first; configurations and providers are the viewer's own.
template <class Interface, class Object, int Count>
class TAxesViewer : public virtual Interface, public virtual Core::IUpdate, public virtual Core::TIConnect<Object>
{
public:
    TAxesViewer(const TAxesViewer&) = delete;
    TAxesViewer& operator=(const TAxesViewer&) = delete;
    ~TAxesViewer() override
    {
        IgnoreObject();
        for (CParamViewerConfig& config : m_Configs)
        {
            config.GetConfigChangedEventProvider().RemoveListener(&m_ConfigListener);
            config.GetZoomChangedEventProvider().RemoveListener(&m_ZoomListener);
        }
    }

    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }
    /// The object's capture state.
    bool IsCaptured() const override { return m_Object->IsCaptured(); }
    Object& GetObject() override { return *m_Object; }
    IParamViewerConfig& GetXConfig() override { return m_Configs[0]; }
    const IParamViewerConfig& GetConstXConfig() const override { return m_Configs[0]; }
    IParamViewerConfig& GetYConfig() override { return m_Configs[1]; }
    const IParamViewerConfig& GetConstYConfig() const override { return m_Configs[1]; }
    /// Each axis back to the steps count of its type, x first.
    void ResetStepsCount() override
    {
        for (CParamViewerConfig& config : m_Configs)
            config.ResetStepsCount();
    }
    Core::IEventProvider& GetChangedEventProvider() override { return m_Changed; }
    Core::IEventProvider& GetConfigChangedEventProvider() override { return m_ConfigChanged; }
    Core::IEventProvider& GetZoomChangedEventProvider() override { return m_ZoomChanged; }
    /// Notifies changed; runs on every value change of the object.
    void Update() override { m_Changed.Notify(); }

protected:
    explicit TAxesViewer(Object& object)
        : m_Object(&object), m_Configs(MakeConfigs(object, std::make_integer_sequence<int, Count>()))
    {
        for (CParamViewerConfig& config : m_Configs)
        {
            config.GetConfigChangedEventProvider().AddListener(m_ConfigListener);
            config.GetZoomChangedEventProvider().AddListener(m_ZoomListener);
        }
        ConnectObject(object);
    }

    /// Moves to `object` and binds each axis to the new axis description; an
    /// axis keeps its zoom, scroll, reversal, response curve and log scale.
    /// Each axis notifies once through its configuration-changed event.
    void ConnectObject(Object& object)
    {
        IgnoreObject();
        m_Object = &object;
        m_Object->GetValueChangedEventProvider().AddListener(m_ValueListener);
        m_Object->GetCaptureEventProvider().AddListener(m_CaptureListener);
        m_Object->GetReleaseEventProvider().AddListener(m_ReleaseListener);
        for (int axis = 0; axis < Count; ++axis)
            m_Configs[axis].SetParamInfo(AxisInfo(object, axis));
    }

    const CParamViewerConfig& Axis(int axis) const { return m_Configs[axis]; }
    CParamViewerConfig& Axis(int axis) { return m_Configs[axis]; }
    const Object& GetConstObject() const { return *m_Object; }

    /// Configuration changed, then changed.
    void NotifyConfigChanged()
    {
        m_ConfigChanged.Notify();
        m_Changed.Notify();
    }

private:
    using Configs = std::array<CParamViewerConfig, Count>;

    static Objects::IConstParamInfo& AxisInfo(Object& object, int axis)
    {
        auto& info = object.GetInfo();
        if constexpr (Count == 3)
        {
            if (axis == 2)
                return info.GetZInfo();
        }
        return axis == 0 ? info.GetXInfo() : info.GetYInfo();
    }

    template <int... Axes>
    static Configs MakeConfigs(Object& object, std::integer_sequence<int, Axes...>)
    {
        return {CParamViewerConfig(AxisInfo(object, Axes))...};
    }

    void IgnoreObject()
    {
        m_Object->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
        m_Object->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
        m_Object->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    }

    Object* m_Object;
    Configs m_Configs;
    Core::CEventProvider m_Changed;
    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    Core::CEventProvider m_ConfigChanged;
    Core::CEventProvider m_ZoomChanged;
    Core::TCommand<Core::IUpdate> m_ValueListener{this, &Core::IUpdate::Update};
    Core::TConstCommand<Core::INotify> m_CaptureListener{&m_CaptureEvents, &Core::INotify::Notify};
    Core::TConstCommand<Core::INotify> m_ReleaseListener{&m_ReleaseEvents, &Core::INotify::Notify};
    Core::TCommand<TAxesViewer> m_ConfigListener{this, &TAxesViewer::NotifyConfigChanged};
    Core::TConstCommand<Core::INotify> m_ZoomListener{&m_ZoomChanged, &Core::INotify::Notify};
};

} // namespace Orvex::DataModel::Controls
