/*
 * Checks the MIDI controller pages of the settings dialog, for inputs and outputs, against working
 * copies of the settings. A test fills the copies, opens a dialog on them, sorts the page's native
 * controls into an "All" row and parameter rows, then clicks, types, scrolls or feeds in MIDI
 * messages and compares the copies with what is shown. Copies are filled before the dialog opens,
 * so the tests can also tell whether opening the page changes anything. The range controls are
 * reached separately, as they are not among the native controls.
 */
#include "Support/PluginSettings/SettingsDialogTesting.h"

#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/WidgetRoot.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"

#include "Platform/Colors/Color.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ScrollView.h"

#include <cstring>

namespace Orvex::Audio::Plugin {
namespace {

using GUI::Testing::CTestWindow;
using Platform::Controls::CButton;
using Platform::Controls::CPopUpButton;
using Platform::Controls::CTextField;
using Platform::Objects::SPoint;
using Platform::Views::CView;
using Testing::As;
using Testing::OpenDialog;
using Testing::SWorkingCopies;

// The native controls of a MIDI page: those of the "All" row, then five per
// parameter row.
struct SMIDIControls
{
    // Relies on the order in which the page creates its controls. The use-global box, present only
    // in the preset form, is taken off the front first, so the "All" row is at 0 to 2 and the
    // parameter rows start at 3 in both forms.
    explicit SMIDIControls(CMIDICCSettingsPane& pane)
    {
        std::vector<CView*> views = Testing::ControlsOf(pane);
        if (pane.GetUseGlobalCheckBox() != nullptr)
        {
            useGlobal = As<CButton>(views.front());
            views.erase(views.begin());
        }
        allChannel = As<CTextField>(views.at(0));
        allEnabled = As<CButton>(views.at(1));
        allCurve = As<CPopUpButton>(views.at(2));
        // Only complete groups of five are read, so the loop never indexes past the end.
        for (std::size_t first = 3; first + 5 <= views.size(); first += 5)
            rows.push_back({As<CTextField>(views[first]), As<CTextField>(views[first + 1]),
                            As<CButton>(views[first + 2]), As<CButton>(views[first + 3]),
                            As<CPopUpButton>(views[first + 4])});
        // Catches controls left over after the last full row: 14 views would give two rows, and 3
        // + 5 * 2 = 13 does not match.
        EXPECT_EQ(3 + 5 * rows.size(), views.size());
    }

    struct SRow
    {
        CTextField* channel;
        CTextField* number;
        CButton* enabled;
        CButton* learn;
        CPopUpButton* curve;
    };

    CButton* useGlobal = nullptr;
    CTextField* allChannel;
    CButton* allEnabled;
    CPopUpButton* allCurve;
    std::vector<SRow> rows;
};

// The description of the value a native box of the page edits.
const DataModel::Objects::IConstParamInfo& DescriptionOf(CTextField* field)
{
    // Goes from the native field back to the widget that owns it, and through its text control to
    // the edited object. The result is a reference, so use it while the dialog is open.
    auto* box = dynamic_cast<DataModel::GUIWidgets::CGUISysParamTextEditBox*>(GUI::GetWidgetFromNativeView(field));
    EXPECT_NE(nullptr, box);
    return box->GetTextControl().GetObject().GetConstInfo();
}

std::vector<std::string> Items(const CPopUpButton& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetNumberOfItems(); ++i)
        items.emplace_back(list.GetItemTitleAtIndex(i));
    return items;
}

TEST(MIDICCSettingsPane, ShowsTheHeadersAndARowPerSettingAndParameter)
{
    // Inputs accept channel 0 and outputs start at 1; the difference shows in the label, the
    // default channel and the lower limit.
    const struct
    {
        bool output;
        int settings;
        const char* channels;
        const char* firstChannel;
    } cases[] = {{false, 2, "(0-16)", "0"}, {true, 2, "(1-16)", "1"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.channels);
        CTestWindow editor;
        // New copies for each case, so the values typed into the input page cannot reach the
        // output page's checks.
        SWorkingCopies copies(test.settings, test.settings);
        // Three input parameters and two settings: two rows; the outputs
        // have two of each.
        if (test.output)
            copies.outputSettings.Get(0).SetChannel(1);
        std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakeGlobalDialog();
        OpenDialog(*dialog, editor);
        CMIDICCSettingsPane& pane = test.output ? dialog->GetMIDIOutputPane() : dialog->GetMIDIInputPane();
        const std::vector<std::string> names =
            test.output ? std::vector<std::string>{"Peak", "Clip"} : std::vector<std::string>{"Bypass", "Gain"};
        std::vector<std::string> labels = {"Parameter Name", "Channel", test.channels, "CC",  "(0-127)",
                                           "Enable",         "MIDI",    "Response",    "Min", "Max",
                                           "All Parameters "};
        labels.insert(labels.end(), names.begin(), names.end());
        EXPECT_EQ(labels, Testing::LabelsOf(pane));

        SMIDIControls controls(pane);
        ASSERT_EQ(2u, controls.rows.size());
        EXPECT_EQ(nullptr, controls.useGlobal) << "global form";
        EXPECT_STREQ(test.firstChannel, controls.allChannel->GetStringValue()) << "the default channel";
        EXPECT_STREQ("Linear", controls.allCurve->GetTitleOfSelectedItem());
        // "Linear" is item 6 of 13, with six faster curves above and six slower ones below. The
        // position in this list is also the curve number stored in a setting.
        EXPECT_EQ((std::vector<std::string>{"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear",
                                            "Slow", "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"}),
                  Items(*controls.allCurve));
        const SMIDIControls::SRow& row = controls.rows[0];
        EXPECT_STREQ("Learn", row.learn->GetTitle());
        EXPECT_EQ(60.0f, row.learn->GetFrame().size.width);
        EXPECT_EQ(25.0f, row.learn->GetFrame().size.height);
        EXPECT_EQ(30.0f, row.channel->GetFrame().size.width);
        EXPECT_EQ(20.0f, row.channel->GetFrame().size.height);
        EXPECT_EQ(72.0f, row.curve->GetFrame().size.width);
        // The "All" channel box must have the same limits and default as a row's, because its
        // value is written to every row.
        const struct
        {
            CTextField* field;
            float min;
            float max;
            float defaultValue;
        } ranges[] = {{row.channel, test.output ? 1.0f : 0.0f, 16.0f, test.output ? 1.0f : 0.0f},
                      {controls.allChannel, test.output ? 1.0f : 0.0f, 16.0f, test.output ? 1.0f : 0.0f},
                      {row.number, 0.0f, 127.0f, 65.0f}};
        for (const auto& range : ranges)
        {
            const DataModel::Objects::IConstParamInfo& info = DescriptionOf(range.field);
            EXPECT_EQ(1, info.GetType());
            EXPECT_EQ(range.min, info.GetMin());
            EXPECT_EQ(range.max, info.GetMax());
            EXPECT_EQ(range.defaultValue, info.GetDefault());
        }

        // A value typed out of range lands within it: the channel's minimum
        // is the form's, the controller numbers end at 127; 3.9 is 3.
        const struct
        {
            CTextField* field;
            const char* typed;
            const char* shown;
        } edits[] = {{row.channel, "-4", test.firstChannel}, {row.number, "300", "127"}, {row.number, "3.9", "3"}};
        // The number box is edited twice, so its last value, 3, is the one expected in the setting
        // below.
        for (const auto& edit : edits)
        {
            Testing::TypeInto(*dialog, *edit.field, edit.typed);
            EXPECT_STREQ(edit.shown, edit.field->GetStringValue()) << edit.typed;
        }
        // The text shown could be right while the setting is wrong, so the working copy is checked
        // as well.
        IMIDICCSetting& setting = test.output ? copies.outputSettings.Get(0) : copies.inputSettings.Get(0);
        EXPECT_EQ(test.output ? 1 : 0, setting.GetChannel());
        EXPECT_EQ(3, setting.GetNumber());
        dialog->Close();
    }
}

TEST(MIDICCSettingsPane, TheAllRowSetsEveryRowEachTimeAValueIsGiven)
{
    CTestWindow editor;
    SWorkingCopies copies(3, 2);
    // Rows 0 and 2 get values of their own, so that an "All" row writing its defaults on opening
    // would be caught.
    copies.inputSettings.Get(0).SetChannel(3);
    copies.inputSettings.Get(2).SetCurve(2);
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    SMIDIControls controls(dialog->GetMIDIInputPane());
    ASSERT_EQ(3u, controls.rows.size());
    EXPECT_EQ(3, copies.inputSettings.Get(0).GetChannel()) << "opening the page changes no row";
    EXPECT_EQ(2, copies.inputSettings.Get(2).GetCurve());

    controls.allCurve->ChooseItem(9);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(9, copies.inputSettings.Get(i).GetCurve()) << "\"Slow 2\" in row " << i;
    controls.rows[1].curve->ChooseItem(0);
    EXPECT_EQ(0, copies.inputSettings.Get(1).GetCurve());
    EXPECT_EQ(9, copies.inputSettings.Get(0).GetCurve()) << "a row changes no other";
    // The "All" list still shows item 9, so this choice changes nothing in the list itself. It
    // must reach the rows all the same, or row 1 would keep the 0 it was given.
    controls.allCurve->ChooseItem(9);
    EXPECT_EQ(9, copies.inputSettings.Get(1).GetCurve()) << "the value shown, given again";

    // Row 2 then departs from the common value with a 7, so the 16 typed next has to replace
    // different values: 5, 5 and 7.
    Testing::TypeInto(*dialog, *controls.allChannel, "5");
    Testing::TypeInto(*dialog, *controls.rows[2].channel, "7");
    EXPECT_EQ(5, copies.inputSettings.Get(1).GetChannel());
    Testing::TypeInto(*dialog, *controls.allChannel, "16");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(16, copies.inputSettings.Get(i).GetChannel()) << "row " << i;
    EXPECT_STREQ("16", controls.rows[2].channel->GetStringValue());

    controls.allEnabled->PerformClick();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(copies.inputSettings.Get(i).IsEnabled()) << "row " << i;
    // Switching off one row leaves the "All" box checked. Two clicks are therefore needed to
    // switch everything on again: the first clears all rows, the second sets them.
    controls.rows[0].enabled->PerformClick();
    EXPECT_FALSE(copies.inputSettings.Get(0).IsEnabled());
    controls.allEnabled->PerformClick();
    controls.allEnabled->PerformClick();
    EXPECT_TRUE(copies.inputSettings.Get(0).IsEnabled());
    EXPECT_FALSE(copies.outputSettings.Get(0).IsEnabled()) << "the other page's copies stay";
    dialog->Close();
}

TEST(MIDICCSettingsPane, LearnFollowsTheLastControlChangeInOneRowAtATime)
{
    CTestWindow editor;
    SWorkingCopies copies(3, 2);
    // Received before the dialog exists, so Learn has to take it from the stored last message and
    // not wait for a new one.
    copies.Receive(2, 11);
    // A curve other than the default, so the check at the end can tell that learning left it
    // alone.
    copies.inputSettings.Get(0).SetCurve(4);
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    SMIDIControls controls(dialog->GetMIDIInputPane());
    ASSERT_EQ(3u, controls.rows.size());

    controls.rows[0].learn->PerformClick();
    EXPECT_EQ(1, controls.rows[0].learn->GetState());
    EXPECT_EQ(2, copies.inputSettings.Get(0).GetChannel()) << "the message received before Learn";
    EXPECT_EQ(11, copies.inputSettings.Get(0).GetNumber());
    // The button stays pressed after the first message, so each further one replaces the channel
    // and number: 2 and 11 become 4 and 21.
    copies.Receive(4, 21);
    EXPECT_EQ(4, copies.inputSettings.Get(0).GetChannel());
    EXPECT_EQ(21, copies.inputSettings.Get(0).GetNumber());

    // Pressing Learn in another row releases the first, so the message after this goes to row 2
    // alone and row 0 keeps 4 and 21.
    controls.rows[2].learn->PerformClick();
    EXPECT_EQ(0, controls.rows[0].learn->GetState()) << "learning moved to the third row";
    EXPECT_EQ(1, controls.rows[2].learn->GetState());
    copies.Receive(9, 74);
    EXPECT_EQ(9, copies.inputSettings.Get(2).GetChannel());
    EXPECT_EQ(74, copies.inputSettings.Get(2).GetNumber());
    EXPECT_EQ(4, copies.inputSettings.Get(0).GetChannel());
    EXPECT_EQ(21, copies.inputSettings.Get(0).GetNumber());
    EXPECT_STREQ("74", controls.rows[2].number->GetStringValue());

    // A second click on a pressed Learn button releases it, and the message that follows must
    // change nothing.
    controls.rows[2].learn->PerformClick();
    copies.Receive(1, 1);
    EXPECT_EQ(9, copies.inputSettings.Get(2).GetChannel()) << "released: learning is over";
    EXPECT_EQ(4, copies.inputSettings.Get(0).GetCurve()) << "learning touches channel and number only";
    EXPECT_FALSE(copies.inputSettings.Get(0).IsEnabled());
    dialog->Close();
}

TEST(MIDICCSettingsPane, TheUseGlobalFlagDisablesEveryControlButItsOwn)
{
    CTestWindow editor;
    SWorkingCopies copies(2, 2);
    // Set before the dialog is made, so the page has to open already disabled and not only react
    // to a click.
    copies.inputsUseGlobal.SetValue(true);
    copies.inputSettings.Get(1).SetChannel(6);
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    CMIDICCSettingsPane& pane = dialog->GetMIDIInputPane();
    SMIDIControls controls(pane);
    ASSERT_NE(nullptr, controls.useGlobal);
    EXPECT_TRUE(Testing::LabelsOf(pane).front() == "Use global setting");
    // Starts at 1 because view 0 is the use-global box, which stays enabled. The minimum and
    // maximum controls are not among the native controls and are checked in a loop of their own.
    const auto everyControl = [&pane](bool enabled) {
        const std::vector<CView*> views = Testing::ControlsOf(pane);
        for (std::size_t i = 1; i < views.size(); ++i)
            EXPECT_EQ(enabled, As<Platform::Controls::CControl>(views[i])->IsEnabled()) << "control " << i;
        for (DataModel::GUIWidgets::CGUIParamTextControl* control : Testing::TextControlsOf(pane))
            EXPECT_EQ(enabled, control->IsEnabled());
    };
    // If the flag's own box were disabled too, there would be no way back to the preset's own
    // settings.
    EXPECT_TRUE(As<Platform::Controls::CControl>(Testing::ControlsOf(pane).front())->IsEnabled());
    everyControl(false);
    controls.useGlobal->PerformClick();
    EXPECT_FALSE(copies.inputsUseGlobal.GetValue());
    everyControl(true);
    // Disabling only blocks editing: the channel set before the dialog opened is still there and
    // still shown.
    EXPECT_EQ(6, copies.inputSettings.Get(1).GetChannel());
    EXPECT_STREQ("6", controls.rows[1].channel->GetStringValue());
    dialog->Close();
}

// With as many rows as the equaliser has parameters the page is taller than
// the dialog: the wheel over any row and the scroller bring the last row into
// reach of a click.
TEST(MIDICCSettingsPane, TheWheelAndTheScrollerBringTheLastRowIntoReach)
{
    constexpr int RowCount = 67;
    CTestWindow editor;
    SWorkingCopies copies(RowCount, 2,
                          std::vector<Testing::CTestParams::SParam>(RowCount, {"Band", 0.0f, 1.0f, ""}));
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    // The mouse steps below hit-test the window, so the MIDI input page has to be the tab on show.
    dialog->GetTabWidget().SelectTab(1);
    CMIDICCSettingsPane& pane = dialog->GetMIDIInputPane();
    SMIDIControls controls(pane);
    ASSERT_EQ(static_cast<std::size_t>(RowCount), controls.rows.size());
    Platform::Windows::CWindow& window = Testing::NativeWindowOf(*dialog);
    Platform::Windows::CInputSource input(window);
    // The native view behind the pane is the scroll view itself, so no search through its children
    // is needed.
    auto& scrollView = *Platform::Controls::AsInstance<Platform::Controls::CScrollView>(
        static_cast<CView*>(pane.GetNativeHandle()));
    CButton* last = controls.rows.back().learn;
    // The middle of the last Learn button, and what a click there reaches.
    const auto lastLearn = [last] { return last->ConvertPointToView(SPoint{30.0f, 12.0f}, nullptr); };
    const auto clickReaches = [&window](SPoint where) { return window.GetContentView()->HitTest(where); };
    // Before scrolling, a click at the button's position lands on something else, as the last row
    // is outside the visible part.
    EXPECT_NE(last, clickReaches(lastLearn()));

    // The first row's name, a label of the page's background.
    GUI::ILightWidget* name = Testing::LightWidgetsOf(pane).at(12);
    ASSERT_STREQ("Band", dynamic_cast<GUI::LightWidgets::CTextLightWidget&>(*name).GetText().GetValue());
    auto* background = static_cast<CView*>(pane.GetBackground().GetNativeHandle());
    Core::C2DPoint onName = name->GetAbsolutePosition();
    // Moves from the label's corner to a point inside it.
    onName += Core::C2DPoint(5, 5);
    const SPoint firstName =
        background->ConvertPointToView(GUI::OSXGUIUtils::PointToView(background, onName), nullptr);
    // The labels have no native view, so a click on one reaches the background. The wheel has to
    // work there too and not only over native controls.
    ASSERT_EQ(background, clickReaches(firstName));
    input.ScrollWheel(firstName, -2.0f);
    EXPECT_EQ(40.0f, scrollView.GetDocumentVisibleRect().origin.y) << "two lines of 20 pixels";
    // Far more than the page is long: 1000 lines of 20 pixels would be 20000, so the offset has to
    // stop at the end.
    input.ScrollWheel(firstName, -1000.0f);
    // The largest offset is the height of the whole page less the height of the part that is
    // visible at one time.
    const float end =
        scrollView.GetDocumentView()->GetFrame().size.height - scrollView.GetContentView()->GetFrame().size.height;
    EXPECT_EQ(end, scrollView.GetDocumentVisibleRect().origin.y);
    // The same question as before the scrolling, now with the opposite answer. It comes before the
    // click, so that a failure points to the scrolling and not to Learn.
    ASSERT_EQ(last, clickReaches(lastLearn()));
    input.MouseDown(Platform::Windows::CInputSource::LeftButton, lastLearn());
    input.MouseUp(Platform::Windows::CInputSource::LeftButton, lastLearn());
    EXPECT_EQ(1, last->GetState()) << "learning in the last row";

    // Back at the top, the scroller's knob dragged to the track's end.
    input.ScrollWheel(firstName, 1000.0f);
    // The knob is at the start of its track only when the offset is 0, and the point computed next
    // depends on that.
    ASSERT_EQ(0.0f, scrollView.GetDocumentVisibleRect().origin.y);
    const SPoint knob = scrollView.ConvertPointToView(
        SPoint{scrollView.GetFrame().size.width - 7.0f, scrollView.GetFrame().size.height - 5.0f}, nullptr);
    input.MouseDown(Platform::Windows::CInputSource::LeftButton, knob);
    // Window coordinates start at the bottom, so y = 0 is the window's lower edge, at or beyond
    // the end of the track. The offset must again stop at the end.
    input.MouseDrag(Platform::Windows::CInputSource::LeftButton, SPoint{knob.x, 0.0f});
    input.MouseUp(Platform::Windows::CInputSource::LeftButton, SPoint{knob.x, 0.0f});
    EXPECT_EQ(end, scrollView.GetDocumentVisibleRect().origin.y);
    // Learn was switched on by the click after the wheel, so this click switches it off, which
    // proves that it reached the button.
    input.MouseDown(Platform::Windows::CInputSource::LeftButton, lastLearn());
    input.MouseUp(Platform::Windows::CInputSource::LeftButton, lastLearn());
    EXPECT_EQ(0, last->GetState()) << "learning ended";
    dialog->Close();
}

// A desktop whose text colour is not black, for as long as the object lives.
struct SBlueText
{
    // The colour is set through a static function and so outlasts any one object. Without the
    // destructor, later tests would run with blue text. It puts back black, not the colour found
    // before.
    SBlueText() { Platform::Colors::CColor::SetTextColorComponents(0.0f, 0.0f, 1.0f); }
    ~SBlueText() { Platform::Colors::CColor::SetTextColorComponents(0.0f, 0.0f, 0.0f); }
};

TEST(MIDICCSettingsPane, RangeControlsShowTheParameterTextInTheSystemTextColour)
{
    // Declared first, so the colour is in place before the dialog is built and is put back only
    // after the dialog is gone.
    const SBlueText blueText;
    CTestWindow editor;
    SWorkingCopies copies(3, 2);
    copies.inputSettings.Get(1).SetMin(-12.0f);
    copies.inputSettings.Get(1).SetMax(6.0f);
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    // The controls come in pairs, minimum then maximum, row by row. Indices 2 and 3 therefore
    // belong to row 1, "Gain", and index 0 is the minimum of "Bypass".
    const std::vector<DataModel::GUIWidgets::CGUIParamTextControl*> controls =
        Testing::TextControlsOf(dialog->GetMIDIInputPane());
    ASSERT_EQ(6u, controls.size()) << "a minimum and a maximum per row";
    const DataModel::Objects::IConstParamInfo& min = controls[2]->GetControl().GetObject().GetConstInfo();
    EXPECT_STREQ("Min Gain", min.GetName());
    EXPECT_STREQ("dB", min.GetUnit());
    // The limits are those of the parameter, not the row's current -12 to 6. The minimum defaults
    // to the lower limit and the maximum to the upper one.
    EXPECT_EQ(-24.0f, min.GetMin());
    EXPECT_EQ(24.0f, min.GetMax());
    EXPECT_EQ(-24.0f, min.GetDefault());
    const DataModel::Objects::IConstParamInfo& max = controls[3]->GetControl().GetObject().GetConstInfo();
    EXPECT_STREQ("Max Gain", max.GetName());
    EXPECT_EQ(24.0f, max.GetDefault());
    EXPECT_NE(nullptr, std::strstr(controls[2]->GetTextViewer().GetValue(), " dB")) << "with its unit";
    EXPECT_EQ(nullptr, std::strchr(controls[0]->GetTextViewer().GetValue(), ' ')) << "Bypass has no unit";
    EXPECT_EQ(70, controls[2]->GetSize().width);
    EXPECT_EQ(100.0f, controls[2]->GetMouseControl().GetPixelRange()) << "dragged over 100 pixels";

    // The control edits the row's minimum over the parameter's range.
    EXPECT_EQ(-12.0f, copies.inputSettings.Get(1).GetMin());
    // Capture and Release enclose the change as a mouse drag would.
    controls[2]->GetControl().Capture();
    // Positions run from 0 to 1 over the parameter's range, so 0.75 gives -24 + 0.75 * 48 = 12.
    controls[2]->GetControl().SetPosition(0.75f);
    controls[2]->GetControl().Release();
    EXPECT_EQ(12.0f, copies.inputSettings.Get(1).GetMin());

    // Every state of the control draws in the system's text colour, also
    // after the pointer passed over it.
    const Graphics::CColor text = GUI::GetSystemColor(0);
    // The blue component of 1.0 arrives as 255. This is asserted first, because the loop would
    // prove little if the system colour were still black.
    ASSERT_EQ((Graphics::CColor{0, 0, 255}), text);
    for (int state = 4; state >= 0; --state)
    {
        // The state is set directly, without pointer events, so that each value from 4 down to 0
        // is tried and the colour is read back after each change.
        controls[2]->GetPushableState().SetValue(
            static_cast<DataModel::GUIWidgets::PushableWidget::EStateValue>(state));
        EXPECT_EQ(text, controls[2]->GetGraphics().GetTextDrawer().GetTextColor()) << "state " << state;
    }
    dialog->Close();
}

} // namespace
} // namespace Orvex::Audio::Plugin
