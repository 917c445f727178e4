/*
 * Tests proxies through which one thread uses a value object that lives on another. A source
 * change posts an update to the proxy's thread, where the delivery takes the source's latest
 * state, stores it and notifies the proxy's listeners. A write, capture or release on the proxy is
 * published at once and then carried out on the source's thread while the caller waits. The
 * fixture replaces both threads with fakes, so a test can look between the post and the delivery;
 * the last two tests run on real message loops.
 */
#include "Orvex/DataModel/CaptureValueMTProxy.h"

#include "Common/Orvex/DataModel/ProxyThreads.h"
#include "Common/Orvex/DataModel/SpyParam.h"
#include "Orvex/Core/System/MessageLoopThread.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/ParamFloatValueHolder.h"
#include "Orvex/DataModel/Objects/StringValueHolder.h"
#include "Support/Core/CaptureEventLog.h"
#include "Support/Core/CountingListener.h"
#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using Orvex::System::CMessageLoopThread;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::CSpyParam;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CurrentThreadId;
using Orvex::Tests::RunOn;
using Orvex::Tests::Settle;
using Orvex::Tests::WaitOn;
using Orvex::Tests::WatchCaptureObject;

namespace {

using CConstParamProxy = TConstCaptureValueMTProxy<ConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CParamProxy =
    TCaptureValueMTProxy<ParamObject, ConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CConstStringProxy =
    TConstCaptureValueMTProxy<ConstStringObject, IConstStringInfo, const char*, CStringValueHolder>;
using CStringProxy =
    TCaptureValueMTProxy<StringObject, ConstStringObject, IConstStringInfo, const char*, CStringValueHolder>;

/// A writable parameter proxy whose source runs every call at once and whose
/// own thread delivers only when the test says so.
class CaptureValueMTProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the proxy is built, so the proxy starts at 1. This call also counts in
        // source.sets.
        source.SetValue(1.0f);
        proxy = std::make_unique<CParamProxy>(&source, &proxyThread, &sourceThread);
        WatchCaptureObject(log, *proxy);
    }

    /// Runs what waits for the proxy's thread; what the proxy published.
    std::string Deliver()
    {
        // Take empties the log as it returns it, so each expectation covers what happened since
        // the previous one.
        proxyThread.RunPosted();
        return log.Take();
    }

    CSpyParam source;
    CFakeThreadInvoker proxyThread;
    CFakeThreadInvoker sourceThread;
    // Declared after the source and both invokers, so it is destroyed before them and can still
    // unsubscribe.
    std::unique_ptr<CParamProxy> proxy;
    CEventLog log;
};

/// A string object whose source gives a null text.
class CNullTextString : public CConstCaptureString
{
public:
    CNullTextString() : CConstCaptureString(nullptr) {}
    const char* GetValue() const override { return nullptr; }
};

/// A float holder that runs an action once, right after a copy of it is taken:
/// the delivery copies the source's latest value, so the action is a source
/// change that lands while the delivery is publishing.
class CInterruptedHolder : public CParamFloatValueHolder
{
public:
    CInterruptedHolder() = default;
    CInterruptedHolder(const CInterruptedHolder& other) : CParamFloatValueHolder(other)
    {
        // Taken out before it runs: the action changes the source, which may lead to more copies,
        // and these must not start it again.
        const std::function<void()> action = std::exchange(afterNextCopy, nullptr);
        if (action)
            action();
    }

    // Static because the copies are made inside the proxy, where a test cannot reach them.
    static inline std::function<void()> afterNextCopy;
};

} // namespace

TEST_F(CaptureValueMTProxyTest, TakesTheSourcesStateAndDescriptionWhenBuilt)
{
    CSpyParam other;
    other.SetValue(3.0f);
    other.Capture();
    auto readOnly = std::make_unique<CConstParamProxy>(&other, &proxyThread, &sourceThread);
    EXPECT_EQ(readOnly->GetValue(), 3.0f);
    EXPECT_TRUE(readOnly->IsCaptured());
    EXPECT_EQ(&readOnly->GetInfo(), &other.GetInfo()) << "the source's own description";
    EXPECT_EQ(&readOnly->GetConstInfo(), &other.GetInfo());
    // Building reads the source directly and leaves nothing to deliver.
    EXPECT_EQ(proxyThread.posts, 0);

    readOnly.reset();
    other.SetValue(4.0f);
    other.Release();
    EXPECT_EQ(proxyThread.posts, 0) << "a destroyed proxy no longer listens";
}

TEST_F(CaptureValueMTProxyTest, PublishesTheLatestSourceValueOncePerDelivery)
{
    source.SetValue(2.0f);
    source.SetValue(3.0f);
    EXPECT_EQ(proxy->GetValue(), 1.0f) << "nothing before the delivery";
    // Both 2 and 3 differ from the published 1, so each posts an update.
    EXPECT_EQ(proxyThread.GetWaitingCount(), 2);
    EXPECT_EQ(Deliver(), "V") << "the first update publishes 3, the second finds nothing";
    EXPECT_EQ(proxy->GetValue(), 3.0f);

    source.SetValue(4.0f);
    source.SetValue(3.0f);
    // The 4 differs from the published 3 and posts; the return to 3 matches it and does not. The
    // one update then finds 3 on both sides.
    EXPECT_EQ(proxyThread.GetWaitingCount(), 1);
    EXPECT_EQ(Deliver(), "") << "a value that came back is no change";
    EXPECT_EQ(proxy->GetValue(), 3.0f);
}

TEST_F(CaptureValueMTProxyTest, ASourceChangeDuringADeliveryIsDeliveredToo)
{
    // A second proxy on the same source and threads. The fixture's own proxy uses the plain
    // holder, so its deliveries cannot set off the action.
    TConstCaptureValueMTProxy<ConstParamObject, IConstParamInfo, float, CInterruptedHolder> interrupted(
        &source, &proxyThread, &sourceThread);
    CEventLog events;
    events.Watch(interrupted.GetValueChangedEventProvider(), 'V');
    source.SetValue(2.0f);
    proxyThread.RunPosted();
    // Drops the event for 2, which now is the published value the next step starts from.
    events.Take();

    // The source goes to 3; while the delivery publishes 3 it comes back to 2,
    // which it compares with the 2 still published and so posts nothing.
    source.SetValue(3.0f);
    CInterruptedHolder::afterNextCopy = [this] { source.SetValue(2.0f); };
    proxyThread.RunPosted();
    EXPECT_EQ(interrupted.GetValue(), 2.0f) << "the proxy does not keep the value the source left";
    // One event for 3 and one for the return to 2. The second depends on the delivery looking at
    // the source again after it has published.
    EXPECT_EQ(events.Take(), "VV");
}

TEST_F(CaptureValueMTProxyTest, WritesPublishAtOnceAndWaitForTheSource)
{
    proxy->SetValue(5.0f);
    EXPECT_EQ(source.GetValue(), 5.0f);
    EXPECT_EQ(log.Take(), "V");
    // This needs the proxy to publish 5 before it passes it on; otherwise the source's
    // notification would differ from the published value and post an update.
    EXPECT_EQ(proxyThread.posts, 0) << "the source's echo finds the value published";

    proxy->SetValue(5.0f);
    // One set from SetUp and two here: an equal value is still passed on, although the proxy
    // announces nothing.
    EXPECT_EQ(source.sets, 3) << "the source is set again";
    EXPECT_EQ(log.Take(), "");

    // The source keeps to its range: the proxy first shows what was asked, then
    // what the source took.
    source.GetInfo().SetMax(4.0f);
    proxy->SetValue(6.0f);
    EXPECT_EQ(proxy->GetValue(), 6.0f);
    EXPECT_EQ(log.Take(), "V");
    // The source went from 5 to its limit of 4, which differs from the published 6, so an update
    // was posted.
    EXPECT_EQ(Deliver(), "V");
    EXPECT_EQ(proxy->GetValue(), 4.0f);

    // A source that keeps its value does not notify: the proxy shows the value
    // asked for until the source changes again.
    proxy->SetValue(7.0f);
    EXPECT_EQ(log.Take(), "V");
    // The source was already at 4 and 7 is limited to 4 again, so it saw no change.
    EXPECT_EQ(Deliver(), "");
    EXPECT_EQ(proxy->GetValue(), 7.0f);
    source.SetValue(2.0f);
    EXPECT_EQ(Deliver(), "V");
    EXPECT_EQ(proxy->GetValue(), 2.0f);
}

TEST_F(CaptureValueMTProxyTest, CaptureAndReleaseArePublishedAtOnceAndReachTheSource)
{
    proxy->Capture();
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_TRUE(proxy->IsCaptured());
    EXPECT_EQ(log.Take(), "C");
    proxy->Capture();
    EXPECT_EQ(source.captures, 2) << "the source is asked again";
    EXPECT_EQ(log.Take(), "") << "but the proxy was captured already";

    proxy->Release();
    // One release ends two captures: the captured state is a flag here, not a nesting count.
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(log.Take(), "R");
    EXPECT_EQ(Deliver(), "") << "no echo of the proxy's own gesture";
}

TEST_F(CaptureValueMTProxyTest, TheSourcesCaptureStateCrossesAtTheDelivery)
{
    source.Capture();
    source.Release();
    // The delivery compares the state before and after and finds both sides released; gestures are
    // not queued one by one.
    EXPECT_EQ(Deliver(), "") << "a gesture between two deliveries publishes nothing";

    source.Capture();
    EXPECT_FALSE(proxy->IsCaptured());
    EXPECT_EQ(Deliver(), "C");
    EXPECT_TRUE(proxy->IsCaptured());
    source.SetValue(8.0f);
    source.Release();
    // The value is announced before the release, so listeners get the last value while the gesture
    // is still open.
    EXPECT_EQ(Deliver(), "VR");
    EXPECT_FALSE(proxy->IsCaptured());
}

TEST_F(CaptureValueMTProxyTest, DestroyingACapturedProxyLeavesTheSourceCaptured)
{
    CCountingListener released;
    {
        CParamProxy other(&source, &proxyThread, &sourceThread);
        other.Capture();
        other.GetReleaseEventProvider().AddListener(&released);
    }
    // The destructor sends no release, so a gesture that is meant to end has to be released before
    // the proxy goes.
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_EQ(source.releases, 0);
    EXPECT_EQ(released.count, 0);
}

TEST_F(CaptureValueMTProxyTest, StringsArePublishedAsTheProxysOwnText)
{
    CNullTextString nullText;
    const CConstStringProxy empty(&nullText, &proxyThread, &sourceThread);
    ASSERT_NE(empty.GetValue(), nullptr);
    // The null is replaced with an empty text when the proxy is built, so readers of the proxy
    // need no null check.
    EXPECT_STREQ(empty.GetValue(), "");

    CCaptureString text;
    text.SetValue("a");
    CStringProxy strings(&text, &proxyThread, &sourceThread);
    CEventLog events;
    events.Watch(strings.GetValueChangedEventProvider(), 'V');
    EXPECT_STREQ(strings.GetValue(), "a");
    EXPECT_NE(strings.GetValue(), text.GetValue()) << "a copy of its own";

    // The change to "b" posts an update, but by the time it runs the source holds "a" again, and
    // texts are compared by content rather than by address.
    text.SetValue("b");
    text.SetValue("a");
    proxyThread.RunPosted();
    EXPECT_EQ(events.Take(), "") << "a text that came back is no change";
    text.SetValue("c");
    proxyThread.RunPosted();
    EXPECT_EQ(events.Take(), "V");
    EXPECT_STREQ(strings.GetValue(), "c");

    strings.SetValue("d");
    EXPECT_STREQ(text.GetValue(), "d");
    EXPECT_EQ(events.Take(), "V");
    // The argument is the proxy's own buffer, so it must stay valid until the source has taken it.
    strings.SetValue(strings.GetValue());
    EXPECT_STREQ(text.GetValue(), "d");
    EXPECT_EQ(events.Take(), "") << "its own text written back";
    // Null arrives as an empty text on both sides, which is a change from "d" and is announced.
    strings.SetValue(nullptr);
    EXPECT_STREQ(strings.GetValue(), "");
    EXPECT_STREQ(text.GetValue(), "");
    EXPECT_EQ(events.Take(), "V");
}

// A knob turn and a host change on real threads: the editor's proxy on its own
// loop, the plug-in model's timer proxy and parameter on the message loop.
TEST(CaptureValueMTProxyThreadsTest, AKnobTurnAndAHostChangeCrossBothLoops)
{
    CSpyParam param;
    CFakeTimerProvider timer;
    std::unique_ptr<CCaptureParamTimerProxy> timerProxy;
    std::unique_ptr<CParamProxy> proxy;
    std::unique_ptr<CEventLog> log;
    // Atomic because the loops' threads write these ids and the test's thread reads them.
    std::atomic<pid_t> paramWrittenOn{0};
    std::atomic<pid_t> proxyNotifiedOn{0};
    CTestCommand paramWritten([&] { paramWrittenOn = CurrentThreadId(); });
    CTestCommand proxyNotified([&] { proxyNotifiedOn = CurrentThreadId(); });
    // Declared after the parameter, the timer, the proxies and the listeners, so both loops are
    // destroyed before the objects they work on.
    CMessageLoopThread messageLoop;
    CMessageLoopThread editorLoop;
    pid_t messageLoopId = 0;
    pid_t editorLoopId = 0;

    // The chain is built from the source outwards, each part on the thread it lives on: the
    // parameter's timer proxy on the message loop first, then the editor's proxy on top of it.
    RunOn(messageLoop, [&] {
        messageLoopId = CurrentThreadId();
        param.GetValueChangedEventProvider().AddListener(&paramWritten);
        timerProxy = std::make_unique<CCaptureParamTimerProxy>(param, &timer);
    });
    RunOn(editorLoop, [&] {
        editorLoopId = CurrentThreadId();
        proxy = std::make_unique<CParamProxy>(timerProxy.get(), &editorLoop, &messageLoop);
        log = std::make_unique<CEventLog>();
        WatchCaptureObject(*log, *proxy);
        proxy->GetValueChangedEventProvider().AddListener(&proxyNotified);
    });

    // The gesture: each call returns once the parameter has taken it.
    RunOn(editorLoop, [&] {
        proxy->Capture();
        proxy->SetValue(4.0f);
        proxy->Release();
    });
    // The parameter is read on its own loop, so the checks do not race with its thread.
    RunOn(messageLoop, [&] {
        EXPECT_EQ(param.GetValue(), 4.0f);
        EXPECT_EQ(param.captures, 1);
        EXPECT_EQ(param.releases, 1);
        EXPECT_FALSE(param.IsCaptured());
    });
    EXPECT_EQ(paramWrittenOn, messageLoopId) << "the parameter is written on its own thread";
    // Lets the editor's loop finish what was posted to it, so that an echo of the gesture would be
    // in the log before it is read.
    ASSERT_TRUE(Settle(editorLoop));
    RunOn(editorLoop, [&] { EXPECT_EQ(log->Take(), "CVR") << "notified once each, without echo"; });

    // A host change reaches the editor at the timer proxy's next tick.
    RunOn(messageLoop, [&] {
        param.Capture();
        param.SetValue(7.0f);
    });
    // An update sent too early would have arrived by the end of this, which gives the check for
    // the old value its meaning.
    ASSERT_TRUE(Settle(editorLoop));
    RunOn(editorLoop, [&] { EXPECT_EQ(proxy->GetValue(), 4.0f) << "not before the tick"; });
    RunOn(messageLoop, [&] { timer.Tick(); });
    // The tick posts its update to the other loop, so the result is waited for instead of being
    // read once.
    EXPECT_TRUE(WaitOn(editorLoop, [&] { return proxy->GetValue() == 7.0f && proxy->IsCaptured(); }));
    EXPECT_EQ(proxyNotifiedOn, editorLoopId) << "the editor's listeners run on the editor's thread";
    RunOn(messageLoop, [&] {
        param.Release();
        timer.Tick();
    });
    EXPECT_TRUE(WaitOn(editorLoop, [&] { return !proxy->IsCaptured(); }));
    ASSERT_TRUE(Settle(editorLoop));
    // The first tick brought the capture and the value, the second the release.
    RunOn(editorLoop, [&] { EXPECT_EQ(log->Take(), "CVR"); });

    // Taken down in the reverse order of building: the log while the proxy it watches still
    // exists, then the proxy before the timer proxy it listens to, each on its own thread.
    RunOn(editorLoop, [&] {
        log.reset();
        proxy->GetValueChangedEventProvider().RemoveListener(&proxyNotified);
        proxy.reset();
    });
    RunOn(messageLoop, [&] {
        timerProxy.reset();
        param.GetValueChangedEventProvider().RemoveListener(&paramWritten);
    });
}

// The source changes on its thread while the proxies deliver on theirs: however
// the two interleave, the proxies end with the source's value, text and capture
// state, also when a change lands while a delivery is publishing.
TEST(CaptureValueMTProxyThreadsTest, EndsWithTheSourcesStateWhateverTheInterleaving)
{
    CSpyParam param;
    CCaptureString text;
    const std::string texts[] = {"zero", "one", "two", "three", "four"};
    std::unique_ptr<CConstParamProxy> paramProxy;
    std::unique_ptr<CConstStringProxy> textProxy;
    CCountingListener published;
    CMessageLoopThread sourceLoop;
    CMessageLoopThread proxyLoop;
    RunOn(proxyLoop, [&] {
        paramProxy = std::make_unique<CConstParamProxy>(&param, &proxyLoop, &sourceLoop);
        textProxy = std::make_unique<CConstStringProxy>(&text, &proxyLoop, &sourceLoop);
        paramProxy->GetValueChangedEventProvider().AddListener(&published);
    });

    // An odd number, so the last pass, i = 4000, captures and the source ends captured. Its value
    // is then 4000 % 7 = 3 and its text texts[4000 % 5], "zero".
    constexpr int Changes = 4001;
    // The changes run in one call on the source's thread, which leaves the proxies' loop free to
    // deliver in the middle of them.
    RunOn(sourceLoop, [&] {
        for (int i = 0; i < Changes; ++i)
        {
            if (i % 2 == 0)
                param.Capture();
            else
                param.Release();
            // The value repeats after 7 passes, the text after 5 and the capture after 2, so
            // values keep coming back in changing combinations.
            param.SetValue(static_cast<float>(i % 7));
            text.SetValue(texts[i % 5].c_str());
        }
    });
    const float lastValue = static_cast<float>((Changes - 1) % 7);
    const std::string& lastText = texts[(Changes - 1) % 5];
    // The text is compared by content, since one side is a std::string.
    EXPECT_TRUE(WaitOn(proxyLoop, [&] {
        return paramProxy->GetValue() == lastValue && paramProxy->IsCaptured() && textProxy->GetValue() == lastText;
    }));

    ASSERT_TRUE(Settle(proxyLoop));
    RunOn(proxyLoop, [&] {
        EXPECT_GE(published.count, 1);
        // Several changes may merge into one delivery, but there can be no more announcements than
        // changes.
        EXPECT_LE(published.count, Changes);
        // The listener and both proxies go on the proxies' own thread, while the sources they
        // listen to still exist.
        paramProxy->GetValueChangedEventProvider().RemoveListener(&published);
        paramProxy.reset();
        textProxy.reset();
    });
}
