#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Orvex/DataModel/PropagationOrder.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <cmath>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Orvex::DataModel::Objects {

/// A read-only capture object whose value is a formula over other model
/// objects: each placeholder name of the parametrized function is bound to a
/// source object (a parameter, a curve or a surface) whose value is pushed into
/// the function at once and again at each of its changes, and each push is
/// told to the object's listeners at once, whether or not the formula's value
/// changed. A capture of the first captured source is signalled as one capture
/// of this object, the release of the last one as its release; nobody edits a
/// formula, so the object itself never reads as captured (`IsCaptured` stays
/// false). Where one change reaches the object again after it told it, or
/// reaches it deep in nested steps, the telling may wait until the change's
/// other steps are done (`CDeferredNotification`), and then tells once.
///
/// TFunction: `IConstant` (formula parameter), `IFunction` (formula curve) or
/// `IBinaryFunction` (formula surface); TBase: the read-only capture object of
/// that kind built over the function, not owning it.
///
/// Thread: one at a time, the thread on which the sources notify (the model's).
/// Real-time safe: no (a curve or surface change clones its function).
/// Ownership: the parametrized function is the object's; the sources are
/// borrowed and must outlive their bindings (`Disconnect` or `Unbind` first).
template <class TFunction, class TBase, class TWrapper>
class TParametrizedCaptureObject : public TBase, public virtual TWrapper, public virtual IPropagationOrder
{
public:
    /// Takes `function` over; unbound: each placeholder keeps its build-time
    /// value (0, the identity, the mean of both arguments).
    explicit TParametrizedCaptureObject(Math::TIParametrizedFunction<TFunction>* function)
        : TBase(function->GetFunction(), false), m_Function(function)
    {
    }
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;
    ~TParametrizedCaptureObject() override { Disconnect(); }

    /// Binds the parameter placeholder `name` to `source`, replacing an earlier
    /// binding of that name, and pushes its value at once.
    void ConnectParam(const char* name, const ConstParamObject& source) { Bind(m_Params, name, source); }
    void ConnectCurve(const char* name, const ConstCurveObject& source) { Bind(m_Curves, name, source); }
    void ConnectSurface(const char* name, const ConstSurfaceObject& source) { Bind(m_Surfaces, name, source); }

    /// Drops every binding to `source` (null drops nothing): its later events
    /// reach nothing, and the placeholders keep the value pushed last.
    void UnbindSource(const ConstParamObject* source) { Unbind(m_Params, source); }
    void UnbindSource(const ConstCurveObject* source) { Unbind(m_Curves, source); }
    void UnbindSource(const ConstSurfaceObject* source) { Unbind(m_Surfaces, source); }

    /// Drops every binding and forgets captures, notifying nobody. The object
    /// may be bound again.
    void Disconnect() override
    {
        m_Captures = 0;
        m_ToldCaptured = false;
        m_Params.clear();
        m_Curves.clear();
        m_Surfaces.clear();
    }

    /// Notified at the first capture and the last release of the bound
    /// sources. Ownership: the object's own.
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }

    void SetPropagationOrder(const SPropagationOrder& order) override
    {
        m_Notification.Place(order);
        m_CaptureNotification.Place(order);
        m_OnCycle = order.onCycle;
    }

    /// The parametrized function; for tests and readers of the names.
    const Math::TIParametrizedFunction<TFunction>& GetParametrizedFunction() const { return *m_Function; }

private:
    /// One binding: listens to the source while it exists.
    template <class TSource>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject& owner, const char* name, const TSource& source)
            : m_Owner(owner), m_Name(name), m_Source(const_cast<TSource&>(source))
        {
            m_Source.GetCaptureEventProvider().AddListener(m_CaptureListener);
            m_Source.GetReleaseEventProvider().AddListener(m_ReleaseListener);
            m_Source.GetValueChangedEventProvider().AddListener(m_ValueListener);
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;
        ~THandler()
        {
            m_Source.GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
            m_Source.GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
            m_Source.GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
        }

        const TSource* GetSource() const { return &m_Source; }

        void OnSourceValueChanged() { m_Owner.Push(m_Name.GetString(), m_Source.GetValue()); }
        void OnSourceCaptured() { m_Owner.OnSourceCaptured(); }
        void OnSourceReleased() { m_Owner.OnSourceReleased(); }

    private:
        TParametrizedCaptureObject& m_Owner;
        Core::CCharString m_Name;
        TSource& m_Source;
        using CListener = TPropagationListener<Core::TCommand<THandler>, EStepKind::Waiting>;
        CListener m_CaptureListener{this, &THandler::OnSourceCaptured};
        CListener m_ReleaseListener{this, &THandler::OnSourceReleased};
        CListener m_ValueListener{this, &THandler::OnSourceValueChanged};
    };

    template <class TSource>
    using TBindings = std::unordered_map<Core::CCharString, std::unique_ptr<THandler<TSource>>,
                                         CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    template <class TSource>
    void Bind(TBindings<TSource>& bindings, const char* name, const TSource& source)
    {
        Core::CCharString key(name);
        bindings.erase(key);
        auto handler = std::make_unique<THandler<TSource>>(*this, name, source);
        THandler<TSource>& bound = *handler;
        bindings.emplace(key, std::move(handler));
        bound.OnSourceValueChanged();
    }

    template <class TSource>
    static void Unbind(TBindings<TSource>& bindings, const TSource* source)
    {
        for (auto binding = bindings.begin(); binding != bindings.end();)
        {
            if (binding->second->GetSource() == source)
                binding = bindings.erase(binding);
            else
                ++binding;
        }
    }

    // A change the function does not know (no placeholder of that name) is
    // not worth a notification.
    void Push(const char* name, float value)
    {
        if (m_Function->SetParamValue(name, value))
            m_Notification.Request();
    }
    void Push(const char* name, const Math::IFunction& curve)
    {
        if (m_Function->BindCurve(name, curve))
            m_Notification.Request();
    }
    void Push(const char* name, const Math::IBinaryFunction& surface)
    {
        if (m_Function->BindSurface(name, surface))
            m_Notification.Request();
    }

    // On a cycle a change can come back to the object many times: a formula
    // parameter on one tells only a change of its own value, so that a group
    // of formulas reading each other settles instead of telling every path
    // through it. Off a cycle it tells every change of a source, as the
    // formulas' rule says.
    void TellChange()
    {
        if constexpr (std::is_same_v<TFunction, Math::IConstant>)
        {
            const float value = this->GetValue();
            const bool same = value == m_Told || (std::isnan(value) && std::isnan(m_Told));
            m_Told = value;
            if (same && m_OnCycle)
                return;
        }
        this->m_ValueChanged.Notify();
    }

    // One count for all bindings: the object is captured from the first
    // source captured to the last one released. A release never seen captured
    // counts below zero, so unbalanced sources cannot fake a release. The
    // state is told as the value is, so that a chain of formulas carries a
    // gesture as far as its values.
    void OnSourceCaptured()
    {
        ++m_Captures;
        m_CaptureNotification.Request();
    }
    void OnSourceReleased()
    {
        --m_Captures;
        m_CaptureNotification.Request();
    }
    void TellCaptureState()
    {
        const bool captured = m_Captures > 0;
        if (captured == m_ToldCaptured)
            return;
        m_ToldCaptured = captured;
        if (captured)
            m_CaptureEvents.Notify();
        else
            m_ReleaseEvents.Notify();
    }

    std::unique_ptr<Math::TIParametrizedFunction<TFunction>> m_Function;
    TBindings<ConstParamObject> m_Params;
    TBindings<ConstCurveObject> m_Curves;
    TBindings<ConstSurfaceObject> m_Surfaces;
    int m_Captures = 0;
    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    Core::TCommand<TParametrizedCaptureObject> m_Tell{this, &TParametrizedCaptureObject::TellChange};
    CDeferredNotification m_Notification{m_Tell};
    bool m_OnCycle = false;
    /// The value last told, of a formula parameter.
    float m_Told = 0.0f;
    /// Whether the capture was told last, rather than the release.
    bool m_ToldCaptured = false;
    Core::TCommand<TParametrizedCaptureObject> m_TellCapture{this, &TParametrizedCaptureObject::TellCaptureState};
    CDeferredNotification m_CaptureNotification{m_TellCapture, EStepKind::Gesture};
};

/// FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE objects.
using CFormulaParam = TParametrizedCaptureObject<Math::IConstant, CConstantToCaptureParamAdapter,
                                                 TIConstCaptureObjectWrapper<float, IConstParamInfo>>;
using CFormulaCurve =
    TParametrizedCaptureObject<Math::IFunction, CConstCaptureCurve,
                               TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>>;
using CFormulaSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, CConstCaptureSurface,
                               TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>>;

} // namespace Orvex::DataModel::Objects
