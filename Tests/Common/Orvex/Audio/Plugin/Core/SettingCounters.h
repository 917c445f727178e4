/*
 * Test helpers that register themselves with event providers when built, turn each notification
 * into a count, and unregister when destroyed. The commands are members that call back into their
 * owner, so a provider must outlive the counter attached to it. Tests read the public counts
 * directly.
 */
#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"

#include <string>
#include <vector>

namespace Orvex::Tests {

/// Counts the events of one settings record (MIDI or automation) and logs
/// their order ("enable", "setting").
class CSettingCounters
{
public:
    template <class Setting>
    explicit CSettingCounters(Setting& setting)
        : m_EnableEvents(&setting.GetEnableChangedEventProvider()),
          m_SettingEvents(&setting.GetSettingChangedEventProvider())
    {
        m_EnableEvents->AddListener(m_EnableListener);
        m_SettingEvents->AddListener(m_SettingListener);
    }
    // The commands hold this object's address, so a copied counter would carry commands that still
    // report to the original.
    CSettingCounters(const CSettingCounters&) = delete;
    CSettingCounters& operator=(const CSettingCounters&) = delete;
    ~CSettingCounters()
    {
        m_EnableEvents->RemoveListener(&m_EnableListener);
        m_SettingEvents->RemoveListener(&m_SettingListener);
    }

    int enableChanged = 0;
    int settingChanged = 0;
    // Both handlers append here, which shows an order that two separate counts cannot: an enable
    // event followed by a setting event gives {"enable", "setting"}.
    std::vector<std::string> order;

private:
    void OnEnableChanged()
    {
        ++enableChanged;
        order.push_back("enable");
    }
    void OnSettingChanged()
    {
        ++settingChanged;
        order.push_back("setting");
    }

    Core::IEventProvider* m_EnableEvents;
    Core::IEventProvider* m_SettingEvents;
    // Initialised before the constructor body runs, so the command is complete when it is
    // registered.
    Core::TCommand<CSettingCounters> m_EnableListener{this, &CSettingCounters::OnEnableChanged};
    Core::TCommand<CSettingCounters> m_SettingListener{this, &CSettingCounters::OnSettingChanged};
};

/// Counts the notifications of one event provider.
class CEventCounter
{
public:
    explicit CEventCounter(Core::IEventProvider& events) : m_Events(&events) { m_Events->AddListener(m_Listener); }
    CEventCounter(const CEventCounter&) = delete;
    CEventCounter& operator=(const CEventCounter&) = delete;
    ~CEventCounter() { m_Events->RemoveListener(&m_Listener); }

    int count = 0;

private:
    void OnEvent() { ++count; }

    Core::IEventProvider* m_Events;
    Core::TCommand<CEventCounter> m_Listener{this, &CEventCounter::OnEvent};
};

} // namespace Orvex::Tests
