/*
 * Tests proxies that pass on a source's value and capture state at timer ticks instead of at every
 * change. TSpyFactory is the source and counts how often its value is copied; the fake timer lets
 * a test end a period by hand. Whatever happens to the source between two ticks is folded into one
 * update, so the checks compare the copy count, the value read from the proxy and the letters
 * logged by a tick.
 */
#include "Orvex/DataModel/ConstCaptureObjectTimerProxy.h"

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/ValueFactory.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Support/Core/CaptureEventLog.h"
#include "Support/Core/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex;
using namespace Orvex::DataModel;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::WatchCaptureObject;

namespace {

/// An output factory as the plug-in core hands it out: each read is a new
/// copy, counted.
template <class T, class Info, class CInfo>
class TSpyFactory : public virtual TIConstCaptureObjectFactory<T, Info>, public Core::CCapture
{
public:
    using Copy = typename Core::TValueFactory<T>::Copy;

    TSpyFactory() = default;
    explicit TSpyFactory(T value) { m_Value.SetValue(value); }

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_Value.GetValueChangedEventProvider(); }
    Copy CreateValue() override
    {
        // Counts every read, including the one that gives the proxy its initial value.
        ++copies;
        return m_Value.CreateValue();
    }
    const Info& GetConstInfo() const override { return m_Info; }
    Info& GetInfo() override { return m_Info; }

    void SetValue(T value) { m_Value.SetValue(value); }

    int copies = 0;

private:
    Core::TValueFactory<T> m_Value;
    CInfo m_Info;
};

using CSpyText = TSpyFactory<const char*, Objects::IConstStringInfo, Objects::CStringInfo>;
using CSpyCurve = TSpyFactory<const Math::IFunction&, Objects::IConstCurveInfo, Objects::CCurveInfo>;

/// A text proxy ticked by the test; notifications logged as C, V and R.
class ConstCaptureObjectTimerProxyTest : public ::testing::Test
{
protected:
    void SetUp() override { WatchCaptureObject(log, proxy); }

    // Returns everything logged since the last Take, so a notification sent before the tick would
    // show up here as well.
    std::string Tick()
    {
        timer.Tick();
        return log.Take();
    }

    // The proxy refers to the source and the timer, so both are declared before it and are
    // destroyed after it.
    CSpyText source{"first"};
    CFakeTimerProvider timer;
    CConstStringTimerProxy proxy{source, &timer};
    CEventLog log;
};

TEST_F(ConstCaptureObjectTimerProxyTest, CopiesOncePerTickAndOnlyAfterAChange)
{
    EXPECT_STREQ("first", proxy.GetValue());
    EXPECT_EQ(1, source.copies);
    EXPECT_EQ("", Tick());
    EXPECT_EQ(1, source.copies);

    // Ten changes cost one copy: the count goes from 1 to 2, and texts 0 to 8 never reach the
    // proxy. Each c_str() points into a temporary that dies with its statement, so the source has
    // to keep its own text.
    for (int i = 0; i < 10; ++i)
        source.SetValue(("text " + std::to_string(i)).c_str());
    EXPECT_STREQ("first", proxy.GetValue());
    EXPECT_EQ("V", Tick());
    EXPECT_EQ(2, source.copies);
    EXPECT_STREQ("text 9", proxy.GetValue());
    EXPECT_EQ("", Tick());
    EXPECT_EQ(2, source.copies);
}

TEST_F(ConstCaptureObjectTimerProxyTest, PublishesCaptureBeforeAndReleaseAfterTheValue)
{
    source.Capture();
    source.SetValue("dragged");
    EXPECT_FALSE(proxy.IsCaptured());
    // Capture goes first so that a listener already knows of the gesture when its first value
    // arrives; at the end, V before R keeps the last value inside the gesture.
    EXPECT_EQ("CV", Tick());
    EXPECT_TRUE(proxy.IsCaptured());

    source.SetValue("dropped");
    source.Release();
    EXPECT_EQ("VR", Tick());

    // Captured and released within one period: only the value.
    source.Capture();
    source.SetValue("tapped");
    source.Release();
    // The source is as uncaptured at this tick as it was at the previous one, so neither C nor R
    // is due.
    EXPECT_EQ("V", Tick());
    EXPECT_STREQ("tapped", proxy.GetValue());
}

TEST_F(ConstCaptureObjectTimerProxyTest, PausedProxyPublishesTheLatestStateOnceResumed)
{
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    source.Capture();
    source.SetValue("while paused");
    // A tick during the pause neither notifies nor copies, yet the changes stay pending for the
    // first tick after it.
    EXPECT_EQ("", Tick());
    EXPECT_EQ(1, source.copies);

    proxy.SetPaused(false);
    EXPECT_EQ("CV", Tick());
    EXPECT_STREQ("while paused", proxy.GetValue());
}

TEST_F(ConstCaptureObjectTimerProxyTest, RefreshTimeRestartsTheTimer)
{
    // The period in force before any call to SetRefreshTime.
    EXPECT_EQ(50, timer.GetPeriod(timer.GetOnlyCommand()));
    proxy.SetRefreshTime(200);
    EXPECT_EQ(200, proxy.GetRefreshTime());
    // A second timer left running would tick the proxy at the old period too, so the count must be
    // back at one before the period is read.
    ASSERT_EQ(1, timer.GetTimerCount());
    EXPECT_EQ(200, timer.GetPeriod(timer.GetOnlyCommand()));
    source.SetValue("later");
    EXPECT_EQ("V", Tick());
}

TEST(ConstCaptureObjectTimerProxy, StopsListeningAndTimingWhenDestroyed)
{
    CSpyText source;
    CFakeTimerProvider timer;
    {
        // The inner scope destroys the proxy while source and timer live on.
        CConstStringTimerProxy proxy(source, &timer);
        EXPECT_EQ(nullptr, proxy.GetValue());
    }
    EXPECT_EQ(0, timer.GetTimerCount());
    // A listener left registered would be called here on a destroyed proxy.
    source.SetValue("nobody listens");
    source.Capture();
}

TEST(ConstCaptureObjectTimerProxy, CurveWithoutAValueReadsTheDefaultFunction)
{
    CSpyCurve source;
    CFakeTimerProvider timer;
    CConstCurveTimerProxy proxy(source, &timer);
    // The default acts as the identity, giving 0.25 at 0.25, so the reference returned is usable
    // before a value is set.
    EXPECT_FLOAT_EQ(0.25f, proxy.GetValue().Evaluate(0.25f));

    source.SetValue(Math::CConstantFunction(3.0f));
    timer.Tick();
    EXPECT_FLOAT_EQ(3.0f, proxy.GetValue().Evaluate(0.25f));
    // Equal addresses: the proxy hands out the source's own description, so an edit through either
    // is seen by both.
    EXPECT_EQ(&proxy.GetInfo(), &source.GetInfo());
}

} // namespace
