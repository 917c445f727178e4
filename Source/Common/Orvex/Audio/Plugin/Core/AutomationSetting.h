#pragma once

#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/System/MTEventProvider.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// Whether the values of one output parameter are written to the host as
/// automation (enabled) or only shown on its control (disabled).
/// Thread: getters any; setters one at a time. Real-time safe: getters yes.
/// Ownership: the event providers stay the record's.
class IAutomationSetting : public virtual Core::IEnable
{
public:
    /// Raised after the enable event whenever the record changes.
    virtual Core::IEventProvider& GetSettingChangedEventProvider() = 0;
};

/// The automation record of the settings lists, the global defaults and the
/// stored state ("version" 1); enabled after default construction.
///
/// The flag is an atomic: the audio thread reads it without a lock while the
/// editor's thread changes it. Events are raised on the changing thread; both
/// providers are thread-safe.
/// Thread: any. Real-time safe: IsEnabled yes; changes no (they raise events
/// under the providers' locks).
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
    CAutomationSetting() = default;
    /// The state of `other`; new events, no listener.
    CAutomationSetting(const CAutomationSetting& other);
    explicit CAutomationSetting(const IAutomationSetting& other);
    /// Takes the state of `other` and raises no event: lists copy records with
    /// it when they grow.
    CAutomationSetting& operator=(const CAutomationSetting& other);
    CAutomationSetting& operator=(const IAutomationSetting& other);
    ~CAutomationSetting() override = default;

    bool IsEnabled() const override { return m_Enabled.load(std::memory_order_relaxed); }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    /// Raises the enable event, then the setting event, only on a change.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetSettingChangedEventProvider() override { return m_SettingChanged; }

    /// Writes int "version" 1, then bool "enabled"; true when both were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads "enabled" (a missing item keeps the state) and raises both events
    /// when the state changed; true when "version" and "enabled" were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    std::atomic<bool> m_Enabled{true};
    System::CMTEventProvider m_EnableChanged;
    System::CMTEventProvider m_SettingChanged;
};

} // namespace Orvex::Audio::Plugin
