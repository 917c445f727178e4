/*
 * Tests a connection that keeps two parameters in step in both directions. It goes live once it is
 * enabled and has both objects, and at that moment the first is written into the second;
 * afterwards a change of either one moves the other. Options shape the mapping: a response curve
 * with its inverse, normalized and reversed values, or a difference mode that carries changes
 * instead of values. Captures cross as well, and the connection has to release what it captured
 * when it stops.
 */
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"

#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::CRangedParam;

namespace {

constexpr int SquareResponseCurve = 8;

/// A connection as the model builds it: enabled before it has objects, then
/// given the first and the second.
std::unique_ptr<CCaptureParamConnection> Connect(CRangedParam& first, CRangedParam& second)
{
    auto connection = std::make_unique<CCaptureParamConnection>(nullptr, nullptr);
    connection->SetEnabled(true);
    connection->SetFirst(&first);
    connection->SetSecond(&second);
    // The connection is live on return, so the second parameter already holds the first one's
    // value, limited to its own range.
    return connection;
}

} // namespace

TEST(CaptureParamConnectionTests, GoingLiveWritesTheFirstIntoTheSecond)
{
    CRangedParam first(0.0f, 1.0f, 0.3f);
    CRangedParam second(0.0f, 1.0f, 0.9f);
    CCaptureParamConnection connection(nullptr, nullptr);
    connection.SetEnabled(true);
    connection.SetFirst(&first);
    EXPECT_EQ(second.GetValue(), 0.9f) << "enabled in name only without the second object";
    connection.SetSecond(&second);
    EXPECT_EQ(second.GetValue(), 0.3f);
    second.SetValue(0.6f);
    EXPECT_EQ(first.GetValue(), 0.6f) << "both ways";
}

TEST(CaptureParamConnectionTests, TheConstructorTakesTheSecondObjectFirst)
{
    CRangedParam first(0.0f, 1.0f, 0.3f);
    CRangedParam second(0.0f, 1.0f, 0.9f);
    // The arguments are in reverse order: the object passed last plays the role of the first, so
    // enabling writes its 0.3 over the 0.9.
    CCaptureParamConnection connection(&second, &first);
    EXPECT_FALSE(connection.IsEnabled());
    EXPECT_EQ(second.GetValue(), 0.9f);
    connection.SetEnabled(true);
    EXPECT_EQ(second.GetValue(), 0.3f);
}

TEST(CaptureParamConnectionTests, AConstrainedConnectionWritesTheLimitedValueBack)
{
    const struct
    {
        bool constrained;
        float firstAfter;
    } cases[] = {{true, 0.5f}, {false, 0.8f}};
    for (const auto& c : cases)
    {
        CRangedParam first(0.0f, 1.0f, 0.0f);
        // The range ends at 0.5, so the 0.8 written below cannot be stored and the two parameters
        // would drift apart.
        CRangedParam second(0.0f, 0.5f, 0.0f);
        auto connection = Connect(first, second);
        connection->SetConstrained(c.constrained);

        int secondChanges = 0;
        // The counts are nested so that both cover the same single SetValue; the inner one is
        // stored from within the outer action.
        const int firstChanges = CountNotifications(first.GetValueChangedEventProvider(), [&] {
            secondChanges = CountNotifications(second.GetValueChangedEventProvider(), [&] { first.SetValue(0.8f); });
        });
        EXPECT_EQ(second.GetValue(), 0.5f) << c.constrained;
        EXPECT_EQ(first.GetValue(), c.firstAfter) << c.constrained;
        EXPECT_EQ(secondChanges, 1) << "no feedback loop";
        // Constrained, the first changes to 0.8 and then back to 0.5, which makes two; otherwise
        // it stays at 0.8 after one change.
        EXPECT_EQ(firstChanges, c.constrained ? 2 : 1) << "no feedback loop";
    }
}

TEST(CaptureParamConnectionTests, AResponseCurveMapsForwardAndBack)
{
    CRangedParam first(0.0f, 1.0f, 0.0f);
    CRangedParam second(0.0f, 1.0f, 0.0f);
    auto connection = Connect(first, second);
    connection->SetConstrained(true);
    connection->SetResponseCurve(SquareResponseCurve);

    // Being constrained, the connection maps the stored 0.36 back through the root, which lands on
    // 0.6 again.
    first.SetValue(0.6f);
    EXPECT_FLOAT_EQ(second.GetValue(), 0.36f);
    EXPECT_FLOAT_EQ(first.GetValue(), 0.6f) << "forward and back again leave it in place";
    second.SetValue(0.25f);
    EXPECT_FLOAT_EQ(first.GetValue(), 0.5f) << "the second moves the first through the inverse";
}

TEST(CaptureParamConnectionTests, DiffModeKeepsTheOffset)
{
    CRangedParam first(0.0f, 10.0f, 2.0f);
    CRangedParam second(0.0f, 10.0f, 2.0f);
    auto connection = Connect(first, second);
    connection->SetDiffMode(true);
    // Both start at 2, so the offset is 0 and the change of +3 takes the first to 5 as well.
    second.SetValue(5.0f);
    EXPECT_EQ(first.GetValue(), 5.0f);
    first.SetValue(1.0f);
    EXPECT_EQ(second.GetValue(), 1.0f);

    connection->Pause(true);
    // The first stays at 1 while the second moves to 4, which makes the offset 3.
    second.SetValue(4.0f);
    connection->Pause(false);
    EXPECT_EQ(second.GetValue(), 4.0f) << "resuming in diff mode keeps the new offset";
    first.SetValue(2.0f);
    EXPECT_EQ(second.GetValue(), 5.0f);
    // The change of +1 is applied to the first, 2 to 3, so the offset of 3 holds in this direction
    // too.
    second.SetValue(6.0f);
    EXPECT_EQ(first.GetValue(), 3.0f);
}

TEST(CaptureParamConnectionTests, WhilePausedOnlyCapturesCross)
{
    CRangedParam first(0.0f, 1.0f, 0.2f);
    CRangedParam second(0.0f, 1.0f, 0.2f);
    auto connection = Connect(first, second);
    connection->Pause(true);
    // The value is held back while a capture made on the other side still gets through.
    first.SetValue(0.7f);
    EXPECT_EQ(second.GetValue(), 0.2f);
    second.Capture();
    EXPECT_TRUE(first.IsCaptured());
    second.Release();
    EXPECT_FALSE(first.IsCaptured());

    connection->Pause(false);
    EXPECT_EQ(second.GetValue(), 0.7f) << "resuming writes the first into the second";
}

TEST(CaptureParamConnectionTests, ReleasesWhatItCapturedWhenItStops)
{
    const struct
    {
        const char* name;
        std::function<void(std::unique_ptr<CCaptureParamConnection>&)> stop;
    } cases[] = {
        {"disabled", [](auto& connection) { connection->SetEnabled(false); }},
        {"disconnected", [](auto& connection) { connection->Disconnect(); }},
        {"destroyed", [](auto& connection) { connection.reset(); }},
    };
    for (const auto& c : cases)
    {
        // Either side can be the one the user holds, so each way of stopping is tried with the
        // capture crossing in both directions.
        for (const bool firstMoves : {true, false})
        {
            CRangedParam first(0.0f, 1.0f, 0.5f);
            CRangedParam second(0.0f, 1.0f, 0.5f);
            auto connection = Connect(first, second);
            CRangedParam& user = firstMoves ? first : second;
            CRangedParam& other = firstMoves ? second : first;
            user.Capture();
            // Makes sure the capture crossed, since the check after stopping would otherwise prove
            // nothing.
            ASSERT_TRUE(other.IsCaptured()) << c.name;
            c.stop(connection);
            EXPECT_FALSE(other.IsCaptured()) << c.name;
            EXPECT_TRUE(user.IsCaptured()) << c.name << ": the user's own capture stays";
        }
    }
}

TEST(CaptureParamConnectionTests, ReverseNotifiesAndRewrites)
{
    CRangedParam first(0.0f, 1.0f, 0.25f);
    CRangedParam second(0.0f, 1.0f, 0.0f);
    auto connection = Connect(first, second);
    // Set outside the counted action. Both ranges are 0 to 1, so the second still holds 0.25 until
    // the reversal makes it 1 - 0.25 = 0.75.
    connection->SetNormalized(true);
    const int notifications =
        CountNotifications(connection->GetReverseChangedEventProvider(), [&] { connection->SetReverse(true); });
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(second.GetValue(), 0.75f);
    EXPECT_EQ(first.GetValue(), 0.25f);
}
