/*
 * Checks that a string viewer reads its text straight from the connected object, and that a string
 * control writes edits and capture gestures through to it. Value notifications follow changes of
 * the text, whether they come from an edit or from connecting another object, and an object that
 * has been replaced no longer causes any.
 */
#include "Orvex/DataModel/Controls/StringControl.h"
#include "Orvex/DataModel/Controls/StringViewer.h"

#include "Orvex/DataModel/Objects/CaptureString.h"

#include "Support/Core/EventLog.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureString;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CountNotifications;

TEST(StringControlTests, ViewerReadsTheObjectLive)
{
    CCaptureString text;
    CCaptureString same;
    CCaptureString different;
    text.SetValue("one");
    text.GetInfo().SetName("label");
    CStringViewer viewer(text);
    EXPECT_STREQ(viewer.GetValue(), "one");
    EXPECT_EQ(&viewer.GetConstInfo(), &text.GetConstInfo());

    EXPECT_EQ(CountNotifications(viewer.GetValueChangedEventProvider(), [&] { text.SetValue("two"); }), 1);
    EXPECT_STREQ(viewer.GetValue(), "two");

    same.SetValue("two");
    // The comparison is between texts, not objects: connecting a different object that also holds
    // "two" changes nothing a listener could see.
    EXPECT_EQ(CountNotifications(viewer.GetValueChangedEventProvider(), [&] { viewer.Connect(same); }), 0)
        << "the same text is no change";
    different.SetValue("three");
    EXPECT_EQ(CountNotifications(viewer.GetValueChangedEventProvider(), [&] { viewer.Connect(different); }), 1);
    EXPECT_STREQ(viewer.GetValue(), "three");
    EXPECT_EQ(CountNotifications(viewer.GetValueChangedEventProvider(), [&] { text.SetValue("four"); }), 0)
        << "the old object is no longer followed";
}

TEST(StringControlTests, ControlEditsTheObjectWithOneCapturePerGesture)
{
    CCaptureString text;
    CStringControl control(text);
    CEventLog log;
    log.Watch(text.GetCaptureEventProvider(), 'c');
    log.Watch(text.GetReleaseEventProvider(), 'r');
    log.Watch(control.GetCaptureEventProvider(), 'C');
    log.Watch(control.GetReleaseEventProvider(), 'R');
    log.Watch(control.GetValueChangedEventProvider(), 'V');

    // Repeated calls are dropped, so one gesture gives one pair of letters on each side, with the
    // control's before the object's and the edit's V in between.
    control.Capture();
    control.Capture();
    EXPECT_TRUE(control.IsCaptured());
    control.SetValue("typed");
    control.Release();
    control.Release();
    EXPECT_EQ(log.Take(), "CcVRr");
    EXPECT_STREQ(text.GetValue(), "typed");
    EXPECT_STREQ(control.GetValue(), "typed");

    // Capturing the object directly doesn't mark the control as captured.
    text.Capture();
    EXPECT_FALSE(control.IsCaptured()) << "the control's own gestures only";
    text.Release();
}
