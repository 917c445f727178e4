/*
 * Checks two views of a string: one that only shows it and one that opens an edit dialog when
 * clicked. TNameView hosts either kind and counts its redraws, and SField gives the editable one a
 * fixed size and access to its dialog. The string's log records captures, writes and releases,
 * which is how the tests follow an edit from the opening click to its end. A dialog holds the
 * capture for as long as it is open, so each opening must be matched by one release.
 */
#include "Orvex/SkinWidgets/GUIStringEditableViewer.h"
#include "Orvex/SkinWidgets/GUIStringViewer.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Windows/Window.h"

#include "GUIWidgetsTesting.h"
#include "LoggedString.h"
#include "Support/Core/CountingListener.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CLoggedString;
using Testing::THostedWidget;

// The string, made before the widget that shows it.
struct SName
{
    CLoggedString name{"Mid"};
};

// A viewer of type W over the name at (20, 30), counting its redraws.
template <class W>
struct TNameView : SName, THostedWidget<W>
{
    TNameView() : THostedWidget<W>(Core::C2DPoint(20, 30), name, true)
    {
        this->widget->GetInvalidatedEventProvider().AddListener(&redraws);
    }
    // The counter goes before the widget's base does, so it is removed from the provider here.
    ~TNameView() { this->widget->GetInvalidatedEventProvider().RemoveListener(&redraws); }

    Tests::CCountingListener redraws;
};

TEST(GUIStringViewer, ShowsTheTextFollowsItsSizeAndRedrawsOnlyForANewText)
{
    TNameView<CGUIStringViewer> view;
    ASSERT_TRUE(view.created);
    EXPECT_STREQ("Mid", view.widget->GetViewer().GetValue());
    const Core::C2DSize shortSize = view.widget->GetSize();
    EXPECT_GT(shortSize.width, 0);

    view.name.SetValue("Mid and Side");
    EXPECT_GT(view.redraws.count, 0);
    EXPECT_GT(view.widget->GetSize().width, shortSize.width);

    // Another string with the same text changes nothing; one with another
    // text shows at once.
    CLoggedString same("Mid and Side");
    CLoggedString other("Side");
    view.redraws.count = 0;
    view.widget->GetViewer().Connect(same);
    EXPECT_EQ(0, view.redraws.count);
    view.widget->GetViewer().Connect(other);
    EXPECT_GT(view.redraws.count, 0);
    EXPECT_STREQ("Side", view.widget->GetViewer().GetValue());

    // A given width stays whatever the text.
    view.widget->GetGraphics().SetAutoWidthHeight(false, true);
    view.widget->GetGraphics().SetSize(Core::C2DSize(30, view.widget->GetSize().height));
    other.SetValue("A much longer side text");
    EXPECT_EQ(30, view.widget->GetSize().width);
    // Drops the entry of the write just made, so that the clicks below are judged alone.
    other.TakeLog();

    view.Click(3, 3);
    view.Input().MouseDown(Platform::Windows::CInputSource::RightButton, view.InWidget(3, 3));
    view.Input().MouseUp(Platform::Windows::CInputSource::RightButton, view.InWidget(3, 3));
    EXPECT_TRUE(other.TakeLog().empty()) << "a TEXT never edits";
    // The other string was declared after the view and is destroyed first, so the viewer returns
    // to the name it began with.
    view.widget->GetViewer().Connect(view.name);
}

// A text field 100 × 20.
struct SField : TNameView<CGUIStringEditableViewer>
{
    SField()
    {
        widget->GetGraphics().SetAutoSize(false);
        widget->GetGraphics().SetSize(Core::C2DSize(100, 20));
    }
    CGUISysStringFineEditDialog* Dialog() { return widget->GetMouseEvents().GetDialog(); }
    // Usable only once a click has made the dialog, since Dialog is null before that.
    Platform::Windows::CWindow& Panel()
    {
        return *static_cast<Platform::Windows::CWindow*>(Dialog()->GetNativeHandle());
    }
};

TEST(GUIStringEditableViewer, AClickOpensTheDialogThereAndTypingWritesTheString)
{
    SField field;
    field.Click(10, 5);
    ASSERT_NE(nullptr, field.Dialog());
    // ClientToScreen converts the point in place, giving the screen position of the click, where
    // the dialog is expected.
    Core::C2DPoint point(10, 5);
    field.widget->ClientToScreen(point);
    EXPECT_EQ(point, field.Dialog()->GetPosition());
    EXPECT_STREQ("Title", field.Dialog()->GetTitle());
    EXPECT_EQ((std::vector<std::string>{"capture"}), field.name.TakeLog());

    // The keys go to the dialog's own window, not to the window that hosts the field.
    Platform::Windows::CInputSource input(field.Panel());
    for (const char* key : {"S", "\r"})
    {
        input.KeyDown(key, key);
        input.KeyUp(key, key);
    }
    EXPECT_STREQ("S", field.name.GetValue()) << "the whole text was selected";
    // The first write comes from the keystroke and the second from Return, which writes the final
    // text again before releasing.
    EXPECT_EQ((std::vector<std::string>{"set S", "set S", "release"}), field.name.TakeLog());
    EXPECT_FALSE(field.Dialog()->IsOpen());
}

TEST(GUIStringEditableViewer, OneDialogAtATimeAndNoneLeftWithTheWidget)
{
    // The name lives outside the inner block, so its log can still be read after the widget is
    // gone. SField would destroy both together.
    CLoggedString name("Mid");
    {
        THostedWidget<CGUIStringEditableViewer> field(Core::C2DPoint(20, 30), name, true);
        field.widget->GetGraphics().SetAutoSize(false);
        field.widget->GetGraphics().SetSize(Core::C2DSize(100, 20));
        field.Click(10, 5);
        field.Click(60, 5); // far enough for a click of its own
        EXPECT_EQ((std::vector<std::string>{"capture", "release", "capture"}), name.TakeLog())
            << "the second click ends the first dialog";

        // A double click opens one dialog: its second click is only passed on.
        field.Click(30, 5);
        field.Click(30, 5);
        EXPECT_EQ((std::vector<std::string>{"release", "capture"}), name.TakeLog());
        ASSERT_NE(nullptr, field.widget->GetMouseEvents().GetDialog());
        EXPECT_TRUE(field.widget->GetMouseEvents().GetDialog()->IsOpen());
    }
    EXPECT_EQ((std::vector<std::string>{"release"}), name.TakeLog()) << "the widget ends its dialog";
    // Runs any work still waiting, to show that the dialog's end is not reported a second time
    // later.
    GUI::Testing::CTestWindow::RunUntilIdle();
    EXPECT_TRUE(name.TakeLog().empty());
}

TEST(GUIStringEditableViewer, ARightPressPutsTheDefaultTextBack)
{
    // The second text already equals the default, and the reset is written all the same.
    for (const char* text : {"Mid", "Untitled"})
    {
        SCOPED_TRACE(text);
        SField field;
        // The qualified call goes past CLoggedString's own SetValue, so this preparation leaves no
        // entry in the log.
        field.name.CCaptureString::SetValue(text);
        field.Input().MouseDown(Platform::Windows::CInputSource::RightButton, field.InWidget(5, 5));
        EXPECT_EQ((std::vector<std::string>{"capture", "set Untitled", "release"}), field.name.TakeLog());
        EXPECT_STREQ("Untitled", field.name.GetValue());
        EXPECT_EQ(nullptr, field.Dialog());
    }
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
