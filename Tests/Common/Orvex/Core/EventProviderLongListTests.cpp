// Lists that grow long enough to be indexed keep every rule of short ones:
// order, one call per entry, removal of every entry of a listener, and removal
// of a listener that is running while the list grows.
#include "Orvex/Core/EventProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Core;

namespace {

/// Appends its name to a shared log, then runs its action.
class CNamedListener : public ICommand
{
public:
    CNamedListener(std::string& log, char name) : m_Log(log), m_Name(name) {}

    void Execute() override
    {
        m_Log += m_Name;
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string& m_Log;
    char m_Name;
};

class EventProviderLongListTests : public ::testing::Test
{
protected:
    EventProviderLongListTests()
    {
        for (char name = 'a'; name < 'a' + Count; ++name)
            listeners.push_back(std::make_unique<CNamedListener>(log, name));
    }

    CNamedListener& L(int index) { return *listeners[static_cast<size_t>(index)]; }

    std::string Notified()
    {
        log.clear();
        provider.Notify();
        return log;
    }

    static constexpr int Count = CEventProvider::IndexedLength + 4;
    CEventProvider provider;
    std::string log;
    std::vector<std::unique_ptr<CNamedListener>> listeners;
};

} // namespace

TEST_F(EventProviderLongListTests, RemovalFindsEveryEntryOnEitherSideOfTheIndexedLength)
{
    // "a" is entered before and after the list is indexed, "b" twice before.
    provider.AddListener(&L(0));
    provider.AddListener(&L(1));
    provider.AddListener(&L(1));
    for (int i = 2; i < Count; ++i)
        provider.AddListener(&L(i));
    provider.AddListener(&L(0));
    EXPECT_EQ(Notified(), "abbcdefghijkla");

    provider.RemoveListener(&L(0));
    provider.RemoveListener(&L(1));
    EXPECT_EQ(Notified(), "cdefghijkl");

    for (int i = 2; i < Count - 1; ++i)
        provider.RemoveListener(&L(i));
    provider.AddListener(&L(0));
    EXPECT_EQ(Notified(), "la");
}

TEST_F(EventProviderLongListTests, AListenerRemovedWhileRunningStaysOutOfAListThatGrowsMeanwhile)
{
    provider.AddListener(&L(0));
    provider.AddListener(&L(1));
    L(0).action = [this] {
        provider.RemoveListener(&L(0));
        for (int i = 2; i < Count; ++i)
            provider.AddListener(&L(i));
    };
    EXPECT_EQ(Notified(), "abcdefghijkl");
    L(0).action = nullptr;

    EXPECT_EQ(Notified(), "bcdefghijkl");
    provider.AddListener(&L(0));
    provider.RemoveListener(&L(0));
    EXPECT_EQ(Notified(), "bcdefghijkl");
}
