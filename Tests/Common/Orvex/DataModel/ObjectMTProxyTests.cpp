/*
 * Checks proxies that show a curve or surface object to another thread. A change of the source is
 * cloned for the proxy and an update is posted to the proxy's thread; running that post publishes
 * the newest clone and notifies the proxy's listeners. Writes and captures go the other way,
 * through the source's invoker. The fixture tests play both threads with fake invokers and count
 * live functions to see that clones are neither leaked nor kept too long. The last test repeats
 * the crossing on two real message loops.
 */
#include "Orvex/DataModel/ObjectMTProxy.h"

#include "Common/Orvex/DataModel/ProxyThreads.h"
#include "Orvex/Core/System/MessageLoopThread.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Support/Core/CaptureEventLog.h"
#include "Support/Core/FakeThreadInvoker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantBinaryFunction;
using Orvex::Math::CConstantFunction;
using Orvex::Math::IBinaryFunction;
using Orvex::Math::IFunction;
using Orvex::System::CMessageLoopThread;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::RunOn;
using Orvex::Tests::Settle;
using Orvex::Tests::WaitOn;
using Orvex::Tests::WatchCaptureObject;

namespace {

using CurveObject = TIConstCaptureObject<const IFunction&, IConstCurveInfo>;
using WritableCurveObject = TICaptureObject<const IFunction&, IConstCurveInfo>;
using SurfaceObject = TIConstCaptureObject<const IBinaryFunction&, IConstSurfaceInfo>;
using WritableSurfaceObject = TICaptureObject<const IBinaryFunction&, IConstSurfaceInfo>;

using CConstCurveProxy = TConstObjectMTProxy<CurveObject, IConstCurveInfo, IFunction>;
using CCurveProxy = TObjectMTProxy<WritableCurveObject, CurveObject, IConstCurveInfo, IFunction>;
using CSurfaceProxy = TObjectMTProxy<WritableSurfaceObject, SurfaceObject, IConstSurfaceInfo, IBinaryFunction>;

/// A flat curve that counts its live copies, clones included.
class CCountedFunction : public CConstantFunction
{
public:
    explicit CCountedFunction(float value) : CConstantFunction(value) { ++live; }
    CCountedFunction(const CCountedFunction& other) : CConstantFunction(other) { ++live; }
    ~CCountedFunction() override { --live; }
    // Cloning goes through the copy constructor, so a clone is counted like any other copy.
    IFunction* Clone() const override { return new CCountedFunction(*this); }

    // The count is shared by the tests of one run: a copy leaked by one test would also upset the
    // exact numbers expected by those after it.
    static inline int live = 0;
};

/// A writable curve proxy whose source runs every call at once and whose own
/// thread delivers only when the test says so; notifications logged as C, V, R.
class ObjectMTProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source is set before the proxy exists, so the proxy starts from 1 with no update
        // waiting. The temporary is gone after this line and the source keeps its own copy, which
        // makes one live function, and the proxy's clone makes two.
        source.SetValue(CCountedFunction(1.0f));
        proxy = std::make_unique<CCurveProxy>(&source, &proxyThread, &sourceThread);
        WatchCaptureObject(log, *proxy);
    }

    // Runs what waits for the proxy's thread and returns the letters logged since the last Take,
    // including those from before the delivery.
    std::string Deliver()
    {
        proxyThread.RunPosted();
        return log.Take();
    }

    float Published() const { return proxy->GetValue().Evaluate(0.0f); }

    // Members are destroyed in reverse order, so the proxy goes before the two invokers and the
    // source that it was built on.
    CCaptureCurve source;
    CFakeThreadInvoker proxyThread;
    CFakeThreadInvoker sourceThread;
    std::unique_ptr<CCurveProxy> proxy;
    CEventLog log;
};

} // namespace

TEST_F(ObjectMTProxyTest, PublishesACloneOfItsOwnAndTheSourcesState)
{
    EXPECT_NE(&proxy->GetValue(), &source.GetValue());
    EXPECT_EQ(Published(), 1.0f);
    EXPECT_EQ(CCountedFunction::live, 2) << "the source's function and the proxy's clone";
    EXPECT_EQ(&proxy->GetInfo(), &source.GetInfo());
    EXPECT_EQ(&proxy->GetConstInfo(), &source.GetInfo());
    EXPECT_FALSE(proxy->IsCaptured());

    source.Capture();
    // This proxy is built while the source is captured and must say so at once, with no delivery:
    // the state is read at construction, not only learned from later events.
    const CConstCurveProxy readOnly(&source, &proxyThread, &sourceThread);
    EXPECT_TRUE(readOnly.IsCaptured());
}

TEST_F(ObjectMTProxyTest, ChangesBeforeADeliveryPublishTheLastCloneOnce)
{
    for (int i = 1; i <= 5; ++i)
        source.SetValue(CCountedFunction(static_cast<float>(i)));
    EXPECT_EQ(proxyThread.posts, 1) << "one update on its way";
    // The three are the source's 5, the clone of 5 waiting for delivery and the clone of 1 still
    // published. Keeping a clone for each change would make seven.
    EXPECT_EQ(CCountedFunction::live, 3) << "the earlier waiting clones are gone";
    EXPECT_EQ(Published(), 1.0f);

    EXPECT_EQ(Deliver(), "V");
    EXPECT_EQ(Published(), 5.0f);
    EXPECT_EQ(CCountedFunction::live, 2);

    // The address is kept only for comparing, as the delivery may free the function behind it. The
    // new clone is made while the old one is still published, so the two cannot share an address.
    const IFunction* before = &proxy->GetValue();
    source.SetValue(CCountedFunction(5.0f));
    EXPECT_EQ(Deliver(), "V") << "an equal function is a change too";
    EXPECT_NE(&proxy->GetValue(), before);
    // The update was used up by the delivery before, so running the thread again publishes and
    // notifies nothing.
    EXPECT_EQ(Deliver(), "");
}

TEST_F(ObjectMTProxyTest, SetValuePublishesACloneAtOnceAndTheSourcesOwnAtTheDelivery)
{
    {
        // The function dies with this block, so the checks after it would read a dead object if
        // the proxy had kept a reference instead of a clone.
        const CCountedFunction function(6.0f);
        proxy->SetValue(function);
        EXPECT_NE(&proxy->GetValue(), &function);
    }
    EXPECT_EQ(Published(), 6.0f) << "the caller's function may go at once";
    EXPECT_EQ(source.GetValue().Evaluate(0.0f), 6.0f);
    EXPECT_EQ(log.Take(), "") << "nothing is notified during the call";
    // The fake source thread ran the write during the call, and the source's change posted an
    // update back. Listeners hear of the write only through that update.
    EXPECT_EQ(Deliver(), "V") << "the source's change comes back once";
    EXPECT_EQ(Published(), 6.0f);
    EXPECT_EQ(CCountedFunction::live, 2);
}

TEST_F(ObjectMTProxyTest, ItsOwnPublishedFunctionCanBeWrittenBack)
{
    source.SetValue(CCountedFunction(3.0f));
    Deliver();
    // The argument is the very clone that the call replaces, so it must be cloned before the old
    // one is deleted.
    proxy->SetValue(proxy->GetValue());
    EXPECT_EQ(Published(), 3.0f);
    EXPECT_EQ(source.GetValue().Evaluate(0.0f), 3.0f);
    EXPECT_EQ(Deliver(), "V");
    EXPECT_EQ(CCountedFunction::live, 2);
}

TEST_F(ObjectMTProxyTest, DestroyingAProxyDeletesTheCloneWaitingForDelivery)
{
    {
        // Its owner discards what waits for it: this invoker never delivers.
        CFakeThreadInvoker discarded;
        const CConstCurveProxy other(&source, &discarded, &sourceThread);
        source.SetValue(CCountedFunction(2.0f));
        EXPECT_EQ(CCountedFunction::live, 5) << "the source's, two published and two waiting";
    }
    // Both clones of `other` went with it, the published and the waiting one: 5 - 2 = 3. The
    // delivery then replaces the first proxy's published clone, which leaves 2.
    EXPECT_EQ(CCountedFunction::live, 3);
    Deliver();
    EXPECT_EQ(CCountedFunction::live, 2);
}

TEST_F(ObjectMTProxyTest, CaptureStatesCrossLikeThoseOfTheValueProxies)
{
    // Captured and released before a delivery, the source is back in the state the proxy already
    // shows, so listeners hear nothing.
    source.Capture();
    source.Release();
    EXPECT_EQ(Deliver(), "");

    source.Capture();
    EXPECT_EQ(Deliver(), "C");
    source.Release();
    EXPECT_EQ(Deliver(), "R");

    // A capture through the proxy is logged during the call, with no delivery needed. The second
    // one is silent, and a single Release undoes both: captures are a state here, not a count.
    proxy->Capture();
    EXPECT_TRUE(source.IsCaptured());
    proxy->Capture();
    EXPECT_EQ(log.Take(), "C");
    proxy->Release();
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(log.Take(), "R");

    {
        CCurveProxy other(&source, &proxyThread, &sourceThread);
        other.Capture();
    }
    EXPECT_TRUE(source.IsCaptured()) << "a destroyed proxy leaves its source captured";
}

TEST_F(ObjectMTProxyTest, SurfacesCrossTheSameWay)
{
    CCaptureSurface surface;
    CSurfaceProxy surfaces(&surface, &proxyThread, &sourceThread);
    CEventLog events;
    events.Watch(surfaces.GetValueChangedEventProvider(), 'V');
    // The value comes from the source as it was built, before any SetValue: (0.2 + 0.6) / 2 = 0.4.
    EXPECT_EQ(surfaces.GetValue().Evaluate(0.2f, 0.6f), 0.4f) << "the source's average";

    surface.SetValue(CConstantBinaryFunction(0.7f));
    surface.SetValue(CConstantBinaryFunction(0.8f));
    proxyThread.RunPosted();
    EXPECT_EQ(events.Take(), "V");
    EXPECT_EQ(surfaces.GetValue().Evaluate(0.0f, 0.0f), 0.8f);

    // The first write passes the proxy's own published surface back to it, and the second follows
    // before any delivery, so the two come back as one notification.
    surfaces.SetValue(surfaces.GetValue());
    surfaces.SetValue(CConstantBinaryFunction(0.9f));
    EXPECT_EQ(surface.GetValue().Evaluate(0.0f, 0.0f), 0.9f);
    proxyThread.RunPosted();
    EXPECT_EQ(events.Take(), "V");
}

// Curves changed on the message loop reach an editor proxy on its own loop as
// clones of its own, which its listeners evaluate there; the proxy's writes
// and captures reach the source on the message loop.
TEST(ObjectMTProxyThreadsTest, CurvesCrossBothLoopsAsClonesOfTheirOwn)
{
    CCaptureCurve curve;
    std::unique_ptr<CCurveProxy> proxy;
    float lastSeen = 0.0f;
    // The command holds the proxy variable by reference and reads it only when notified, so it can
    // be made while the variable is still empty.
    Orvex::Tests::CTestCommand evaluate([&] { lastSeen = proxy->GetValue().Evaluate(0.0f); });
    // The loops are declared last and therefore destroyed first, while the objects used by their
    // commands still exist.
    CMessageLoopThread messageLoop;
    CMessageLoopThread editorLoop;
    RunOn(editorLoop, [&] {
        proxy = std::make_unique<CCurveProxy>(&curve, &editorLoop, &messageLoop);
        proxy->GetValueChangedEventProvider().AddListener(&evaluate);
    });

    constexpr int Changes = 2000;
    RunOn(messageLoop, [&] {
        for (int i = 1; i <= Changes; ++i)
            curve.SetValue(CConstantFunction(static_cast<float>(i)));
    });
    // Changes made faster than the editor loop runs may merge into fewer deliveries, so the test
    // waits for the last value, 2000, and does not count notifications.
    EXPECT_TRUE(WaitOn(editorLoop, [&] { return lastSeen == static_cast<float>(Changes); }));

    RunOn(editorLoop, [&] {
        proxy->Capture();
        proxy->SetValue(CConstantFunction(-1.0f));
    });
    RunOn(messageLoop, [&] {
        EXPECT_TRUE(curve.IsCaptured());
        EXPECT_EQ(curve.GetValue().Evaluate(0.0f), -1.0f);
    });
    // The write returns to the editor loop as a notification, which must have run before lastSeen
    // is checked for -1.
    ASSERT_TRUE(Settle(editorLoop));
    RunOn(editorLoop, [&] {
        EXPECT_EQ(lastSeen, -1.0f);
        // The release comes before the reset because a proxy destroyed while capturing leaves its
        // source captured. Both run on the editor loop, the proxy's own thread.
        proxy->Release();
        proxy->GetValueChangedEventProvider().RemoveListener(&evaluate);
        proxy.reset();
    });
    EXPECT_FALSE(curve.IsCaptured());
}
