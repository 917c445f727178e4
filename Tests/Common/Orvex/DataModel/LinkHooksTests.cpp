// The steps at which links let a derived class join in.
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/CaptureObjectLink.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::DataModel {
namespace {

using Objects::CCaptureParam;

/// A copying link that writes "-" when it is disabled (with the destination's
/// capture state at that moment) and "D" when its destination changes.
class CRecordingLink : public TCaptureObjectLink<ConstParamObject, ParamObject>
{
public:
    using TCaptureObjectLink::TCaptureObjectLink;

    std::string trace;

protected:
    void OnDisabled() override
    {
        trace += "-";
        if (GetDestination() != nullptr && GetDestination()->IsCaptured())
            trace += "(captured)";
    }
    void OnDestinationChanged() override { trace += "D"; }
};

/// A multiple link that writes "+" for each source added, "U" for each update
/// and "0" when its sources are forgotten, and can stop listening to its
/// first source as a class that tears that source down would.
class CRecordingMultipleLink : public TMultipleCaptureObjectLink<ConstParamObject, ParamObject>
{
public:
    void DropFirstSource() { RemoveCaptureListeners(GetSources().front()); }

    std::string trace;

protected:
    void Update(ConstParamObject*) override { trace += "U"; }
    void OnSourceAdded() override { trace += "+"; }
    void OnSourcesCleared() override { trace += "0"; }
};

TEST(LinkHooks, ALinkTellsItsClassOfEachDisablingAfterReleasingAndOfEachDestination)
{
    CCaptureParam source;
    CCaptureParam destination;
    CRecordingLink link(&source, nullptr);
    link.SetDestination(&destination);
    link.SetEnabled(true);
    EXPECT_EQ(link.trace, "D");

    source.Capture();
    ASSERT_TRUE(destination.IsCaptured());
    link.SetEnabled(false);
    EXPECT_EQ(link.trace, "D-") << "the destination is released before";
    source.Release();

    link.SetEnabled(true);
    link.Pause(true);
    link.Pause(false);
    EXPECT_EQ(link.trace, "D--") << "resuming goes through a disabling";

    link.trace.clear();
    link.Disconnect();
    EXPECT_EQ(link.trace, "D-");
    link.SetEnabled(false);
    EXPECT_EQ(link.trace, "D-") << "without a source only the flag changes";
}

TEST(LinkHooks, AMultipleLinkTellsItsClassOfEachSourceAndOfForgettingThem)
{
    CCaptureParam first;
    CCaptureParam second;
    CCaptureParam target;
    CRecordingMultipleLink link;
    link.SetEnabled(true);
    link.AddTarget(&target);
    link.trace.clear();

    link.AddSource(&first);
    link.AddSource(&second);
    EXPECT_EQ(link.trace, "+U+U") << "each source is listened to before the targets are written";

    link.trace.clear();
    link.DropFirstSource();
    first.GetInfo().SetMax(1.0f);
    first.SetValue(1.0f);
    first.Capture();
    EXPECT_EQ(link.trace, "");
    EXPECT_FALSE(target.IsCaptured());
    second.SetValue(0.0f);
    EXPECT_EQ(link.trace, "") << "an unchanged value notifies nobody";

    link.Disconnect();
    EXPECT_EQ(link.trace, "0");
    second.GetInfo().SetMax(1.0f);
    second.SetValue(1.0f);
    EXPECT_EQ(link.trace, "0");
    first.Release();
}

} // namespace
} // namespace Orvex::DataModel
