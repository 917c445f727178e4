#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Tests {

/// Writes one letter per notification of each watched provider into one text, so
/// a test reads which events fired and in which order ("VS" = value changed,
/// then value set). Stops listening when destroyed.
class CEventLog
{
public:
    CEventLog() = default;
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;
    ~CEventLog()
    {
        for (auto& entry : m_Entries)
            entry->provider.RemoveListener(entry.get());
    }

    void Watch(Core::IEventProvider& provider, char letter)
    {
        m_Entries.push_back(std::make_unique<CEntry>(provider, letter, text));
        provider.AddListener(m_Entries.back().get());
    }

    /// The letters so far, and a fresh start.
    std::string Take()
    {
        std::string taken;
        taken.swap(text);
        return taken;
    }

    std::string text;

private:
    class CEntry : public Core::ICommand
    {
    public:
        CEntry(Core::IEventProvider& watched, char name, std::string& out)
            : provider(watched), letter(name), log(out)
        {
        }
        void Execute() override { log += letter; }

        Core::IEventProvider& provider;
        char letter;
        std::string& log;
    };

    std::vector<std::unique_ptr<CEntry>> m_Entries;
};

} // namespace Orvex::Tests
