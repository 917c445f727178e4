/*
 * Checks actions, which run a command while enabled, and their descriptions, which hold two texts
 * and an image. Commands and images come with a flag that says whether the holder must delete
 * them. The ownership tests use tracked objects that set a flag when destroyed, and let the holder
 * die in an inner block so that the flags can be read afterwards. Event logs show which calls
 * notify.
 */
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ActionInfo.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/EventLog.h"
#include "Support/DataModel/Tracked.h"

#include <gtest/gtest.h>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CEventLog;
using Orvex::Tests::TTracked;

namespace {

/// An image that draws nothing: an action description only holds it and
/// deletes it when owned.
class CBlankGraphics : public Orvex::Graphics::I2DGraphics
{
public:
    void Draw(Orvex::Graphics::IDrawSurface&, const Orvex::Graphics::ISimple2DRegion*) const override {}
    bool HitTest(const Orvex::Core::C2DPoint&) const override { return false; }
    Orvex::Core::C2DSize GetSize() const override { return Orvex::Core::C2DSize(); }
    Orvex::Core::IEventProvider& GetSizeEventProvider() override { return m_SizeChanged; }
    void SetSize(const Orvex::Core::C2DSize&) override {}
    Orvex::Core::TIArgEventProvider<const Orvex::Core::C2DRectangle&>& GetRedrawEventProvider() override
    {
        return m_Redraw;
    }
    bool IsTransparent() const override { return true; }

private:
    // The getters above must return references to real providers, but nothing in this class
    // notifies them.
    Orvex::Core::CEventProvider m_SizeChanged;
    Orvex::Core::TArgEventProvider<const Orvex::Core::C2DRectangle&> m_Redraw;
};

using CTrackedCommand = TTracked<CCountingListener>;
using CTrackedGraphics = TTracked<CBlankGraphics>;

} // namespace

TEST(ActionTests, RunsItsCommandOnlyWhileEnabled)
{
    CCountingListener command;
    CAction action(&command, false);
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_STREQ(action.GetInfo().GetName(), "");
    EXPECT_STREQ(action.GetInfo().GetComment(), "");
    EXPECT_EQ(action.GetInfo().GetGraphics(), nullptr);

    CEventLog log;
    log.Watch(action.GetEnableChangedEventProvider(), 'E');
    // The action is enabled already, so this is silent. Of the four calls to SetEnabled only the
    // second and the last change the state, which gives "EE".
    action.SetEnabled(true);
    action.SetEnabled(false);
    action.SetEnabled(false);
    // An execution while disabled is dropped, not kept for later: the count ends at 2 after the
    // two enabled ones, not at 3.
    action.Execute();
    EXPECT_EQ(command.count, 0);
    action.SetEnabled(true);
    action.Execute();
    action.Execute();
    EXPECT_EQ(command.count, 2);
    EXPECT_EQ(log.Take(), "EE") << "only changes of the state notify";

    // An action without a command can still be executed and does nothing, even when it is told to
    // own the command.
    CAction empty(nullptr, true);
    empty.Execute();
}

TEST(ActionTests, DestroysItsCommandOnlyWhenOwned)
{
    bool ownedDestroyed = false;
    bool borrowedDestroyed = false;
    CTrackedCommand borrowed(borrowedDestroyed);
    {
        // Owned commands must come from new, as the action deletes them. The borrowed one lives
        // outside the block and outlasts the action.
        CAction owning(new CTrackedCommand(ownedDestroyed), true);
        CAction borrowing(&borrowed, false);
    }
    EXPECT_TRUE(ownedDestroyed);
    EXPECT_FALSE(borrowedDestroyed);
}

TEST(ActionInfoTests, ImageChangesAreSilentTextChangesAreNot)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    bool borrowedDestroyed = false;
    CTrackedGraphics borrowed(borrowedDestroyed);
    auto* first = new CTrackedGraphics(firstDestroyed);
    auto* second = new CTrackedGraphics(secondDestroyed);
    {
        CActionInfo info("Undo", nullptr, first, true);
        EXPECT_STREQ(info.GetComment(), "");
        CEventLog log;
        log.Watch(info.GetInfoChangedEventProvider(), 'I');

        // The same image comes in again as owned. Deleting the old one without comparing the
        // pointers first would leave the description with a deleted image.
        info.SetGraphics(first, true);
        EXPECT_FALSE(firstDestroyed) << "holding the same image again keeps it";
        // The description deletes `first` here, so the pointer must not be used after this line.
        info.SetGraphics(second, true);
        EXPECT_TRUE(firstDestroyed);
        EXPECT_EQ(info.GetGraphics(), second);
        EXPECT_EQ(log.Take(), "");

        info.SetName("Redo");
        EXPECT_EQ(log.Take(), "I");

        // This description has no image. If Copy took the image too, GetGraphics below would
        // return null instead of `second`.
        const CActionInfo other("Other", "text", nullptr, false);
        info.Copy(other);
        EXPECT_EQ(log.Take(), "I");
        EXPECT_STREQ(info.GetName(), "Other");
        EXPECT_STREQ(info.GetComment(), "text");
        EXPECT_EQ(info.GetGraphics(), second) << "Copy takes the texts only";

        // Whether the old image is deleted depends on the flag it came with, not on that of the
        // new one: `second` was owned and goes, although `borrowed` is not.
        info.SetGraphics(&borrowed, false);
        EXPECT_TRUE(secondDestroyed);
    }
    EXPECT_FALSE(borrowedDestroyed);
}
