/*
 * Checks the text objects: the read-only one copies what it is given, and the writable one
 * compares each new text with the current one before it stores and notifies. Null counts as the
 * empty text in both.
 */
#include "Orvex/DataModel/Objects/CaptureString.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CEventLog;

namespace {

/// A string that records every text it stores, as the classes that react to
/// each new text do.
class CRecordingString : public CCaptureString
{
public:
    std::vector<std::string> stored;

protected:
    void StoreValue(const char* text) override
    {
        // The base class stores first, so that GetValue below returns the new text.
        CCaptureString::StoreValue(text);
        stored.emplace_back(GetValue());
    }
};

} // namespace

TEST(CaptureStringTests, ReadOnlyStringKeepsItsInitialText)
{
    std::string initial = "wireframe";
    CConstCaptureString text(initial.c_str());
    // Changing the caller's string afterwards shows that the object holds a copy.
    initial = "solid";
    EXPECT_STREQ(text.GetValue(), "wireframe");
    EXPECT_FALSE(text.IsCaptured());
    EXPECT_STREQ(text.GetInfo().GetDefaultValue(), "");
    EXPECT_EQ(&text.GetConstInfo(), &text.GetInfo());

    const CConstCaptureString empty(nullptr);
    ASSERT_NE(empty.GetValue(), nullptr);
    EXPECT_STREQ(empty.GetValue(), "");
}

TEST(CaptureStringTests, NotifiesAndStoresOnlyNewTexts)
{
    CRecordingString text;
    EXPECT_STREQ(text.GetValue(), "");
    CEventLog log;
    log.Watch(text.GetValueChangedEventProvider(), 'V');

    text.SetValue(nullptr);
    text.SetValue("");
    EXPECT_EQ(log.Take(), "") << "null and the empty text are the current text";
    text.SetValue("On");
    text.SetValue("On");
    // The object's own text passed back in is equal to itself, so nothing is stored.
    text.SetValue(text.GetValue());
    text.SetValue("Off");
    text.SetValue(nullptr);
    // One V each for On, Off and the final null, which replaces Off by the empty text.
    EXPECT_EQ(log.Take(), "VVV");
    EXPECT_EQ(text.stored, (std::vector<std::string>{"On", "Off", ""}));
    EXPECT_STREQ(text.GetValue(), "");
}
