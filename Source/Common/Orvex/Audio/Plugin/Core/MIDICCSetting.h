#pragma once

#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/System/MTEventProvider.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// One MIDI control-change mapping of a parameter: whether it is on, the MIDI
/// channel, the controller number, the response curve and the parameter range
/// that the controller's span 0 to 127 covers.
///
/// Units: channel 1 to 16 (0 in an input mapping means any channel), controller
/// number 0 to 127, min and max in the parameter's own units, curve a response
/// curve code (`GetCurveName`).
/// Thread: getters any; setters one at a time. Real-time safe: getters yes.
/// Ownership: the event providers stay the record's.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;
    virtual int GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;
    virtual float GetMin() const = 0;
    virtual void SetMin(float min) = 0;
    virtual float GetMax() const = 0;
    virtual void SetMax(float max) = 0;
    /// Raised whenever any field changes, after the enable event when the
    /// enabled state changed.
    virtual Core::IEventProvider& GetSettingChangedEventProvider() = 0;
};

/// The control-change mapping record of the settings lists, the global
/// defaults and the stored state ("version" 1). Created by type identifier
/// through the object registry.
///
/// The fields are atomics: the audio thread reads them without a lock while the
/// editor's thread sets or reads them. A setter or a read raises its events on
/// the thread that made the change; both providers are thread-safe.
/// Thread: any. Real-time safe: getters yes; setters and reading no (they raise
/// events under the providers' locks).
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ITypeSerializable
{
public:
    static const char* const TypeId;

    /// The curve code of "Linear", the identity response.
    static constexpr int LinearCurve = 6;
    /// Curve codes that have a stored name: 0 to CurveCount - 1.
    static constexpr int CurveCount = 13;

    /// The stored name of a curve code ("Log3" ... "Exp3"), or null for a code
    /// outside 0 to 12. Ownership: a literal.
    static const char* GetCurveName(int curve);
    /// The code whose name equals `name` exactly (case-sensitive), or -1.
    static int FindCurve(const char* name);

    /// Disabled, channel 0, number 0, range 0 to 0, curve "Linear".
    CMIDICCSetting();
    /// The six values of `other`; new events, no listener.
    CMIDICCSetting(const CMIDICCSetting& other);
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    /// Takes the six values of `other` and raises no event: lists copy records
    /// with it when they grow.
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    CMIDICCSetting& operator=(const IMIDICCSetting& other);
    ~CMIDICCSetting() override = default;

    bool IsEnabled() const override { return m_Enabled.load(std::memory_order_relaxed); }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    /// Raises the enable event, then the setting event, only on a change.
    void SetEnabled(bool enabled) override;

    int GetChannel() const override { return m_Channel.load(std::memory_order_relaxed); }
    int GetNumber() const override { return m_Number.load(std::memory_order_relaxed); }
    int GetCurve() const override { return m_Curve.load(std::memory_order_relaxed); }
    float GetMin() const override { return m_Min.load(std::memory_order_relaxed); }
    float GetMax() const override { return m_Max.load(std::memory_order_relaxed); }
    /// Each raises the setting event only when the value changes (floats: when
    /// they compare unequal).
    void SetChannel(int channel) override;
    void SetNumber(int number) override;
    void SetCurve(int curve) override;
    void SetMin(float min) override;
    void SetMax(float max) override;
    Core::IEventProvider& GetSettingChangedEventProvider() override { return m_SettingChanged; }

    /// Writes int "channel", int "version" 1, int "number", bool "enabled",
    /// string "curve" (only for a code with a name), float "min", float "max".
    /// False when an item, the curve included, was not written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads the items back; a missing or unreadable one keeps its field, and a
    /// "min" or "max" that is not a finite number is refused the same way. The
    /// curve becomes "Linear" unless the stored name is one of the table.
    /// Raises the enable event when the enabled state changed and the setting
    /// event once when any field changed. True only when every item was read
    /// and the curve name was known.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeId() const override { return TypeId; }

private:
    /// The six values, compared and copied at once.
    struct SValues
    {
        int channel;
        int number;
        bool enabled;
        float min;
        float max;
        int curve;

        bool operator==(const SValues& other) const;
    };

    SValues GetValues() const;
    void StoreValues(const SValues& values);
    /// Stores `value` into `field`; raises the setting event when it changed.
    template <class T>
    void Change(std::atomic<T>& field, T value);

    std::atomic<int> m_Channel{0};
    std::atomic<int> m_Number{0};
    std::atomic<bool> m_Enabled{false};
    std::atomic<float> m_Min{0.0f};
    std::atomic<float> m_Max{0.0f};
    std::atomic<int> m_Curve{LinearCurve};
    System::CMTEventProvider m_EnableChanged;
    System::CMTEventProvider m_SettingChanged;
};

} // namespace Orvex::Audio::Plugin
