/*
 * Runs the plugin settings dialog in a test window and checks it from the outside: its pages, its
 * layout, how a modal run ends, the saved page and its looks. A test makes working copies of the
 * settings, lets them build a dialog, opens it over an editor window and then acts on the native
 * controls beneath the widgets. Helpers turn a dialog into its native tab view, its tab labels or
 * the pane behind a tab. The copies are declared before the dialog, so they outlive it. Modal runs
 * need their closing step queued beforehand, because the call returns once the dialog has ended.
 */
#include "Support/PluginSettings/SettingsDialogTesting.h"

#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Platform/Controls/TabView.h"
#include "Platform/Controls/TabViewItem.h"
#include "Platform/Windows/Application.h"

#include "Support/GoldenPictures.h"

#include <functional>

namespace Orvex::Audio::Plugin {
namespace {

using GUI::Testing::CTestWindow;
using Platform::Windows::CApplication;
using Testing::As;
using Testing::OpenDialog;
using Testing::SWorkingCopies;

// Reaches the native tab view, so a test can click a tab or read a label as the user would. The
// reference belongs to the dialog's tab widget; the dialog must be open when this is called.
Platform::Controls::CTabView& TabViewOf(CPluginSettingsDialog& dialog)
{
    return *Platform::Controls::AsInstance<Platform::Controls::CTabView>(
        static_cast<Platform::Objects::id>(dialog.GetTabWidget().GetNativeHandle()));
}

// Reads the labels from left to right, so comparing the list checks the order of the pages as well
// as their presence.
std::vector<std::string> TabLabels(CPluginSettingsDialog& dialog)
{
    std::vector<std::string> labels;
    Platform::Controls::CTabView& tabs = TabViewOf(dialog);
    for (int i = 0; i < tabs.GetNumberOfTabViewItems(); ++i)
        labels.emplace_back(tabs.GetTabViewItemAtIndex(i)->GetLabel());
    return labels;
}

// Finds the pane shown under a tab index. The array holds all four panes in tab order, but a
// dialog without MIDI inputs has no second tab, so later indices move up by one: tab 1 becomes
// pages[2], the MIDI output pane, and tab 2 becomes pages[3]. Missing pages at the end need no
// shift. The dialog must be open, since the input pane's open state decides the mapping.
GUI::IWidget& PageOf(CPluginSettingsDialog& dialog, int tab)
{
    GUI::IWidget* pages[] = {&dialog.GetGeneralPane(), &dialog.GetMIDIInputPane(), &dialog.GetMIDIOutputPane(),
                             &dialog.GetAutomationPane()};
    if (!dialog.GetMIDIInputPane().IsOpen() && tab > 0)
        ++tab;
    return *pages[tab];
}

// Presses the native button rather than calling a handler, so the path from the control to the
// dialog is tested too. The button must already have its native view.
void Click(GUI::Widgets::CButton& button)
{
    As<Platform::Controls::CButton>(static_cast<Platform::Views::CView*>(button.GetNativeHandle()))->PerformClick();
}

TEST(PluginSettingsDialog, ShowsAPagePerCollectionGivenWithTheButtonsBelowRight)
{
    // The numbers are the sizes of the input and output collections. Automation depends on
    // outputs: with 3 inputs, 0 outputs and automation given, the tabs are still just "General"
    // and "MIDI Input".
    const struct
    {
        int inputs;
        int outputs;
        bool automation;
        std::vector<std::string> tabs;
    } cases[] = {
        {3, 2, true, {"General", "MIDI Input", "MIDI Output", "Automation Output"}},
        {0, 2, true, {"General", "MIDI Output", "Automation Output"}},
        {3, 2, false, {"General", "MIDI Input", "MIDI Output"}},
        {3, 0, true, {"General", "MIDI Input"}},
        {0, 0, true, {"General"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(test.tabs));
        CTestWindow editor;
        SWorkingCopies copies(test.inputs, test.outputs);
        // A dialog without automation is built directly, with null for two of the arguments; all
        // the others still point into the copies.
        std::unique_ptr<CPluginSettingsDialog> dialog =
            test.automation ? copies.MakePresetDialog()
                            : std::make_unique<CPluginSettingsDialog>(
                                  &copies.lastMessage, &copies.skinFile, copies.inputs, &copies.inputSettings,
                                  copies.outputs, &copies.outputSettings, nullptr, nullptr, &copies.useGlobalSkin,
                                  &copies.inputsUseGlobal, &copies.outputsUseGlobal, &copies.automationUsesGlobal);
        OpenDialog(*dialog, editor);
        EXPECT_EQ(test.tabs, TabLabels(*dialog));
        EXPECT_EQ(0, dialog->GetTabWidget().GetSelectedTab());

        EXPECT_EQ(Core::C2DSize(680, 540), dialog->GetTabWidget().GetSize());
        // Every page shows whole: at least its own size, within the tabs.
        for (int tab = static_cast<int>(test.tabs.size()) - 1; tab >= 0; --tab)
        {
            // A page is clicked before it is measured. The loop runs from the last tab down to 0,
            // so "General" is showing again when the buttons are checked.
            TabViewOf(*dialog).ClickTab(tab);
            const Core::C2DSize page = PageOf(*dialog, tab).GetSize();
            EXPECT_TRUE(page.width >= 665 && page.width <= 680) << tab << ": " << page.width;
            EXPECT_TRUE(page.height >= 510 && page.height <= 540) << tab << ": " << page.height;
        }
        EXPECT_STREQ("Ok", dialog->GetOkButton().GetText());
        EXPECT_STREQ("Cancel", dialog->GetCancelButton().GetText());
        // The content: tab widget, then the button row right-aligned below
        // it; margins 4, spacing 4, button margins 2 and spacing 5.
        const Core::C2DPoint tabs = dialog->GetTabWidget().GetViewPosition();
        const Core::C2DPoint ok = dialog->GetOkButton().GetViewPosition();
        const Core::C2DPoint cancel = dialog->GetCancelButton().GetViewPosition();
        EXPECT_EQ(Core::C2DPoint(4, 4), tabs);
        // Top margin 4, tab height 540, spacing 4 and button margin 2 put the button at y = 550.
        EXPECT_EQ(4 + 540 + 4 + 2, ok.y);
        EXPECT_EQ(ok.y, cancel.y);
        EXPECT_EQ(ok.x + dialog->GetOkButton().GetSize().width + 5, cancel.x);
        // The right edge of "Cancel" lies at 4 + 680 - 2 = 682, the button margin inside the right
        // edge of the tabs. The button widths are read from the dialog, so the check does not
        // depend on the text size.
        EXPECT_EQ(4 + 680 - 2, cancel.x + dialog->GetCancelButton().GetSize().width);
        const Core::C2DSize content = dialog->GetContentWidget()->GetSize();
        EXPECT_EQ(4 + 680 + 4, content.width);
        EXPECT_EQ(ok.y + dialog->GetOkButton().GetSize().height + 2 + 4, content.height);
        dialog->Close();
    }
}

TEST(PluginSettingsDialog, OnlyOkEndsTheModalRunWithTrue)
{
    // Each case names a way to end the dialog, the action that does it and the result the modal
    // run must return.
    const struct
    {
        const char* how;
        std::function<void(CPluginSettingsDialog&)> end;
        bool result;
    } cases[] = {
        {"Ok", [](CPluginSettingsDialog& dialog) { Click(dialog.GetOkButton()); }, true},
        {"Cancel", [](CPluginSettingsDialog& dialog) { Click(dialog.GetCancelButton()); }, false},
        {"Escape",
         [](CPluginSettingsDialog& dialog) {
             // The key goes in at the native window, so it takes the same route as a typed one.
             Platform::Windows::CInputSource input(Testing::NativeWindowOf(dialog));
             input.KeyDown("\x1b", "\x1b");
         },
         false},
        {"close button", [](CPluginSettingsDialog& dialog) { Testing::NativeWindowOf(dialog).Close(); }, false},
        // "Ok" is the default button.
        {"Return in a box",
         [](CPluginSettingsDialog& dialog) {
             Platform::Windows::CWindow& window = Testing::NativeWindowOf(dialog);
             // The focus is put in the skin path box first. This shows that Return typed in a text
             // box still reaches the default button and is not swallowed by the box.
             window.MakeFirstResponder(
                 static_cast<Platform::Objects::id>(dialog.GetGeneralPane().GetSkinPathBox().GetNativeHandle()));
             Platform::Windows::CInputSource input(window);
             input.KeyDown("\r", "\r");
         },
         true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.how);
        CTestWindow editor;
        SWorkingCopies copies;
        std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
        OpenDialog(*dialog, editor);
        CPluginSettingsDialog& opened = *dialog;
        // Queued before ShowModal, which does not return until something ends the dialog; without
        // a queued step nothing here would. The references stay valid because the step runs inside
        // this pass of the loop.
        CApplication::QueueModalStep([&opened, &test] { test.end(opened); });
        // The labels must be there before the run, or finding none afterwards would prove nothing.
        EXPECT_FALSE(Testing::LabelsOf(dialog->GetMIDIInputPane()).empty());
        EXPECT_EQ(test.result, dialog->ShowModal());
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_TRUE(Testing::LabelsOf(dialog->GetMIDIInputPane()).empty()) << "the pages let their content go";
        // One modal window per case. The count is 1 in every pass, which holds only if taking the
        // list also empties it.
        EXPECT_EQ(1u, CApplication::TakeModalWindows().size());
    }
}

TEST(PluginSettingsDialog, KeepsTheSelectedPageForTheNextOpening)
{
    Serialization::CMemDataObject state;
    SWorkingCopies copies;
    {
        CTestWindow editor;
        std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
        OpenDialog(*dialog, editor);
        // An empty state makes DeSerialize return false and leaves the first tab selected.
        EXPECT_FALSE(dialog->DeSerialize(state)) << "nothing saved yet";
        EXPECT_EQ(0, dialog->GetTabWidget().GetSelectedTab());
        TabViewOf(*dialog).ClickTab(2);
        CPluginSettingsDialog& opened = *dialog;
        // The dialog is cancelled on purpose: the selected page is remembered even when the
        // settings are not accepted.
        CApplication::QueueModalStep([&opened] { Click(opened.GetCancelButton()); });
        dialog->ShowModal();
        // Saved after the modal run is over, so the dialog must know its selected tab without an
        // open native tab view.
        ASSERT_TRUE(dialog->Serialize(state));
    }
    // Starting at -1 keeps a value that was never written from passing as version 0 or as a tab.
    int version = -1;
    int tab = -1;
    ASSERT_TRUE(state.Read("v", version));
    ASSERT_TRUE(state.Read("tab", tab));
    EXPECT_EQ(0, version);
    EXPECT_EQ(2, tab);

    CTestWindow editor;
    std::unique_ptr<CPluginSettingsDialog> reopened = copies.MakePresetDialog();
    reopened->SetVisible(false);
    // Created directly in the editor, with no modal run, since the state only needs an open tab
    // widget to act on.
    ASSERT_TRUE(reopened->Create(editor.Content()));
    ASSERT_TRUE(reopened->DeSerialize(state));
    EXPECT_EQ(2, reopened->GetTabWidget().GetSelectedTab());
    EXPECT_STREQ("MIDI Output", TabViewOf(*reopened).GetSelectedTabViewItem()->GetLabel());

    // A page the dialog does not have is only kept; "v" is not checked.
    ASSERT_TRUE(state.Write("v", 7));
    ASSERT_TRUE(state.Write("tab", 3));
    // With no inputs and no outputs there is just tab 0, so the stored 3 is out of range.
    // DeSerialize still succeeds and "General" stays selected.
    SWorkingCopies generalOnly(0, 0);
    std::unique_ptr<CPluginSettingsDialog> small = generalOnly.MakeGlobalDialog();
    OpenDialog(*small, editor);
    ASSERT_TRUE(small->DeSerialize(state));
    EXPECT_STREQ("General", TabViewOf(*small).GetSelectedTabViewItem()->GetLabel());
    reopened->Close();
    small->Close();
}

// Each page as it looks, in both forms where they differ. Text may land a
// pixel apart with another FreeType; a wrong control is far off.
TEST(PluginSettingsDialog, EveryPageLooksAsItDid)
{
    constexpr int ChannelTolerance = 48;
    // The tab numbers count on all the pages before them being present, which the default working
    // copies provide: 2 is the MIDI output page and 3 the automation page.
    const struct
    {
        const char* name;
        bool preset;
        int tab;
    } cases[] = {{"settings_general_preset", true, 0},
                 {"settings_general_global", false, 0},
                 {"settings_midi_input", true, 1},
                 {"settings_midi_output", false, 2},
                 {"settings_automation", true, 3}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        CTestWindow editor;
        SWorkingCopies copies;
        // The values are set before the dialog is made, so the page shows them from its first
        // drawing. Changing one of them changes the picture and calls for a new golden file.
        copies.inputSettings.Get(1).SetEnabled(true);
        copies.inputSettings.Get(1).SetChannel(3);
        copies.inputSettings.Get(1).SetNumber(74);
        copies.inputSettings.Get(1).SetMin(-12.0f);
        copies.inputSettings.Get(1).SetMax(12.0f);
        for (int i = 0; i < 2; ++i)
            copies.outputSettings.Get(i).SetChannel(1);
        copies.automation.Get(1).SetEnabled(false);
        copies.automationUsesGlobal.SetValue(true);
        std::unique_ptr<CPluginSettingsDialog> dialog =
            test.preset ? copies.MakePresetDialog() : copies.MakeGlobalDialog();
        OpenDialog(*dialog, editor);
        dialog->GetTabWidget().SelectTab(test.tab);
        Platform::Windows::CWindow& window = Testing::NativeWindowOf(*dialog);
        // Draws the window now; the picture is read from the backing store, which must hold the
        // selected page by then.
        window.Display();
        const std::string golden = std::string("Common/Orvex/Audio/Plugin/Settings/Golden/") + test.name + ".png";
        const std::string actual = Tests::ActualPicturePath(golden);
        // Without a freshly written picture the comparison could read an old one, so a failure
        // here stops the test.
        ASSERT_TRUE(window.GetBackingStore().WriteToPNG(actual.c_str()));
        Tests::ExpectLooksLikeGolden(actual, golden, ChannelTolerance);
        dialog->Close();
    }
}

} // namespace
} // namespace Orvex::Audio::Plugin
