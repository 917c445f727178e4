/*
 * Keeps one enabled flag in an atomic and notifies listeners when it changes. DeSerialize sets the
 * flag through SetEnabled, so a restored value notifies just as a direct change does; construction
 * and assignment copy the flag silently.
 */
#include "Orvex/Audio/Plugin/Core/AutomationSetting.h"

#include "Orvex/Core/Serialization/DataStream.h"

namespace Orvex::Audio::Plugin {

CAutomationSetting::CAutomationSetting(const CAutomationSetting& other) : m_Enabled(other.IsEnabled())
{
}

CAutomationSetting::CAutomationSetting(const IAutomationSetting& other) : m_Enabled(other.IsEnabled())
{
}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& other)
{
    m_Enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& other)
{
    m_Enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

void CAutomationSetting::SetEnabled(bool enabled)
{
    // Exchange stores and compares in one step, so when two threads set the same new value, only
    // one of them notifies.
    if (m_Enabled.exchange(enabled, std::memory_order_relaxed) == enabled)
        return;
    m_EnableChanged.Notify();
    m_SettingChanged.Notify();
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 1;
    const bool enabled = IsEnabled();
    const bool versionWritten = stream.Write("version", version);
    // The write stands before && so that "enabled" is still written when "version" failed.
    return stream.Write("enabled", enabled) && versionWritten;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool versionRead = stream.Read("version", version);
    // Starts from the current flag, so SetEnabled sees no change if the read leaves it untouched.
    bool enabled = IsEnabled();
    const bool enabledRead = stream.Read("enabled", enabled);
    SetEnabled(enabled);
    return versionRead && enabledRead;
}

} // namespace Orvex::Audio::Plugin
