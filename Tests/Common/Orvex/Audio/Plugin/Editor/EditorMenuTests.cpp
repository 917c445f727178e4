/*
 * Tests the editor's pop-up menu and the actions behind its items: factory presets, documents and
 * web pages, the About box, the preset's skin and its MIDI settings. A test calls Build() for a
 * fresh bench, may then write files or swap the connections with AttachChanged(), and opens the
 * editor with bench->Open(). Answers for the menu and the file panel are queued before the call
 * that shows them, and what was shown is taken from static records afterwards. Those records
 * belong to no single test, so the fixture empties the ones for menus and opened documents as it
 * starts.
 */
#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/Workspace/DocumentOpener.h"

#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::Testing::CEditorBench;
using Platform::Alerts::CAlert;
using Platform::Menus::CPopUpMenuCell;
using Platform::Menus::SShownMenuItem;
using Platform::Panels::CSavePanel;

/// A skin without widgets whose root carries `attributes`.
std::string TestSkin(const std::string& attributes)
{
    // `attributes` goes in as it stands, so it has to be complete XML attributes such as
    // name="Other", with nothing escaped here.
    return "<SKIN width=\"120\" height=\"80\" " + attributes + "/>";
}

/// The test filter with the built-in presets "Flat" (the defaults) and "Loud"
/// ("Gain" 12 dB, "Mode" 2).
class CPresetFilter : public CTestFilter
{
public:
    // Builds a new object instead of copying this one: the clone has the same two presets in a
    // bank of its own, and nothing set on this object goes over to it.
    Audio::DSP::IFilter* Clone() const override { return new CPresetFilter(); }
    const Audio::DSP::ILegacyPresets& GetLegacyPresets() const override { return m_Presets; }

private:
    // Static because it runs as a member initializer, before the filter object is complete.
    static Audio::DSP::CLegacyPresets MakePresets()
    {
        using Audio::DSP::CLegacyPreset;
        // The first number lands in input 1 and the second in input 2, as the preset test below
        // checks: "Loud" puts 12 into Inputs().Get(1) and 2 into Inputs().Get(2). The third is the
        // same in both presets. The count 3 passed below has to match these arrays.
        const float flat[] = {0.0f, 1.0f, 1.0f};
        const float loud[] = {12.0f, 2.0f, 1.0f};
        const CLegacyPreset presets[] = {
            CLegacyPreset(CLegacyPreset::FixedValues, Audio::DSP::CParamsValues(3, flat), "Flat", nullptr),
            CLegacyPreset(CLegacyPreset::FixedValues, Audio::DSP::CParamsValues(3, loud), "Loud", nullptr),
        };
        return Audio::DSP::CLegacyPresets(2, presets);
    }

    Audio::DSP::CLegacyPresets m_Presets = MakePresets();
};

/// One line per item: "-" for a separator, "[x] " before a checked title,
/// " (off)" after a disabled one, "Title > a, b" for a sub-menu.
std::vector<std::string> Lines(const std::vector<SShownMenuItem>& items)
{
    std::vector<std::string> lines;
    for (const SShownMenuItem& item : items)
    {
        if (item.separator)
        {
            lines.push_back("-");
            continue;
        }
        // The marks sit on both sides of the title, so an item that is checked and disabled reads
        // "[x] Use Global Skin (off)".
        std::string line = (item.checked ? "[x] " : "") + item.title + (item.enabled ? "" : " (off)");
        // The first entry is joined with " > " and later ones with ", ", which gives "Factory
        // Presets > Flat, Loud". Sub-menu entries show their titles alone; a check mark or a
        // disabled state in there does not appear in the line.
        for (size_t i = 0; i < item.submenu.size(); ++i)
            line += (i == 0 ? " > " : ", ") + item.submenu[i].title;
        lines.push_back(line);
    }
    return lines;
}

/// An editor over a fresh core with the factory skin "Factory"; documents and
/// web addresses are recorded, not opened.
class EditorMenu : public ::testing::Test
{
protected:
    EditorMenu()
    {
        // Recording starts before a test can choose a document item, so no viewer or browser comes
        // up. The two calls after it throw away what earlier tests left behind, since ShowMenu()
        // and the document test count exactly one record.
        Platform::Workspace::RecordOpensInstead(true);
        Platform::Workspace::TakeRecordedOpens();
        CPopUpMenuCell::TakeShownMenus();
    }

    /// A new bench over `filter` (the test filter when null) with a copy of
    /// `product` when given; the factory skin in place.
    void Build(Audio::DSP::IFilter* filter = nullptr, const DataModel::Objects::IConstProductInfo* product = nullptr,
               const std::string& factorySkin = TestSkin("name=\"Factory\""))
    {
        // The old bench goes first; assigning alone would construct the new one while the old one
        // still lived. From here until the last line `editor` must not be used. The editor is left
        // unopened so that a test can still add files or change its connections.
        bench.reset();
        bench = std::make_unique<CEditorBench>(true, filter, product);
        CEditorBench::Write("Skins/default.xml", factorySkin);
        editor = bench->editor;
    }
    /// Attaches the editor to a copy of the core's connections that `change` alters.
    template <class F>
    void AttachChanged(F change)
    {
        // The editor gets a pointer, so the altered copy is kept in the fixture and not in a local
        // variable. The core's own connections stay as they were. Build() has to come first, as it
        // sets both `bench` and `editor`.
        connections = Audio::Plugin::CGUIConnections(bench->core->GetGUIConnections());
        change(connections);
        editor->SetGUIConnections(&connections);
    }
    Serialization::IHistoryManager& History() { return bench->core->GetHistoryManager(); }
    CTestInputParams& Inputs() { return *bench->inputs; }

    /// Shows the editor menu (answering it with `choice` when given) and
    /// returns its lines.
    std::vector<std::string> ShowMenu(std::vector<int> choice = {})
    {
        // The choice is a path of positions, one for each menu level: {13} is an item of the menu
        // itself, {0, 1} the second entry of the sub-menu at the top. It has to be queued before
        // BuildMenu(), which shows the menu and takes the answer.
        if (!choice.empty())
            CPopUpMenuCell::QueueChoice(std::move(choice));
        editor->BuildMenu();
        const auto shown = CPopUpMenuCell::TakeShownMenus();
        // EXPECT lets the function go on after a failure, so the empty case is handled below
        // before back() is called.
        EXPECT_EQ(1u, shown.size());
        return shown.empty() ? std::vector<std::string>() : Lines(shown.back().items);
    }

    // Declared before `bench` and therefore destroyed after it, so the editor's pointer to these
    // connections stays valid while the bench is torn down.
    Audio::Plugin::CGUIConnections connections;
    std::unique_ptr<CEditorBench> bench;
    // Borrowed from the current bench and set anew by each Build(); null until the first one.
    Audio::Plugin::CAudioPluginSkinGUI* editor = nullptr;
};

// Compares the whole menu for a fully equipped editor and for a bare one. In the bare menu the
// sub-menu takes its separator with it, while the separators around the missing Undo and Redo both
// stay, which gives two "-" in a row.
TEST_F(EditorMenu, ListsItsItemsInOrderWithTheGlobalSkinMark)
{
    struct SCase
    {
        const char* what;
        bool presets;
        bool documents; // "manual.pdf" and "Legal" exist
        bool stateAndHistory;
        std::vector<std::string> lines;
    };
    const SCase cases[] = {
        {"everything",
         true,
         true,
         true,
         {"Factory Presets > Flat, Loud", "-", "Set Preset Skin...", "[x] Use Global Skin (off)", "-", "Undo (off)",
          "Redo (off)", "-", "Load Preset...", "Save Preset...", "Preset Settings...", "Global Settings...", "-",
          "User Manual", "Check for Updates", "Get More Skins", "-", "Legal Information", "About"}},
        {"no presets, documents, state or history",
         false,
         false,
         false,
         {"Set Preset Skin...", "[x] Use Global Skin (off)", "-", "-", "Preset Settings...", "Global Settings...",
          "-", "Check for Updates", "Get More Skins", "-", "About"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The second case expects no manual and no legal item although the first one wrote their
        // files, so it relies on Build() starting from a data folder without them.
        Build(c.presets ? new CPresetFilter() : nullptr);
        if (c.documents)
        {
            CEditorBench::Write("manual.pdf", "%PDF-1.4");
            CEditorBench::Write("Legal/fonts.txt", "licence");
        }
        // Without these two connections the menu has no Undo, Redo, "Load Preset..." or "Save
        // Preset..." at all; they are not merely disabled.
        if (!c.stateAndHistory)
            AttachChanged([](Audio::Plugin::CGUIConnections& changed) {
                changed.pluginState = nullptr;
                changed.historyManager = nullptr;
            });
        ASSERT_TRUE(bench->Open());
        EXPECT_EQ(c.lines, ShowMenu());
    }
}

TEST_F(EditorMenu, FactoryPresetItemAppliesThePresetAsOneUndoStep)
{
    Build(new CPresetFilter());
    ASSERT_TRUE(bench->Open());
    ASSERT_FALSE(History().CanUndo());

    // Item 0 is the "Factory Presets" sub-menu and its entry 1 is "Loud".
    ShowMenu({0, 1});
    EXPECT_FLOAT_EQ(12.0f, Inputs().Get(1).GetValue()) << "Gain of \"Loud\"";
    EXPECT_FLOAT_EQ(2.0f, Inputs().Get(2).GetValue());
    ASSERT_TRUE(History().CanUndo());

    // The preset changed both gain and mode. If each change were a step of its own, one would
    // still be left to undo after this.
    History().Undo();
    EXPECT_FLOAT_EQ(0.0f, Inputs().Get(1).GetValue());
    EXPECT_FALSE(History().CanUndo()) << "one step only";

    // The bank holds entries 0 and 1, so 2 is the first index past its end.
    editor->ApplyFactoryPreset(2);
    editor->ApplyFactoryPreset(-1);
    EXPECT_FLOAT_EQ(0.0f, Inputs().Get(1).GetValue()) << "indices outside the bank do nothing";
}

TEST_F(EditorMenu, DocumentAndPageItemsOpenWithTheSystem)
{
    Build(new CPresetFilter());
    CEditorBench::Write("manual.pdf", "%PDF-1.4");
    CEditorBench::Write("Legal/fonts.txt", "licence");
    ASSERT_TRUE(bench->Open());

    // Positions count from 0 and include the separators. In the full menu listed in the first
    // test, "Global Settings..." is 11, a separator 12, "User Manual" 13, and after the separator
    // at 16 comes "Legal Information" at 17. A new item above these moves them all.
    const std::pair<int, std::string> cases[] = {
        {13, CEditorBench::DataFolder() + "/manual.pdf"},
        {14, "https://www.velmora-audio.example/?plugin"},
        {15, "https://www.velmora-audio.example/Skins/?plugin"},
        {17, CEditorBench::DataFolder() + "/Legal"},
    };
    for (const auto& [index, opened] : cases)
    {
        ShowMenu({index});
        const auto opens = Platform::Workspace::TakeRecordedOpens();
        ASSERT_EQ(1u, opens.size()) << "item " << index;
        // The path or address is the last element of a recorded open. The assertion before it
        // makes sure that opens[0] exists.
        EXPECT_EQ(opened, opens[0].back()) << "item " << index;
    }
}

TEST_F(EditorMenu, AboutNamesProductMakerSkinAndEngine)
{
    const DataModel::Objects::CProductInfo product("Quillon Test", "2.5", "2026 Velmora Audio",
                                                   "https://www.velmora-audio.example");
    struct SCase
    {
        bool product;
        std::string skin;
        std::string title;
        std::string text;
    };
    const SCase cases[] = {
        {true, TestSkin(R"(name="Dark" author="Ann" comment="For big screens")"), "About Quillon Test",
         "Quillon Test (v2.5)\nby Velmora Audio (https://www.velmora-audio.example)\n"
         "\nSkin: Dark\nSkin design: Ann\nSkin comment: For big screens\nSkinning engine version: 1.8"
         "\n\nCopyright 2026 Velmora Audio"},
        {false, TestSkin(R"(author="Ann")"), "About This Plug-in",
         "This Plug-in\nby Velmora Audio (https://www.velmora-audio.example)\n"
         "\nSkin design: Ann\nSkinning engine version: 1.8"},
    };
    for (const SCase& c : cases)
    {
        Build(nullptr, &product, c.skin);
        if (!c.product)
            AttachChanged([](Audio::Plugin::CGUIConnections& changed) { changed.productInfo = nullptr; });
        ASSERT_TRUE(bench->Open());
        editor->ShowAbout();
        const auto alerts = CAlert::TakeShownAlerts();
        ASSERT_EQ(1u, alerts.size());
        EXPECT_EQ(Platform::Alerts::InformationalAlertStyle, alerts[0].style);
        EXPECT_EQ(c.title, alerts[0].messageText);
        EXPECT_EQ(c.text, alerts[0].informativeText);
    }
}

TEST_F(EditorMenu, SetPresetSkinGivesThePresetItsOwnSkin)
{
    Build();
    ASSERT_TRUE(bench->Open());
    const std::string other = CEditorBench::Write("Skins/Other.xml", TestSkin("name=\"Other\""));

    // Queued ahead because SetPresetSkin() runs the panel and handles its answer before it
    // returns.
    CSavePanel::QueueFilename(other);
    editor->SetPresetSkin();
    EXPECT_EQ("open|Choose skin for current preset|xml;\n", CEditorBench::Panels());
    EXPECT_FALSE(editor->GetUseDefault());
    EXPECT_EQ(other, editor->GetSkinFile());
    EXPECT_STREQ("Other", editor->GetSkinWindow().GetName());
    EXPECT_TRUE(History().CanUndo());
    // Without factory presets "Set Preset Skin..." is item 0, so "Use Global Skin" is item 1.
    EXPECT_EQ("Use Global Skin", ShowMenu()[1]) << "unchecked and enabled";

    // Back to the global skin, then undo brings the preset's skin back.
    editor->UseGlobalSkin();
    EXPECT_TRUE(editor->GetUseDefault());
    EXPECT_EQ(CEditorBench::FactorySkin(), editor->GetSkinFile());
    EXPECT_STREQ("Factory", editor->GetSkinWindow().GetName());
    History().Undo();
    EXPECT_FALSE(editor->GetUseDefault());
    EXPECT_STREQ("Other", editor->GetSkinWindow().GetName());
    EXPECT_EQ("", CEditorBench::Alerts());
}

TEST_F(EditorMenu, SetPresetSkinCancelledAtOnceKeepsTheSkinAsThePresetsOwn)
{
    Build();
    ASSERT_TRUE(bench->Open());

    // No answer is queued, which counts as a cancel. The preset stops following the global skin
    // but keeps the same file, and no undo step appears.
    editor->SetPresetSkin();
    EXPECT_EQ("open|Choose skin for current preset|xml;\n", CEditorBench::Panels());
    EXPECT_FALSE(editor->GetUseDefault());
    EXPECT_EQ(CEditorBench::FactorySkin(), editor->GetSkinFile());
    EXPECT_STREQ("Factory", editor->GetSkinWindow().GetName());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ("Use Global Skin", ShowMenu()[1]);
}

TEST_F(EditorMenu, SetPresetSkinWithAFailingFileThenCancelReloadsThePreviousSkin)
{
    Build();
    ASSERT_TRUE(bench->Open());
    const std::string broken = CEditorBench::Write("Skins/broken.xml", "<SKIN");

    // One answer for each time the panel comes up: the unfinished "<SKIN" fails to load and raises
    // the alert, the panel asks again, and the cancel ends it. Unlike a cancel at once, this
    // leaves the preset on the global skin.
    CSavePanel::QueueFilename(broken);
    CSavePanel::QueueCancel();
    editor->SetPresetSkin();
    EXPECT_EQ("open|Choose skin for current preset|xml;\nopen|Choose skin for current preset|xml;\n",
              CEditorBench::Panels());
    EXPECT_EQ("Error|Could not load skin. Please choose a valid skin file.\n", CEditorBench::Alerts());
    EXPECT_TRUE(editor->GetUseDefault());
    EXPECT_EQ(CEditorBench::FactorySkin(), editor->GetSkinFile());
    EXPECT_TRUE(editor->GetSkinWindow().IsLoaded());
    EXPECT_STREQ("Factory", editor->GetSkinWindow().GetName());
}

TEST_F(EditorMenu, UseGlobalSkinWhileInUseChangesNothing)
{
    Build();
    ASSERT_TRUE(bench->Open());

    editor->UseGlobalSkin();
    EXPECT_TRUE(editor->GetUseDefault());
    EXPECT_STREQ("Factory", editor->GetSkinWindow().GetName());
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(EditorMenu, ResetPresetMIDISettingsTakesTheGlobalOnesAsOneUndoStep)
{
    Build();
    ASSERT_TRUE(bench->Open());
    Audio::Plugin::CMIDIController& midi = bench->core->GetMIDIController();
    Audio::Plugin::CMIDICCSettings globalInputs(midi.GetMIDIInputSettings().GetCount());
    // GetInputCCSettings() fills an object of the caller's, so the change to entry 1 reaches the
    // global settings through the SetInputCCSettings() call below.
    bench->Defaults().GetInputCCSettings(globalInputs);
    globalInputs.Get(1).SetNumber(77);
    globalInputs.Get(1).SetEnabled(true);
    bench->Defaults().SetInputCCSettings(globalInputs);

    const auto& connected = bench->core->GetGUIConnections();
    // Makes the preset differ from the global settings in everything the reset is checked for:
    // both flags off, controller 5 instead of 77 on input 1, and another channel on output 0. The
    // automation entry is changed too, to show that it survives.
    connected.GetMIDIInputDefault()->SetValue(false);
    connected.GetMIDIOutputDefault()->SetValue(false);
    midi.GetMIDIInputSettings().Get(1).SetNumber(5);
    midi.GetMIDIOutputSettings().Get(0).SetChannel(9);
    midi.GetAutomationOutputSettings().Get(0).SetEnabled(true);
    // Makes the altered settings the starting point of the history. Without this, the CanUndo() at
    // the end could be true because of the preparation above and not because of the reset.
    History().Clear();
    History().SaveState();
    ASSERT_FALSE(History().CanUndo());

    editor->ResetPresetMIDISettings();
    EXPECT_EQ(77, midi.GetMIDIInputSettings().Get(1).GetNumber());
    EXPECT_TRUE(midi.GetMIDIInputSettings().Get(1).IsEnabled());
    Audio::Plugin::CMIDICCSettings globalOutputs(midi.GetMIDIOutputSettings().GetCount());
    bench->Defaults().GetOutputCCSettings(globalOutputs);
    EXPECT_EQ(globalOutputs.Get(0).GetChannel(), midi.GetMIDIOutputSettings().Get(0).GetChannel());
    EXPECT_TRUE(connected.GetMIDIInputDefault()->GetValue());
    EXPECT_TRUE(connected.GetMIDIOutputDefault()->GetValue());
    EXPECT_TRUE(midi.GetAutomationOutputSettings().Get(0).IsEnabled()) << "automation is not touched";
    EXPECT_TRUE(History().CanUndo());
}

} // namespace
} // namespace Orvex::Tests
