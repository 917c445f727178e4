#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

#include <climits>
#include <cmath>
#include <type_traits>

namespace Orvex::DataModel {

// One property of any object, reached through member functions bound at
// construction, shown as a capture object of the data model: a parameter
// (IInfo `IConstParamInfo`, value float) or a read-only string (IInfo
// `IConstStringInfo`, value `char const*`). Skins bind controls, links and
// formulas to such a wrapper as to any other parameter or string.
//
// Events the object already has (value changed, captured, released) are
// forwarded one for one; where the object has none, the wrapper makes its own.
// Thread: none of its own; every operation runs on its caller's thread and a
// forwarded event on the thread the object notifies on. Real-time safe:
// GetValue yes (one member call, nothing cached); the rest as the bound members.
// Ownership: the object and its three providers are borrowed and must outlive
// the wrapper unless `Disconnect` is called first; the description is the
// wrapper's own (the creator fills it through `GetInfo`).

/// The value a wrapper of description IInfo exposes.
template <class IInfo>
struct TCaptureValueWrapperTraits;

template <>
struct TCaptureValueWrapperTraits<Objects::IConstParamInfo>
{
    using Value = float;
};

template <>
struct TCaptureValueWrapperTraits<Objects::IConstStringInfo>
{
    using Value = const char*;
};

/// A getter's result as the exposed float: a bool as 0 or 1, an enumeration
/// as its number read unsigned, every other number rounded to float.
template <class T>
float ToWrapperValue(T value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? 1.0f : 0.0f;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<float>(static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(value));
    else
        return static_cast<float>(value);
}

/// The exposed float as a setter's argument: a bool is true for any value but
/// 0 (NaN too); an int is truncated toward zero and saturated to the int
/// range; an enumeration is the int of its number; float and double take the
/// value as it is. A NaN never reaches an int or enumeration setter (see
/// `SkipsSetter`): it has no integer to give.
template <class A>
A FromWrapperValue(float value)
{
    if constexpr (std::is_same_v<A, bool>)
        return value != 0.0f;
    else if constexpr (std::is_integral_v<A>)
    {
        static_assert(std::is_same_v<A, int>, "integer setters take int");
        if (std::isnan(value))
            return 0;
        if (value >= 2147483648.0f)
            return INT_MAX;
        if (value <= -2147483648.0f)
            return INT_MIN;
        return static_cast<int>(value);
    }
    else if constexpr (std::is_enum_v<A>)
        return static_cast<A>(FromWrapperValue<int>(value));
    else
        return static_cast<A>(value);
}

/// Whether `value` is refused before an A setter is called: a NaN for an int or
/// an enumeration.
template <class A>
bool SkipsSetter(float value)
{
    return (std::is_enum_v<A> || (std::is_integral_v<A> && !std::is_same_v<A, bool>)) && std::isnan(value);
}

/// The read-only wrapper. TObject: class of the wrapped object; IInfo and
/// CInfo: the description interface and the class held (`IConstParamInfo` and
/// `CParamInfo`, or `IConstStringInfo` and `CStringInfo`); T: the getter's
/// result (bool, int, float, double, an enumeration, or `char const*` for
/// strings); TGetterClass: the class that declares the getter, TObject itself
/// or one of its bases (a read-only interface whose writable form is TObject).
template <class TObject, class IInfo, class CInfo, class T, class TGetterClass = TObject>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<typename TCaptureValueWrapperTraits<IInfo>::Value, IInfo>
{
    static_assert(std::is_base_of_v<TGetterClass, TObject>, "the getter is a member of the object");

public:
    using Value = typename TCaptureValueWrapperTraits<IInfo>::Value;
    using Getter = T (TGetterClass::*)() const;

    /// Listens to each source given (any may be null). The description starts
    /// continuous from 0 to 0 with empty texts (strings: empty texts).
    TConstCaptureValueWrapper(TObject* object, Getter getter, Core::IEventProvider* valueChangedSource,
                              Core::IEventProvider* captureSource, Core::IEventProvider* releaseSource)
        : m_Object(object), m_Getter(getter), m_CaptureSource(captureSource), m_ReleaseSource(releaseSource),
          m_ValueChangedSource(valueChangedSource)
    {
        if (m_CaptureSource != nullptr)
            m_CaptureSource->AddListener(m_CaptureListener);
        if (m_ReleaseSource != nullptr)
            m_ReleaseSource->AddListener(m_ReleaseListener);
        if (m_ValueChangedSource != nullptr)
            m_ValueChangedSource->AddListener(m_ValueChangedListener);
    }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    /// Stops listening to the sources still held; notifies nobody.
    ~TConstCaptureValueWrapper() override { RemoveListeners(); }

    /// The getter's result, converted; the description's default once there is
    /// no object.
    Value GetValue() const override
    {
        if (m_Object == nullptr)
            return GetInfoDefault();
        if constexpr (std::is_same_v<Value, float>)
            return ToWrapperValue((m_Object->*m_Getter)());
        else
            return (m_Object->*m_Getter)();
    }

    const IInfo& GetConstInfo() const override { return m_Info; }
    CInfo& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_Captured; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_Released; }
    bool IsCaptured() const override { return m_IsCaptured; }

    /// Stops listening, forgets the object and its sources and clears the
    /// captured flag, all without a notification. The wrapper then stands alone
    /// and is never connected again.
    void Disconnect() override
    {
        RemoveListeners();
        m_Object = nullptr;
        m_CaptureSource = nullptr;
        m_ReleaseSource = nullptr;
        m_ValueChangedSource = nullptr;
        m_IsCaptured = false;
    }

protected:
    TObject* GetObject() const { return m_Object; }
    bool HasValueChangedSource() const { return m_ValueChangedSource != nullptr; }
    bool HasCaptureSource() const { return m_CaptureSource != nullptr; }
    bool HasReleaseSource() const { return m_ReleaseSource != nullptr; }
    void NotifyValueChanged() { m_ValueChanged.Notify(); }

    /// Sets the captured flag and notifies the capture or release listeners,
    /// only when the flag changes.
    void ChangeCaptured(bool captured)
    {
        if (m_IsCaptured == captured)
            return;
        m_IsCaptured = captured;
        if (captured)
            m_Captured.Notify();
        else
            m_Released.Notify();
    }

private:
    Value GetInfoDefault() const
    {
        if constexpr (std::is_same_v<Value, float>)
            return m_Info.GetDefault();
        else
            return m_Info.GetDefaultValue();
    }

    // Each event of the object is one event of the wrapper, whatever the
    // wrapper's own state.
    void OnObjectValueChanged() { m_ValueChanged.Notify(); }

    void OnObjectCaptured()
    {
        m_IsCaptured = true;
        m_Captured.Notify();
    }

    void OnObjectReleased()
    {
        m_IsCaptured = false;
        m_Released.Notify();
    }

    void RemoveListeners()
    {
        if (m_CaptureSource != nullptr)
            m_CaptureSource->RemoveListener(&m_CaptureListener);
        if (m_ReleaseSource != nullptr)
            m_ReleaseSource->RemoveListener(&m_ReleaseListener);
        if (m_ValueChangedSource != nullptr)
            m_ValueChangedSource->RemoveListener(&m_ValueChangedListener);
    }

    CInfo m_Info;
    TObject* m_Object;
    Getter m_Getter;
    Core::IEventProvider* m_CaptureSource;
    Core::IEventProvider* m_ReleaseSource;
    Core::IEventProvider* m_ValueChangedSource;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_Captured;
    Core::CEventProvider m_Released;
    Core::TCommand<TConstCaptureValueWrapper> m_ValueChangedListener{
        this, &TConstCaptureValueWrapper::OnObjectValueChanged};
    Core::TCommand<TConstCaptureValueWrapper> m_CaptureListener{this, &TConstCaptureValueWrapper::OnObjectCaptured};
    Core::TCommand<TConstCaptureValueWrapper> m_ReleaseListener{this, &TConstCaptureValueWrapper::OnObjectReleased};
    bool m_IsCaptured = false;
};

/// The writable wrapper, for parameters only: adds a setter taking TSetArg
/// (bool, int, float, double or an enumeration) and optional capture and
/// release members, given together or not at all.
template <class TObject, class IInfo, class CInfo, class T, class TSetArg, class TGetterClass = TObject>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<TObject, IInfo, CInfo, T, TGetterClass>,
                             public virtual TICaptureObjectWrapper<float, IInfo>
{
    static_assert(std::is_same_v<IInfo, Objects::IConstParamInfo>, "only parameters are writable");
    using Base = TConstCaptureValueWrapper<TObject, IInfo, CInfo, T, TGetterClass>;

public:
    using Setter = void (TObject::*)(TSetArg);
    using Member = void (TObject::*)();

    /// `setter` is required; `capture` and `release` may be null.
    TCaptureValueWrapper(TObject* object, typename Base::Getter getter, Setter setter, Member capture,
                         Member release, Core::IEventProvider* valueChangedSource,
                         Core::IEventProvider* captureSource, Core::IEventProvider* releaseSource)
        : Base(object, getter, valueChangedSource, captureSource, releaseSource), m_Setter(setter),
          m_Capture(capture), m_Release(release)
    {
    }

    /// Calls the setter with the converted value; an enumeration's value is
    /// first clamped to the description's range, so that the setter only ever
    /// sees a published enumerator. A NaN for an int or an enumeration calls
    /// no setter. Without a value-changed source the wrapper then notifies its
    /// listeners itself, on every call, also when nothing changed, the value
    /// was refused or there is no object; with one it leaves the notification
    /// to the object.
    void SetValue(float value) override
    {
        if constexpr (std::is_enum_v<TSetArg>)
            value = ClampToRange(value);
        TObject* object = this->GetObject();
        if (object != nullptr && !SkipsSetter<TSetArg>(value))
            (object->*m_Setter)(FromWrapperValue<TSetArg>(value));
        if (!this->HasValueChangedSource())
            this->NotifyValueChanged();
    }

    /// Calls the capture member. When the object reports its captures (a
    /// capture source and both members), its event sets the flag; otherwise
    /// the wrapper sets it, notifying only when it was clear.
    void Capture() override
    {
        if (m_Capture != nullptr && this->GetObject() != nullptr)
            (this->GetObject()->*m_Capture)();
        if (this->HasCaptureSource() && HasCaptureMembers())
            return;
        this->ChangeCaptured(true);
    }

    /// The counterpart of `Capture`.
    void Release() override
    {
        if (m_Release != nullptr && this->GetObject() != nullptr)
            (this->GetObject()->*m_Release)();
        if (this->HasReleaseSource() && HasCaptureMembers())
            return;
        this->ChangeCaptured(false);
    }

private:
    bool HasCaptureMembers() const { return m_Capture != nullptr && m_Release != nullptr; }

    float ClampToRange(float value) const
    {
        const auto& info = this->GetConstInfo();
        if (std::isnan(value))
            return value;
        return value < info.GetMin() ? info.GetMin() : (value > info.GetMax() ? info.GetMax() : value);
    }

    Setter m_Setter;
    Member m_Capture;
    Member m_Release;
};

} // namespace Orvex::DataModel
