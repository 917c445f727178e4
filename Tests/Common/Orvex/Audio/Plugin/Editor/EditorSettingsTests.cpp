/*
 * Drives the preset and global settings forms from the editor menu and checks what "Ok" and
 * "Cancel" leave in the preset, the undo history, the global settings and "global.pref". Each test
 * hands Run() a step that acts inside the form; Run() queues it with the menu choice, and building
 * the menu then opens the form and plays the step before it returns. The fixture deletes
 * "global.pref" once the editor is open, so a file found later was written by the test's own
 * actions. Results are read from the core and the editor, not from the closed form.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Windows/Application.h"

#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"
#include "Support/PluginSettings/SettingsDialogDriver.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CGeneralSettingsPane;
using Audio::Plugin::CMIDICCSettingsPane;
using Audio::Plugin::Testing::ButtonOf;
using Audio::Plugin::Testing::CEditorBench;
using Audio::Plugin::Testing::COpenDialog;
using Audio::Plugin::Testing::FieldOf;
using Platform::Windows::CApplication;

// Menu positions of the two items with the test filter (no factory presets)
// and a connected state.
constexpr int PresetSettingsItem = 8;
// Counted from 0 with separators: "Set Preset Skin..." is 0, Undo 3, "Load Preset..." 6, "Preset
// Settings..." 8 and this one 9. Factory presets would add a sub-menu and a separator on top and
// move it to 11.
constexpr int GlobalSettingsItem = 9;

// Handed to the bench by address, so it lives at namespace scope and outlasts each fixture. Its
// name opens the window titles checked below.
const DataModel::Objects::CProductInfo Product("Zuroravo Quillon", "1.0", "2026 Velmora", "");

class EditorSettings : public ::testing::Test
{
protected:
    // The bench gets the product in either case; `withProduct` decides whether the editor sees it
    // through its connections.
    explicit EditorSettings(bool withProduct = true) : bench(true, nullptr, &Product)
    {
        CEditorBench::Write("Skins/default.xml", "<SKIN name=\"Factory\"/>");
        otherSkin = CEditorBench::Write("Skins/other.xml", "<SKIN name=\"Other\"/>");
        editor = bench.editor;
        if (!withProduct)
        {
            // The core names itself after its filter when not given a product.
            connections = Audio::Plugin::CGUIConnections(bench.core->GetGUIConnections());
            connections.productInfo = nullptr;
            editor->SetGUIConnections(&connections);
        }
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor. The factory skin is written above so that it is there
        // when the editor opens.
        EXPECT_TRUE(bench.Open());
        // Opening on the global skin saved the global settings once.
        std::filesystem::remove(GlobalPref());
        // Empties the list of modal windows, so the first Run() returns the titles of its own
        // windows alone.
        CApplication::TakeModalWindows();
    }

    // Chooses the menu item `item`; `inside` acts in the dialog it opens.
    // Returns the titles of the windows run modally.
    std::vector<std::string> Run(int item, const std::function<void(COpenDialog&)>& inside)
    {
        // Both the step and the choice have to be queued before BuildMenu(), which does not return
        // until the form is closed. Each step in these tests therefore ends with Ok() or Cancel().
        // It also means that steps may capture a test's local variables by reference.
        Audio::Plugin::Testing::QueueDialogStep(bench.host.Window(), inside);
        Platform::Menus::CPopUpMenuCell::QueueChoice({item});
        editor->BuildMenu();
        Platform::Menus::CPopUpMenuCell::TakeShownMenus();
        return CApplication::TakeModalWindows();
    }

    // The mapping the instance itself uses, in contrast to the global one in bench.Defaults().
    Audio::Plugin::IMIDICCSetting& PresetInput(int index)
    {
        return bench.core->GetMIDIController().GetMIDIInputSettings().Get(index);
    }
    // True while the preset follows the global MIDI inputs. This and the output flag are read from
    // the core's connections, not from the copy the editor may have been given.
    Core::TIValue<bool>& InputDefault() { return *bench.core->GetGUIConnections().GetMIDIInputDefault(); }
    Core::TIValue<bool>& OutputDefault() { return *bench.core->GetGUIConnections().GetMIDIOutputDefault(); }
    static std::string GlobalPref() { return CTestPaths::GetRoot() + "/user/global.pref"; }

    CEditorBench bench;
    Audio::Plugin::CGUIConnections connections;
    std::string otherSkin;
    Audio::Plugin::CAudioPluginSkinGUI* editor = nullptr;
};

// gtest creates a fixture through its default constructor, so the variant without a product needs
// a class of its own.
class EditorSettingsWithoutProduct : public EditorSettings
{
protected:
    EditorSettingsWithoutProduct() : EditorSettings(false) {}
};

TEST_F(EditorSettings, TitlesNameTheProductAndTheForm)
{
    EXPECT_EQ(std::vector<std::string>{"Zuroravo Quillon Current Preset Settings"},
              Run(PresetSettingsItem, [](COpenDialog& dialog) { dialog.Cancel(); }));
    EXPECT_EQ(std::vector<std::string>{"Zuroravo Quillon Global Settings"},
              Run(GlobalSettingsItem, [](COpenDialog& dialog) { dialog.Cancel(); }));
}

TEST_F(EditorSettingsWithoutProduct, TitlesNameOnlyTheForm)
{
    EXPECT_EQ(std::vector<std::string>{"Current Preset Settings"},
              Run(PresetSettingsItem, [](COpenDialog& dialog) { dialog.Cancel(); }));
    EXPECT_EQ(std::vector<std::string>{"Global Settings"},
              Run(GlobalSettingsItem, [](COpenDialog& dialog) { dialog.Cancel(); }));
}

// The same edits in the preset form, confirmed or not: the preset takes its
// own skin and maps controller 20 to "Gain" (row 1; row 0 is "Bypass").
TEST_F(EditorSettings, PresetFormAppliesOnOkAsOneUndoStepAndCancelChangesNothing)
{
    // Both "use global" boxes start checked, so one click on each gives the preset its own skin
    // and its own MIDI inputs. Page 1 holds the MIDI inputs. The outputs are left alone, which is
    // why OutputDefault() stays true below.
    const auto edit = [this](COpenDialog& dialog) {
        CGeneralSettingsPane& general = dialog.General();
        ButtonOf(*general.GetUseGlobalCheckBox()).PerformClick();
        dialog.Type(FieldOf(general.GetSkinPathBox()), otherSkin);
        dialog.Tabs().ClickTab(1);
        CMIDICCSettingsPane& inputs = dialog.MIDIInput();
        ButtonOf(*inputs.GetUseGlobalCheckBox()).PerformClick();
        dialog.Enable(inputs, 1).PerformClick();
        dialog.Type(dialog.Number(inputs, 1), "20");
    };
    // Serves two comparisons: after "Cancel" nothing may differ from it, and after "Ok" a single
    // Undo() has to lead back to it.
    const std::string before = bench.State();

    Run(PresetSettingsItem, [&edit](COpenDialog& dialog) {
        edit(dialog);
        dialog.Cancel();
    });
    EXPECT_EQ(before, bench.State());
    EXPECT_FALSE(bench.core->GetHistoryManager().CanUndo());
    EXPECT_TRUE(editor->GetUseDefault());

    Run(PresetSettingsItem, [&edit](COpenDialog& dialog) {
        edit(dialog);
        dialog.Ok();
    });
    EXPECT_FALSE(editor->GetUseDefault());
    EXPECT_EQ(otherSkin, editor->GetSkinFile());
    EXPECT_STREQ("Other", editor->GetSkinWindow().GetName()) << "the preset's skin is loaded";
    EXPECT_TRUE(PresetInput(1).IsEnabled());
    EXPECT_EQ(20, PresetInput(1).GetNumber());
    // Row 0 was not touched, so a mapping written one row off would show here.
    EXPECT_FALSE(PresetInput(0).IsEnabled());
    EXPECT_FALSE(InputDefault().GetValue()) << "the preset has its own MIDI inputs";
    EXPECT_TRUE(OutputDefault().GetValue());
    EXPECT_EQ("", CEditorBench::Alerts());

    Serialization::IHistoryManager& history = bench.core->GetHistoryManager();
    ASSERT_TRUE(history.CanUndo());
    // The edits span the skin and the MIDI inputs. Comparing the whole state shows that this one
    // step covers both.
    history.Undo();
    EXPECT_EQ(before, bench.State()) << "one undo step takes everything back";
    EXPECT_FALSE(std::filesystem::exists(GlobalPref())) << "the preset form leaves the global settings alone";
}

// Turning the preset's MIDI inputs back to the global ones replaces its own
// mapping by the global defaults.
TEST_F(EditorSettings, PresetFormUsingTheGlobalSettingsCopiesTheDefaults)
{
    // The preset's own mapping is set directly, not through the form. Controller 99 differs from
    // the default 1, so the copy is visible. With the flag off the box starts unchecked, and the
    // click turns it on.
    InputDefault().SetValue(false);
    PresetInput(1).SetEnabled(true);
    PresetInput(1).SetNumber(99);
    Run(PresetSettingsItem, [](COpenDialog& dialog) {
        dialog.Tabs().ClickTab(1);
        ButtonOf(*dialog.MIDIInput().GetUseGlobalCheckBox()).PerformClick();
        dialog.Ok();
    });
    EXPECT_TRUE(InputDefault().GetValue());
    EXPECT_FALSE(PresetInput(1).IsEnabled());
    EXPECT_EQ(1, PresetInput(1).GetNumber()) << "the default controller of entry 1";
}

TEST_F(EditorSettings, GlobalFormSavesGlobalPrefOnOkAndReloadsTheGlobalSkin)
{
    const auto edit = [this](COpenDialog& dialog) {
        CGeneralSettingsPane& general = dialog.General();
        dialog.Type(FieldOf(general.GetSkinPathBox()), otherSkin);
        dialog.Type(FieldOf(*general.GetRefreshRateBox()), "120");
        dialog.Tabs().ClickTab(1);
        dialog.Enable(dialog.MIDIInput(), 2).PerformClick();
    };
    const std::string before = bench.State();
    Run(GlobalSettingsItem, [&edit](COpenDialog& dialog) {
        edit(dialog);
        dialog.Cancel();
    });
    // This tells something because the constructor removed the file that opening had saved.
    EXPECT_FALSE(std::filesystem::exists(GlobalPref()));
    EXPECT_EQ(CEditorBench::FactorySkin(), bench.GlobalSkin());
    EXPECT_EQ(before, bench.State());

    Run(GlobalSettingsItem, [&edit](COpenDialog& dialog) {
        edit(dialog);
        dialog.Ok();
    });
    EXPECT_EQ(otherSkin, bench.GlobalSkin());
    EXPECT_DOUBLE_EQ(120.0, bench.Defaults().GetOutputRefreshRate());
    Audio::Plugin::CMIDICCSettings defaults(bench.inputs->GetCount());
    // Read into a separate object from the global settings; the preset's own copy of the same
    // entry is checked after it.
    bench.Defaults().GetInputCCSettings(defaults);
    EXPECT_TRUE(defaults.Get(2).IsEnabled());
    EXPECT_TRUE(PresetInput(2).IsEnabled()) << "the preset follows the global MIDI inputs";

    const std::string saved = ReadFileBytes(GlobalPref());
    // Looks for the end of the path and the digits, so the check does not depend on the test
    // folder or on the layout of the file.
    EXPECT_NE(std::string::npos, saved.find("Skins/other.xml")) << saved;
    EXPECT_NE(std::string::npos, saved.find("120")) << saved;
    EXPECT_EQ(otherSkin, editor->GetSkinFile()) << "the preset follows the global skin";
    EXPECT_STREQ("Other", editor->GetSkinWindow().GetName());
}

TEST_F(EditorSettings, GlobalFormKeepsThePresetsOwnSkin)
{
    const std::string own = CEditorBench::Write("Skins/own.xml", "<SKIN name=\"Own\"/>");
    // The preset gets its own skin before the global one changes. In the second form the path box
    // stands for the global skin, so the same typing must reach bench.GlobalSkin() and leave the
    // preset's file alone.
    Run(PresetSettingsItem, [&own](COpenDialog& dialog) {
        ButtonOf(*dialog.General().GetUseGlobalCheckBox()).PerformClick();
        dialog.Type(FieldOf(dialog.General().GetSkinPathBox()), own);
        dialog.Ok();
    });
    ASSERT_STREQ("Own", editor->GetSkinWindow().GetName());

    Run(GlobalSettingsItem, [this](COpenDialog& dialog) {
        dialog.Type(FieldOf(dialog.General().GetSkinPathBox()), otherSkin);
        dialog.Ok();
    });
    EXPECT_EQ(otherSkin, bench.GlobalSkin());
    EXPECT_EQ(own, editor->GetSkinFile());
    EXPECT_STREQ("Own", editor->GetSkinWindow().GetName());
}

TEST_F(EditorSettings, EachFormReopensOnThePageItWasLeftOn)
{
    Run(PresetSettingsItem, [](COpenDialog& dialog) {
        EXPECT_EQ(0, dialog.Tabs().IndexOfTabViewItem(dialog.Tabs().GetSelectedTabViewItem()));
        dialog.Tabs().ClickTab(2);
        dialog.Cancel();
    });
    Run(GlobalSettingsItem, [](COpenDialog& dialog) {
        // The preset form was left on page 2 just before; a page shared by both forms would show
        // up here as 2 instead of 0.
        EXPECT_EQ(0, dialog.Tabs().IndexOfTabViewItem(dialog.Tabs().GetSelectedTabViewItem()))
            << "the global form keeps its own page";
        dialog.Tabs().ClickTab(3);
        dialog.Ok();
    });
    // Page 2 is "MIDI Output" and page 3 "Automation Output". The first form was left with
    // "Cancel" and the second with "Ok", so the page is remembered either way.
    Run(PresetSettingsItem, [](COpenDialog& dialog) {
        EXPECT_STREQ("MIDI Output", dialog.Tabs().GetSelectedTabViewItem()->GetLabel());
        dialog.Cancel();
    });
    Run(GlobalSettingsItem, [](COpenDialog& dialog) {
        EXPECT_STREQ("Automation Output", dialog.Tabs().GetSelectedTabViewItem()->GetLabel());
        dialog.Cancel();
    });
}

// "Learn" takes the controller that last reached the instance; after "Ok"
// the preset's mapping is the one the audio path applies to that controller.
TEST_F(EditorSettings, LearnedControllerBecomesThePresetsMapping)
{
    Audio::Plugin::CMIDICCMessage received;
    received.SetChannel(3);
    received.SetNumber(74);
    received.SetValue(127);
    // Stands in for a controller message that reached the instance, and has to be set before
    // "Learn" is clicked.
    bench.core->GetMIDIController().GetLastMIDIMessage().Set(received, true);

    Run(PresetSettingsItem, [](COpenDialog& dialog) {
        dialog.Tabs().ClickTab(1);
        CMIDICCSettingsPane& inputs = dialog.MIDIInput();
        ButtonOf(*inputs.GetUseGlobalCheckBox()).PerformClick();
        // The row is enabled by a click of its own after learning. The number field shows 74 while
        // the form is still open, and the learned channel 3 is checked on the preset after "Ok".
        dialog.Learn(inputs, 1).PerformClick();
        dialog.Enable(inputs, 1).PerformClick();
        EXPECT_STREQ("74", dialog.Number(inputs, 1).GetStringValue());
        dialog.Ok();
    });
    EXPECT_TRUE(PresetInput(1).IsEnabled());
    EXPECT_EQ(3, PresetInput(1).GetChannel());
    EXPECT_EQ(74, PresetInput(1).GetNumber());
    EXPECT_FALSE(InputDefault().GetValue());
}

} // namespace
} // namespace Orvex::Tests
