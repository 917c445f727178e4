// The widget elements one skin may build, its collection items' included: a
// skin past the budget is refused with one error, and a collection item's
// places come back when the item goes.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/UI/SkinUI.h"
#include "Orvex/SkinEngine/UI/WidgetBudget.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Support/Occurrences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CSkinWindowBench;

std::vector<std::string> TakeBudgetAlerts()
{
    std::vector<std::string> alerts;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        alerts.push_back(alert.messageText + "|" + alert.informativeText);
    return alerts;
}

/// Sets its flag when run, so that a test can wait for the commands posted
/// before it.
class CMarkerCommand : public Core::ICommand
{
public:
    explicit CMarkerCommand(std::shared_ptr<bool> ran) : m_Ran(std::move(ran)) {}
    void Execute() override { *m_Ran = true; }

private:
    std::shared_ptr<bool> m_Ran;
};

/// Turns the run loop until what was posted to the skin model's invoker so
/// far has run: discarded collection items are destroyed through it, at the
/// model's next update tick, which a run loop that is merely idle may not have
/// reached yet. False when that did not happen within a few seconds.
bool RunUntilModelPostsRan(CSkinWindowBench& bench)
{
    System::IThreadInvoker* invoker = bench.window->GetSkinUI().GetModel().GetThreadInvoker();
    if (invoker == nullptr)
        return false;
    auto ran = std::make_shared<bool>(false);
    invoker->Post(new CMarkerCommand(ran), true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!*ran && std::chrono::steady_clock::now() < end)
        Platform::RunLoops::CRunLoop::GetCurrent()->RunOnce(Platform::RunLoops::DefaultRunLoopMode, 0.1);
    return *ran;
}

/// `count` rows without a size, written as one repeated element.
std::string Rows(int count)
{
    return "<REPEAT count=\"" + std::to_string(count) + "\"><ROW width=\"0\" height=\"0\"/></REPEAT>";
}

TEST(WidgetBudget, ASkinPastTheBudgetIsRefusedWithOneErrorAndTheNextSkinStartsAfresh)
{
    CSkinWindowBench bench;
    bench.window->SetShowParsingReport(true);
    TakeBudgetAlerts();
    // The column takes one place, its rows all the others and one more.
    EXPECT_FALSE(bench.Open("<SKIN><COLUMN>" + Rows(CWidgetBudget::MaxWidgets) + "</COLUMN></SKIN>"));
    std::vector<std::string> alerts = TakeBudgetAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(Orvex::Tests::CountOccurrences(alerts[0], "Too many widgets: no more are built."), 1)
        << alerts[0].substr(0, 2000);
    EXPECT_FALSE(bench.window->IsLoaded());

    bench.window->Close();
    EXPECT_TRUE(bench.Open("<SKIN><COLUMN>" + Rows(CWidgetBudget::MaxWidgets - 1) + "</COLUMN></SKIN>"));
    EXPECT_TRUE(TakeBudgetAlerts().empty());
}

TEST(WidgetBudget, CollectionItemsShareTheSkinsBudgetAndGiveTheirPlacesBack)
{
    CSkinWindowBench bench;
    TakeBudgetAlerts();
    // Rows fill the budget but for two items of ten places each; an item
    // ends with the one row that has a height, so the skin is as high as its
    // whole items.
    constexpr int ItemPlaces = 10;
    ASSERT_TRUE(bench.Open("<SKIN><COLUMN>" + Rows(CWidgetBudget::MaxWidgets - 1 - 2 * ItemPlaces) +
                           R"(<COLLECTION id="rows" count="2" max_count="3">)" + Rows(ItemPlaces - 1) +
                           R"(<ROW width="1" height="1"/></COLLECTION></COLUMN>)"
                           R"(<EXPOSED_OBJECTS object_ids="rows.count"/></SKIN>)"));
    EXPECT_TRUE(TakeBudgetAlerts().empty());
    EXPECT_EQ(bench.window->GetSize().height, 2.0f);

    auto* count = bench.Find<DataModel::ParamObject>("rows.count");
    ASSERT_NE(count, nullptr);
    count->SetValue(3.0f);
    const std::vector<std::string> alerts = TakeBudgetAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(Orvex::Tests::CountOccurrences(alerts[0], "Too many widgets: no more are built."), 1)
        << alerts[0].substr(0, 2000);
    EXPECT_EQ(bench.window->GetSize().height, 2.0f) << "the third item has no place";

    // The items that go give their places back once they are destroyed.
    count->SetValue(1.0f);
    ASSERT_TRUE(RunUntilModelPostsRan(bench));
    count->SetValue(2.0f);
    EXPECT_EQ(bench.window->GetSize().height, 2.0f);
}

} // namespace
} // namespace Orvex::SkinEngine
