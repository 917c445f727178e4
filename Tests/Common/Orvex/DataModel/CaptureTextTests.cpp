/*
 * Checks a text holder that keeps its own copy, reads null as an empty text and notifies on each
 * set, changed or not.
 */
#include "Orvex/DataModel/CaptureText.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <string>

using Orvex::DataModel::CCaptureText;
using Orvex::Tests::CEventLog;

TEST(CaptureTextTests, KeepsACopyAndReadsNullAsEmpty)
{
    std::string initial = "gain";
    CCaptureText text(initial.c_str());
    initial = "changed";
    EXPECT_STREQ(text.GetValue(), "gain");

    text.SetValue(nullptr);
    ASSERT_NE(text.GetValue(), nullptr);
    EXPECT_STREQ(text.GetValue(), "");

    EXPECT_STREQ(CCaptureText(nullptr).GetValue(), "");
}

TEST(CaptureTextTests, AnnouncesEverySetValueEvenWithTheSameText)
{
    CCaptureText text("a");
    CEventLog log;
    log.Watch(text.GetValueChangedEventProvider(), 'V');

    text.SetValue("a");
    text.SetValue("b");
    // The argument is the holder's own text, which must survive until the new copy is made.
    text.SetValue(text.GetValue());
    EXPECT_EQ(log.Take(), "VVV");
    EXPECT_STREQ(text.GetValue(), "b");
}
