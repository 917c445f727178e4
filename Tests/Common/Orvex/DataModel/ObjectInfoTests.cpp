/*
 * Checks how descriptions keep their texts and tell of changes: null texts, setters, copies,
 * copies onto themselves and the default text of a string description. Where notifications matter,
 * a watch registers a listener on the description and the test compares its running count after
 * each step. A watch is declared after its description and so is destroyed first, which it needs
 * because its destructor still calls the description.
 */
#include "Orvex/DataModel/ObjectInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CCountingListener;

namespace {

/// Counts the notifications of one description while it lives.
class CInfoWatch
{
public:
    explicit CInfoWatch(IConstObjectInfo& info) : m_Info(info)
    {
        m_Info.GetInfoChangedEventProvider().AddListener(&m_Listener);
    }
    // Removes the listener while it still exists, as members are destroyed after this body. The
    // description must outlive the watch.
    ~CInfoWatch() { m_Info.GetInfoChangedEventProvider().RemoveListener(&m_Listener); }
    int Count() const { return m_Listener.count; }

private:
    IConstObjectInfo& m_Info;
    CCountingListener m_Listener;
};

} // namespace

TEST(ObjectInfoTests, MissingTextsReadAsEmpty)
{
    const CObjectInfo info(nullptr, nullptr);
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetComment(), "");
}

TEST(ObjectInfoTests, SettersAndCopyNotifyOnceOnEveryCall)
{
    CObjectInfo info("Gain", "level");
    CInfoWatch watch(info);
    info.SetName("Gain");
    EXPECT_EQ(watch.Count(), 1) << "an equal name notifies too";
    // A null text is accepted and reads back as empty; the call counts as a change like the
    // others, so the total goes from 1 to 2.
    info.SetComment(nullptr);
    EXPECT_EQ(watch.Count(), 2);
    EXPECT_STREQ(info.GetComment(), "");

    const CObjectInfo other("Other", "text");
    // Two texts are replaced but listeners hear of it once: the count goes from 2 to 3, not 4.
    info.Copy(other);
    EXPECT_EQ(watch.Count(), 3);
    EXPECT_STREQ(info.GetName(), "Other");
    EXPECT_STREQ(info.GetComment(), "text");
    info = other;
    EXPECT_EQ(watch.Count(), 4) << "assignment is a Copy";
}

TEST(ObjectInfoTests, CopiesTakeNoListeners)
{
    CObjectInfo source("a", "b");
    CInfoWatch watch(source);
    CObjectInfo copy(source);
    // The watch listens to the source, so a copy that had taken over the listeners would raise its
    // count here.
    copy.SetName("c");
    EXPECT_EQ(watch.Count(), 0);
    EXPECT_STREQ(copy.GetComment(), "b");
}

TEST(ObjectInfoTests, CopyOntoItselfKeepsTheTexts)
{
    CObjectInfo info("Frequency", "of the band");
    CInfoWatch watch(info);
    // A copy that emptied its own texts before reading the other's would lose them here, as both
    // are the same object.
    info.Copy(info);
    CObjectInfo& alias = info;
    info = alias;
    EXPECT_STREQ(info.GetName(), "Frequency");
    EXPECT_STREQ(info.GetComment(), "of the band");
    EXPECT_EQ(watch.Count(), 2);

    CStringInfo text;
    text.SetDefaultValue("start");
    text.Copy(static_cast<const IConstStringInfo&>(text));
    EXPECT_STREQ(text.GetDefaultValue(), "start");
}

TEST(StringInfoTests, CopiesTakeTheDefaultText)
{
    CStringInfo source;
    EXPECT_STREQ(source.GetDefaultValue(), "");
    source.SetName("Label");
    source.SetDefaultValue("Hello");

    // The cast rules out the class's own copy constructor, so this tests building from the
    // interface.
    const CStringInfo built(static_cast<const IConstStringInfo&>(source));
    EXPECT_STREQ(built.GetName(), "Label");
    EXPECT_STREQ(built.GetDefaultValue(), "Hello");

    CStringInfo target;
    CInfoWatch watch(target);
    target.SetDefaultValue("Hello");
    target.SetDefaultValue("Hello");
    EXPECT_EQ(watch.Count(), 2) << "the default text setter notifies on every call";
    // Name and default text arrive together with a single notification, from 2 to 3.
    target = source;
    EXPECT_EQ(watch.Count(), 3);
    EXPECT_STREQ(target.GetDefaultValue(), "Hello");
    EXPECT_STREQ(target.GetName(), "Label");
}

TEST(ProductInfoTests, KeepsCopiesAndNullTexts)
{
    std::string name = "Zuroravo Quillon";
    const CProductInfo product(name.c_str(), "3.52", nullptr, "www.example.com");
    // The caller's string is overwritten after the construction, so the old name below proves that
    // the description holds its own copy.
    name = "changed";
    EXPECT_STREQ(product.GetName(), "Zuroravo Quillon");
    EXPECT_STREQ(product.GetVersion(), "3.52");
    EXPECT_EQ(product.GetCopyright(), nullptr);
    EXPECT_STREQ(product.GetComment(), "www.example.com");

    const CProductInfo copy(static_cast<const IConstProductInfo&>(product));
    EXPECT_STREQ(copy.GetName(), "Zuroravo Quillon");
    EXPECT_EQ(copy.GetCopyright(), nullptr);
}
