/*
 * Drives the fine-edit dialog of a parameter control from opening to closing and checks the panel,
 * its edit box and the parameter behind them. SOpener builds a hosted box, a logged gain, a
 * control connected to it and, on Open, a dialog over that control. Keys then go to the dialog's
 * own panel, while the gain's log shows the result as one run of capture, value and release. A
 * close caused by lost focus or key status is posted, so those tests run the loop until idle
 * before they look at the outcome.
 */
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Window.h"
#include "PluginsFilters/Quillon.h"
#include "PluginsFilters/QuillonParams.h"

#include "GUIWidgetsTesting.h"
#include "Support/Core/CountingListener.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using GUI::Testing::CBoxWidget;
using GUI::Testing::ViewAs;
using Platform::Controls::CTextField;
using Testing::CLoggedParam;
using Testing::THostedWidget;

// A box 40 × 30 at (50, 40) whose control drives a gain; the test opens the
// fine-edit dialog from it as the knobs do.
struct SOpener
{
    // The listener is added and the log emptied last, so a test sees just what the dialog does,
    // not the set-up of the gain.
    explicit SOpener(int type = 2, float value = 0.5f, const char* unit = "dB") : gain(0, 24, value, type)
    {
        gain.GetInfo().SetUnit(unit);
        gain.GetInfo().SetName("Gain");
        gain.GetValueSetEventProvider().AddListener(&valueSets);
        gain.TakeLog();
    }
    // The counter must leave the gain's provider before the members go. They are destroyed in
    // reverse order, dialog first, so a capture still held by an open dialog can end while the
    // control and the gain exist.
    ~SOpener() { gain.GetValueSetEventProvider().RemoveListener(&valueSets); }

    // Opens a new dialog at a point of the box; the point on the screen.
    Core::C2DPoint Open(int x, int y)
    {
        // The old dialog goes before the new one is built. With the assignment alone, the new
        // dialog would be constructed while the old one still existed over the same control.
        dialog.reset();
        dialog = std::make_unique<CGUISysParamFineEditDialog>(control);
        Core::C2DPoint point(x, y);
        // Converts the point in place, so the value returned is in screen coordinates and can be
        // compared with the dialog's position.
        hosted.widget->ClientToScreen(point);
        EXPECT_TRUE(OpenFineEditDialog(*dialog, *hosted.widget, point));
        return point;
    }
    Platform::Windows::CWindow& Panel()
    {
        return *static_cast<Platform::Windows::CWindow*>(dialog->GetNativeHandle());
    }
    CTextField& Field() { return *ViewAs<CTextField>(dialog->GetEditBox()); }
    // Sends each string as one key press and release to the panel, not to the hosted window. Needs
    // an existing dialog, so Open comes first.
    void Type(const std::vector<std::string>& keys, unsigned int modifiers = 0)
    {
        Platform::Windows::CInputSource input(Panel());
        for (const std::string& key : keys)
        {
            input.KeyDown(key.c_str(), key.c_str(), modifiers);
            input.KeyUp(key.c_str(), key.c_str(), modifiers);
        }
    }
    static void RunUntilIdle() { GUI::Testing::CTestWindow::RunUntilIdle(); }

    THostedWidget<CBoxWidget> hosted{Core::C2DPoint(50, 40), Core::C2DRectangle(0, 0, 40, 30)};
    // Declared before the control that connects to it, as the control is before the dialog that
    // uses it. Another order would break both construction and destruction.
    CLoggedParam gain;
    Tests::CCountingListener valueSets;
    Controls::CParamControl control{gain};
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
};

TEST(GUISysParamFineEditDialog, OpensAtThePointWithTheExactValueSelectedAndTheUnitBeside)
{
    const struct
    {
        int type;
        float value;
        const char* unit;
        // A continuous parameter (type 2) shows six decimals, while an integer (1) and an on/off
        // one (0) show one.
        const char* shown;
    } cases[] = {{2, 0.5f, "dB", "0.500000"}, {1, 3.0f, "", "3.0"}, {0, 1.0f, "", "1.0"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.shown);
        SOpener opener(test.type, test.value, test.unit);
        const Core::C2DPoint point = opener.Open(10, 12);
        ASSERT_TRUE(opener.dialog->IsOpen());
        EXPECT_EQ(point, opener.dialog->GetPosition());
        EXPECT_TRUE(opener.Panel().IsVisible());
        EXPECT_TRUE(opener.dialog->HasFocus()) << "the panel is the key window";
        EXPECT_STREQ("Gain", opener.dialog->GetTitle());
        // Opening takes the capture at once and writes no value; the capture lasts until the
        // dialog closes or is deleted.
        EXPECT_EQ((std::vector<std::string>{"capture"}), opener.gain.TakeLog());

        EXPECT_STREQ(test.shown, opener.Field().GetStringValue());
        // The selection spans the whole text, 0 to 8 for "0.500000", so that the first key typed
        // replaces the old value.
        EXPECT_EQ(0u, opener.Field().GetFieldEditor().GetSelectionStart());
        EXPECT_EQ(std::string(test.shown).size(), opener.Field().GetFieldEditor().GetSelectionEnd());
        EXPECT_TRUE(opener.dialog->GetEditBox().HasFocus());

        // The box at the left, the unit just right of it; the panel fits them.
        GUI::ILightWidget& label = opener.dialog->GetUnitLabel();
        EXPECT_STREQ(test.unit, opener.dialog->GetUnitLabel().GetTextViewer().GetValue());
        EXPECT_EQ(Core::C2DPoint(0, 0), opener.dialog->GetEditBox().GetViewPosition());
        EXPECT_EQ(Core::C2DSize(75, 23), opener.dialog->GetEditBox().GetNativeSize());
        // The box is 75 wide and the label starts 2 further on, at 77.
        EXPECT_EQ(label.GetHost()->GetViewPosition().x, 77);
        EXPECT_EQ(*test.unit == '\0', label.GetSize().width == 0);
        const Platform::Objects::SSize content = opener.Panel().GetContentView()->GetFrame().size;
        // An empty unit gives a label of width 0, which leaves the content 77 wide.
        EXPECT_EQ(77 + label.GetSize().width, static_cast<int>(content.width));
        EXPECT_EQ(23, static_cast<int>(content.height));
        opener.Panel().Display();
        // Counts the pixels right of the box whose low byte is under 0x80. Without a unit the
        // inner loop never runs, so the count stays 0 and both sides of the check are false.
        int dark = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 77; x < 77 + label.GetSize().width; ++x)
                dark += (opener.Panel().GetBackingStore().GetPixel(x, y) & 0xFFu) < 0x80u;
        EXPECT_EQ(*test.unit != '\0', dark > 5) << "the unit is drawn beside the box";
    }
}

// The box opens on the exact value of each kind of parameter the equaliser
// has, described as the equaliser describes it, and shows it from its first
// digit: a frequency's text is wider than the box, and its end alone
// ("0.000000") would read as another value.
TEST(GUISysParamFineEditDialog, TheBoxShowsTheExactValueOfEveryKindOfTheEqualisersParametersFromItsFirstDigit)
{
    using namespace PluginsFilters::QuillonParams;
    // Only lends its parameter descriptions; the values under test are set in the opener's gain.
    const PluginsFilters::CQuillon equaliser;
    const struct
    {
        const char* kind;
        int param;
        float value;
        const char* shown;
    } cases[] = {
        {"frequency", BandParam(2, BandFreq), 3000.0f, "3000.000000"},
        {"gain", BandParam(2, BandGain), 2.5f, "2.500000"},
        {"width", BandParam(2, BandWidth), 1.2f, "1.200000"},
        {"percent", CompDist, 30.0f, "30.000000"},
        {"switch", Limiter, 1.0f, "1.0"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.kind);
        const Objects::IConstParamInfo& description = equaliser.GetInputParamsInfo().Get(test.param);
        SOpener opener;
        // Replaces the unit and range the opener gave its gain. It comes before SetValue so that
        // 3000 is set under the frequency's description and not under a range of 0 to 24.
        opener.gain.GetInfo().Copy(description);
        opener.gain.SetValue(test.value);
        opener.gain.TakeLog();
        opener.Open(10, 12);
        ASSERT_TRUE(opener.dialog->IsOpen());
        opener.Panel().Display();
        EXPECT_STREQ(test.shown, opener.Field().GetStringValue());
        EXPECT_EQ(0u, opener.Field().GetFieldEditor().GetSelectionStart());
        EXPECT_EQ(std::string(test.shown).size(), opener.Field().GetFieldEditor().GetSelectionEnd());
        // The selection ends at 11 for "3000.000000", yet the text must not be scrolled towards
        // that end.
        EXPECT_EQ(0u, opener.Field().GetFirstShownCharacter()) << "the box hides the value's first digits";
        EXPECT_STREQ(description.GetUnit(), opener.dialog->GetUnitLabel().GetTextViewer().GetValue());
    }
}

TEST(GUISysParamFineEditDialog, ReturnSetsTheTypedValueOnceAndClosesThePanel)
{
    SOpener opener;
    opener.Open(5, 5);
    // The value is selected on opening, so these keys replace "0.500000" and leave "2.25".
    opener.Type({"2", ".", "2", "5"});
    EXPECT_EQ(0.5f, opener.gain.GetValue()) << "nothing lands while typing";
    opener.Type({"\r"});
    EXPECT_FALSE(opener.dialog->IsOpen());
    EXPECT_EQ(2.25f, opener.gain.GetValue());
    EXPECT_EQ(1, opener.valueSets.count) << "the edit lands in the parameter once";
    EXPECT_EQ((std::vector<std::string>{"capture", "=2.250000", "release"}), opener.gain.TakeLog());
    EXPECT_FALSE(opener.control.IsCaptured());

    // Runs whatever the close left in the run loop: it must neither release the parameter a second
    // time nor set the value again.
    SOpener::RunUntilIdle();
    EXPECT_TRUE(opener.gain.TakeLog().empty());
    EXPECT_EQ(1, opener.valueSets.count);
}

TEST(GUISysParamFineEditDialog, TheFieldLosingTheFocusOrThePanelTheKeyClosesAfterTheEvent)
{
    for (const bool fieldFocus : {true, false})
    {
        SCOPED_TRACE(fieldFocus);
        SOpener opener;
        opener.Open(5, 5);
        if (fieldFocus)
            opener.dialog->GetEditBox().SetFocus(false);
        else
            opener.hosted.window.Window().MakeKeyAndOrderFront();
        EXPECT_TRUE(opener.dialog->IsOpen()) << "the close is posted";
        SOpener::RunUntilIdle();
        EXPECT_FALSE(opener.dialog->IsOpen());
        // No "=" entry: a close without Return or typing ends the capture and leaves the value
        // unwritten.
        EXPECT_EQ((std::vector<std::string>{"capture", "release"}), opener.gain.TakeLog());
    }
}

TEST(GUISysParamFineEditDialog, DeletingTheDialogClosesItsPanelAndDropsAPostedClose)
{
    SOpener opener;
    opener.Open(5, 5);
    Platform::Windows::CWindow* panel = &opener.Panel();
    // Keeps the panel alive past its dialog, so that its visibility can still be asked; the
    // Release below balances it.
    Platform::Objects::Retain(panel);
    opener.dialog.reset();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ((std::vector<std::string>{"capture", "release"}), opener.gain.TakeLog())
        << "the capture ends with the dialog";
    Platform::Objects::Release(panel);

    // A close posted by the lost key status, then the dialog goes before the
    // run loop runs it.
    opener.Open(5, 5);
    opener.hosted.window.Window().MakeKeyAndOrderFront();
    opener.dialog.reset();
    SOpener::RunUntilIdle();
    // One release only, from the deletion. A posted close that still ran would act on a dialog
    // that is gone.
    EXPECT_EQ((std::vector<std::string>{"capture", "release"}), opener.gain.TakeLog());
}

TEST(GUISysParamFineEditDialog, FollowsTheOpenersControlToAnotherParameter)
{
    SOpener opener;
    CLoggedParam frequency(20, 20000, 100);
    frequency.GetInfo().SetUnit("Hz");
    opener.Open(5, 5);
    // The open dialog shows the new parameter's value and unit straight away, with no run of the
    // loop in between.
    opener.control.Connect(frequency);
    EXPECT_STREQ("100.000000", opener.Field().GetStringValue());
    EXPECT_STREQ("Hz", opener.dialog->GetUnitLabel().GetTextViewer().GetValue());
    EXPECT_STREQ("Gain", opener.dialog->GetTitle()) << "the title stays";

    // Command-A selects the text again, so that 440 replaces "100.000000" instead of being typed
    // into it.
    opener.Type({"a"}, Platform::Events::CommandKeyMask);
    opener.Type({"4", "4", "0", "\r"});
    EXPECT_EQ(440.0f, frequency.GetValue());
    EXPECT_EQ(0.5f, opener.gain.GetValue());
    // The frequency is declared after the opener and so is destroyed first. The control goes back
    // to the gain before that, or it would stay connected to a dead parameter.
    opener.control.Connect(opener.gain);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
