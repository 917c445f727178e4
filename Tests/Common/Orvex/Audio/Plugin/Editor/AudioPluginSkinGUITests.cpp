// The editor over a real plug-in core in a headless host window: opening and
// closing, the editor's part of the state, skin loading with its fallbacks,
// the named actions, and preset files, with message boxes and file panels
// answered from the test.
#include "Common/Orvex/Audio/Plugin/Editor/EditorTesting.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/DataModel/CaptureObjectKindsDeclarations.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Platform/Events/Event.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Support/Occurrences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace Orvex::Audio::Plugin {
namespace {

using Platform::Panels::CSavePanel;
using Testing::CEditorBench;

// One recorded message box is its title, a bar, its text and a line end, so the expected log of
// several boxes is built by joining such strings.
constexpr const char* ChooseText = "Error|Could not load skin. Please choose a valid skin file.\n";

/// A skin with this name, which the skin window reports once it is loaded.
std::string NamedSkin(const std::string& name)
{
    return "<SKIN name=\"" + name + "\"/>";
}

/// Counts the notifications of one event.
struct SCounter
{
    void Count() { ++count; }
    int count = 0;
    // The counter never unregisters this itself. A test either removes the listener before the
    // counter is destroyed or declares the counter outside the editor's scope.
    Core::TCommand<SCounter> listener{this, &SCounter::Count};
};

/// The editor's named action `id`; null when it has none.
DataModel::Objects::IConstAction* Action(CEditorBench& bench, const std::string& id)
{
    // Searches the list the editor reports at this moment. Callers here use the result without a
    // null check, so they must ask for an action that exists with the bench's current connections.
    for (const auto& [name, action] : bench.editor->GetNamedActions())
    {
        if (id == name)
            return action;
    }
    return nullptr;
}

/// The editor's part of the state as the editor writes it alone.
Serialization::CMemDataObject* EditorState(CAudioPluginSkinGUI& editor)
{
    // The caller owns the returned object and has to wrap it in a smart pointer or delete it.
    auto* state = new Serialization::CMemDataObject();
    EXPECT_TRUE(editor.Serialize(*state));
    return state;
}

/// A preset of its own skin for the editor: "useDefault" false and `path`.
void ReadPresetSkin(CAudioPluginSkinGUI& editor, const std::string& path)
{
    // Goes through the same DeSerialize call as a stored state, so the choice arrives as if a
    // preset had been read. No "version" key is written, and the read must succeed without it.
    Serialization::CMemDataObject state;
    state.Write("useDefault", false);
    state.Write("skinFile", path.c_str());
    EXPECT_TRUE(editor.DeSerialize(state));
}

TEST(AudioPluginSkinGUI, OpenLoadsTheGlobalSkinAndASecondOpenOnlyMoves)
{
    CEditorBench bench;
    const std::string global = bench.Write("Skins/global.xml", NamedSkin("global"));
    bench.Defaults().SetSkinFile(global.c_str());
    SCounter loads;
    // The listener stays on the same skin window across Close and Open, which lets one counter
    // follow the whole sequence.
    bench.editor->GetSkinWindow().GetLoadedChangedEventProvider().AddListener(loads.listener);

    // Without a parent window the open has to fail and leave no native handle behind, and the same
    // editor must still open normally afterwards.
    EXPECT_FALSE(bench.editor->Open(nullptr));
    EXPECT_EQ(bench.editor->GetNativeHandle(), nullptr);
    ASSERT_TRUE(bench.Open());
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "global");
    EXPECT_TRUE(bench.editor->GetUseDefault());
    EXPECT_EQ(bench.Alerts(), "");
    EXPECT_NE(bench.editor->GetNativeHandle(), nullptr);
    EXPECT_EQ(loads.count, 1);

    // Opening again while open keeps the loaded skin; after Close it loads again.
    ASSERT_TRUE(bench.Open());
    EXPECT_EQ(loads.count, 1);
    bench.editor->Close();
    EXPECT_EQ(bench.editor->GetNativeHandle(), nullptr);
    ASSERT_TRUE(bench.Open());
    // The first open gave 1, the repeated open added nothing, and then the unload at Close and the
    // new load each added one.
    EXPECT_EQ(loads.count, 3) << "unloaded at Close, loaded by the new Open";
    EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
    EXPECT_FALSE(bench.core->GetHistoryManager().CanUndo()) << "opening is no undo step";
    bench.editor->GetSkinWindow().GetLoadedChangedEventProvider().RemoveListener(&loads.listener);
}

TEST(AudioPluginSkinGUI, TheSkinChoiceIsStoredRelativeToTheDataFolderAndReadBack)
{
    CEditorBench bench;
    // This file lies below the data folder, so its stored form should lose the folder prefix; the
    // second case lies outside and must be stored in full.
    const std::string inside = bench.Write("Skins/mine.xml");

    const std::unique_ptr<Serialization::CMemDataObject> globalState(EditorState(*bench.editor));
    bool useDefault = false;
    EXPECT_TRUE(globalState->Read("useDefault", useDefault));
    EXPECT_TRUE(useDefault);
    // While the global skin is followed, no path is written, so a reader cannot mistake the global
    // path for a choice of the preset's own.
    EXPECT_FALSE(globalState->Exists("skinFile"));
    EXPECT_TRUE(globalState->Exists("version"));

    struct SCase
    {
        std::string path;
        std::string stored;
    };
    for (const SCase& skinCase :
         {SCase{inside, "Skins/mine.xml"}, SCase{"/elsewhere/other.xml", "/elsewhere/other.xml"}})
    {
        ReadPresetSkin(*bench.editor, skinCase.path);
        EXPECT_FALSE(bench.editor->GetUseDefault());
        EXPECT_EQ(bench.editor->GetSkinFile(), skinCase.path);
        const std::string state = bench.State();
        // Searching for the joined elements checks the key order and the relative path at once.
        // The boolean false appears as 0 in the text.
        EXPECT_NE(state.find("<GUI><useDefault>0</useDefault><skinFile>" + skinCase.stored + "</skinFile>"),
                  std::string::npos)
            << state;

        // Another instance reads it back as the same absolute path.
        CEditorBench other;
        // The whole plug-in state is read through the other core rather than its editor, which
        // also proves that the core passes the GUI part on.
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::ElementPerKey);
        ASSERT_TRUE(document.LoadStream(state.data(), static_cast<int>(state.size())));
        ASSERT_TRUE(other.core->DeSerialize(document));
        EXPECT_FALSE(other.editor->GetUseDefault());
        EXPECT_EQ(other.editor->GetSkinFile(), skinCase.path);
    }
}

TEST(AudioPluginSkinGUI, AStateWithoutGUIOrWithTheGlobalSkinFollowsTheGlobalSkin)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile("/global/skin.xml");
    // Starting from an own skin makes the two reads below distinguishable: the empty state must
    // keep that choice, and the explicit one must replace it.
    ReadPresetSkin(*bench.editor, "/own/skin.xml");
    Serialization::CMemDataObject empty;
    EXPECT_TRUE(bench.editor->DeSerialize(empty)) << "missing keys are no failure";
    EXPECT_FALSE(bench.editor->GetUseDefault()) << "a missing key keeps the choice";

    Serialization::CMemDataObject global;
    global.Write("useDefault", true);
    EXPECT_TRUE(bench.editor->DeSerialize(global));
    EXPECT_TRUE(bench.editor->GetUseDefault());
    // The path reported follows the choice: once the default is in use, the global path is
    // returned although an own path was read before.
    EXPECT_STREQ(bench.editor->GetSkinFile(), "/global/skin.xml");
}

/// Fails every write of one key, as a full disk would.
class CFailingState : public Serialization::CMemDataObject
{
public:
    explicit CFailingState(std::string key) : m_Key(std::move(key)) {}
    bool Write(const char* name, const char* text) override
    {
        // For the chosen key the comparison is false and the base is not called, so the write
        // reports failure and the key stays absent. Other keys go through to the normal storage.
        return m_Key != name && CMemDataObject::Write(name, text);
    }
    bool Write(const char* name, const bool& value) override
    {
        return m_Key != name && CMemDataObject::Write(name, value);
    }
    using CMemDataObject::Write;

private:
    std::string m_Key;
};

TEST(AudioPluginSkinGUI, SerializeReportsAFailedWrite)
{
    CEditorBench bench;
    ReadPresetSkin(*bench.editor, "/own/skin.xml");
    // Each key fails in its own run, so neither failure can hide behind the other. The result must
    // be false while the version is still stored, which means one failed write does not end the
    // serialisation.
    for (const char* key : {"useDefault", "skinFile"})
    {
        CFailingState state(key);
        EXPECT_FALSE(bench.editor->Serialize(state)) << key;
        EXPECT_TRUE(state.Exists("version")) << "the other keys are still written";
    }
}

TEST(AudioPluginSkinGUI, AStateReadReloadsTheSkinOnlyWhenTheChoiceChanged)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile(bench.Write("Skins/global.xml", NamedSkin("global")).c_str());
    const std::string own = bench.Write("Skins/own.xml", NamedSkin("own"));

    // Closed: the choice changes, nothing loads until the next Open.
    ReadPresetSkin(*bench.editor, own);
    // Reading a state while closed just records the path; the Open that follows has to pick it up
    // instead of the global skin.
    EXPECT_FALSE(bench.editor->GetSkinWindow().IsLoaded());
    ASSERT_TRUE(bench.Open());
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "own");

    // Attached after the opening, so the count starts at zero and a reload caused by the repeated
    // read would show at once.
    SCounter loads;
    bench.editor->GetSkinWindow().GetLoadedChangedEventProvider().AddListener(loads.listener);
    ReadPresetSkin(*bench.editor, own);
    EXPECT_EQ(loads.count, 0) << "same choice, same skin";
    Serialization::CMemDataObject global;
    global.Write("useDefault", true);
    EXPECT_TRUE(bench.editor->DeSerialize(global));
    // The opposite case: the choice really changes while the editor is open, so the shown skin
    // must change within the call, without waiting for posted work.
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "global");
    bench.editor->GetSkinWindow().GetLoadedChangedEventProvider().RemoveListener(&loads.listener);
}

TEST(AudioPluginSkinGUI, AStateReadOffTheGUIThreadLeavesTheReloadToTheGUIThread)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile(bench.Write("Skins/global.xml", NamedSkin("global")).c_str());
    const std::string own = bench.Write("Skins/own.xml", NamedSkin("own"));
    ASSERT_TRUE(bench.Open());

    // The thread is joined before anything is checked, so the state read is complete and no other
    // thread touches the editor. The path and choice must already be new, while the widgets must
    // still be the old ones.
    std::thread stateRequest([&] { ReadPresetSkin(*bench.editor, own); });
    stateRequest.join();
    EXPECT_EQ(bench.editor->GetSkinFile(), own);
    EXPECT_FALSE(bench.editor->GetUseDefault());
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "global") << "no widget was built off the GUI thread";

    // Runs the posted reload on this thread, which acts as the GUI thread; the own skin may appear
    // from here on.
    CEditorBench::Settle();
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "own");
    EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
}

TEST(AudioPluginSkinGUI, AMissingPresetSkinFallsBackToTheGlobalSkin)
{
    CEditorBench bench;
    const std::string global = bench.Write("Skins/global.xml", NamedSkin("global"));
    bench.Defaults().SetSkinFile(global.c_str());
    // The file is never written, so loading it fails. The cancelled panel below then declines a
    // replacement, which leads on to the global skin.
    ReadPresetSkin(*bench.editor, bench.DataFolder() + "/Skins/gone.xml");
    CSavePanel::QueueCancel();

    ASSERT_TRUE(bench.Open());
    EXPECT_EQ(bench.Alerts(), std::string(ChooseText) + "Information|Loading global skin.\n");
    EXPECT_EQ(bench.Panels(), "open|Choose skin for current preset|xml;\n");
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "global");
    // The global skin stands in for this opening only: the preset keeps its
    // own skin, and nothing is saved.
    EXPECT_FALSE(bench.editor->GetUseDefault());
    EXPECT_EQ(bench.editor->GetSkinFile(), bench.DataFolder() + "/Skins/gone.xml");
    // The fallback must not store anything as a side effect, so the global settings file must not
    // have come into being.
    EXPECT_FALSE(std::filesystem::exists(bench.config.GetDataPath().GetGlobalSettingsPath()));
}

TEST(AudioPluginSkinGUI, AMissingGlobalSkinFallsBackToTheFactorySkinForThisOpeningOnly)
{
    CEditorBench bench;
    // The factory skin is the last resort, so it has to exist here for the opening to end with a
    // skin after the global one is missing and the panel is cancelled.
    bench.Write(CEditorBench::FactorySkin(), NamedSkin("factory"));
    const std::string gone = bench.DataFolder() + "/Skins/gone.xml";
    bench.Defaults().SetSkinFile(gone.c_str());
    CSavePanel::QueueCancel();

    ASSERT_TRUE(bench.Open());
    EXPECT_EQ(bench.Alerts(), ChooseText) << "no box for the global skin when it was the one in use";
    EXPECT_EQ(bench.Panels(), "open|Choose global skin|xml;\n");
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "factory");
    EXPECT_TRUE(bench.editor->GetUseDefault());
    EXPECT_EQ(bench.editor->GetSkinFile(), gone);
    // The stored global path must stay as it was, or the opening below would go on showing the
    // factory skin after the missing file returns.
    EXPECT_EQ(bench.GlobalSkin(), gone);
    EXPECT_FALSE(std::filesystem::exists(bench.config.GetDataPath().GetGlobalSettingsPath()));

    // Once the skin is back, the next opening shows it.
    bench.Write(gone, NamedSkin("back"));
    bench.editor->Close();
    ASSERT_TRUE(bench.Open());
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "back");
    // Alerts returns the boxes since its last call, so an empty result means this opening raised
    // none, not that the whole test did.
    EXPECT_EQ(bench.Alerts(), "");
}

/// The persistent parameter "p" of the skin shown; null when it has none.
DataModel::ParamObject* SkinParam(CEditorBench& bench)
{
    // Look the parameter up again after each opening: closing unloads the skin, so a pointer from
    // the earlier model must not be kept.
    auto& objects = bench.editor->GetSkinWindow().GetSkinUI().GetModel().GetObjectsDictionary();
    return SkinEngine::FindTypedObject<DataModel::ParamObject>(&objects, "p", false);
}

// A skin that stands in for one that cannot be loaded, the global skin for a
// preset's own or the factory skin for the global one, leaves the state held
// as it was read: its own changes go nowhere, open or closed, and the skin
// restores the state once it loads again. The person is told so once. A
// skin the person chooses instead takes the state over.
TEST(AudioPluginSkinGUI, ASkinStandingInKeepsTheStateOfTheSkinItStandsFor)
{
    // Every skin in this test declares the same persistent parameter, so a value can pass from one
    // skin to another through the state. The values used, 7 and 3, both lie within its range of 0
    // to 10.
    const std::string skin = R"(<PARAM id="p" min="0" max="10" persistent="true"/>)";
    for (const bool ownSkin : {true, false})
    {
        SCOPED_TRACE(ownSkin ? "a preset's own skin" : "the global skin");
        CEditorBench bench;
        bench.Write(CEditorBench::FactorySkin(), "<SKIN name=\"factory\">" + skin + "</SKIN>");
        const std::string global = bench.Write("Skins/global.xml", "<SKIN name=\"global\">" + skin + "</SKIN>");
        bench.Defaults().SetSkinFile(global.c_str());
        // The skin that will go missing: the preset's own, replaced by the global one, or the
        // global one itself, replaced by the factory skin.
        const std::string chosen =
            ownSkin ? bench.Write("Skins/own.xml", "<SKIN name=\"own\">" + skin + "</SKIN>") : global;
        if (ownSkin)
            ReadPresetSkin(*bench.editor, chosen);
        ASSERT_TRUE(bench.Open());
        ASSERT_NE(SkinParam(bench), nullptr);
        SkinParam(bench)->SetValue(7.0f);
        // Taken while p is 7 and the right skin is shown; all later states are compared with this
        // text.
        const std::string saved = bench.State();
        bench.editor->Close();
        bench.Alerts();

        // Renaming makes the load fail while the stored path stays the same, so the later rename
        // back restores the very same choice.
        std::filesystem::rename(chosen, chosen + ".away");
        CSavePanel::QueueCancel();
        ASSERT_TRUE(bench.Open());
        EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), ownSkin ? "global" : "factory");
        EXPECT_EQ(Tests::CountOccurrences(bench.Alerts(), "the state saved with it is kept as it was"), 1);
        ASSERT_NE(SkinParam(bench), nullptr);
        EXPECT_EQ(SkinParam(bench)->GetValue(), 7.0f) << "the stand-in shows what it shares";
        SkinParam(bench)->SetValue(3.0f);
        EXPECT_EQ(bench.State(), saved);
        bench.editor->Close();
        EXPECT_EQ(bench.State(), saved);

        std::filesystem::rename(chosen + ".away", chosen);
        ASSERT_TRUE(bench.Open());
        EXPECT_EQ(bench.Alerts(), "");
        ASSERT_NE(SkinParam(bench), nullptr);
        // The 7 comes from the kept state, not from the 3 that was last shown.
        EXPECT_EQ(SkinParam(bench)->GetValue(), 7.0f);
        EXPECT_EQ(bench.State(), saved);
    }

    // The person chooses the global skin while it stands in for the
    // preset's: that skin is the state's own from then on.
    CEditorBench bench;
    bench.Defaults().SetSkinFile(
        bench.Write("Skins/global.xml", "<SKIN name=\"global\">" + skin + "</SKIN>").c_str());
    ReadPresetSkin(*bench.editor, bench.DataFolder() + "/Skins/gone.xml");
    CSavePanel::QueueCancel();
    ASSERT_TRUE(bench.Open());
    bench.editor->UseGlobalSkin();
    ASSERT_NE(SkinParam(bench), nullptr);
    SkinParam(bench)->SetValue(3.0f);
    bench.editor->Close();
    ASSERT_TRUE(bench.Open());
    ASSERT_NE(SkinParam(bench), nullptr);
    EXPECT_EQ(SkinParam(bench)->GetValue(), 3.0f);
}

TEST(AudioPluginSkinGUI, AChosenSkinThatFailsAsksAgainAndTheOneThatLoadsBecomesGlobal)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile((bench.DataFolder() + "/Skins/gone.xml").c_str());
    // The file exists and is well-formed XML, but its link starts from a name that nothing
    // defines, so it fails while the skin is built rather than while it is opened.
    const std::string broken = bench.Write("broken.xml", "<SKIN><PARAM_LINK from=\"nope\" to=\"x\"/></SKIN>");
    const std::string chosen = bench.Write("chosen.xml", NamedSkin("chosen"));
    // Panel answers are used in the order queued: the first choice fails and brings up the panel
    // again, and the second one loads.
    CSavePanel::QueueFilename(broken);
    CSavePanel::QueueFilename(chosen);

    ASSERT_TRUE(bench.Open());
    // One box is for the missing global skin and one for the broken choice.
    EXPECT_EQ(bench.Alerts(), std::string(ChooseText) + ChooseText);
    EXPECT_EQ(bench.Panels(), "open|Choose global skin|xml;\nopen|Choose global skin|xml;\n");
    EXPECT_STREQ(bench.editor->GetSkinWindow().GetName(), "chosen");
    EXPECT_EQ(bench.GlobalSkin(), chosen);
}

TEST(AudioPluginSkinGUI, WithoutAnySkinTheLastBoxTellsToReinstall)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile((bench.DataFolder() + "/Skins/gone.xml").c_str());
    ReadPresetSkin(*bench.editor, bench.DataFolder() + "/Skins/also-gone.xml");
    // One answer is enough although three skins fail: a panel is offered for the preset's own
    // skin, and the global and factory steps then follow without asking.
    CSavePanel::QueueCancel();

    EXPECT_TRUE(bench.Open()) << "the editor is placed, empty";
    EXPECT_EQ(bench.Alerts(), std::string(ChooseText) + "Information|Loading global skin.\n" +
                                  "Error|Could not load global skin. Loading factory default skin instead.\n" +
                                  "Error|Could not load factory default skin. Please reinstall the software.\n");
    EXPECT_FALSE(bench.editor->GetSkinWindow().IsLoaded());
    EXPECT_FALSE(bench.editor->LoadSkinWithFallbacks());
}

TEST(AudioPluginSkinGUI, NamedActionsAreRegisteredOnlyWhenTheSkinUsesThem)
{
    CEditorBench bench;
    std::vector<std::string> names;
    for (const auto& [id, action] : bench.editor->GetNamedActions())
    {
        names.push_back(id);
        EXPECT_NE(action, nullptr) << id;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo",
                                               "Redo", "LoadPreset", "SavePreset", "ResetPresetMIDISettings"}));

    // The skin refers to two of the nine ids, so the loop below can check both directions: those
    // two must be in the model and the other seven must not.
    bench.Defaults().SetSkinFile(
        bench
            .Write("Skins/buttons.xml",
                   R"(<SKIN><INVISIBLE_ACTION_BUTTON action_id="DisplayAbout" width="5" height="5"/>
            <INVISIBLE_ACTION_BUTTON action_id="Undo" width="5" height="5"/></SKIN>)")
            .c_str());
    ASSERT_TRUE(bench.Open());
    ASSERT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
    auto& objects = bench.editor->GetSkinWindow().GetSkinUI().GetModel().GetObjectsDictionary();
    for (const std::string& name : names)
    {
        const bool used = name == "DisplayAbout" || name == "Undo";
        EXPECT_EQ(SkinEngine::FindTypedObject<DataModel::Objects::IConstAction>(&objects, name.c_str(), false) !=
                      nullptr,
                  used)
            << name;
    }

    // Without a connected state and history neither the preset nor the history actions exist.
    CEditorBench unconnected(false);
    names.clear();
    for (const auto& [id, action] : unconnected.editor->GetNamedActions())
        names.push_back(id);
    // Four of the nine are gone: Undo and Redo need a history, LoadPreset and SavePreset a state.
    // The MIDI reset remains.
    EXPECT_EQ(names, (std::vector<std::string>{"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite",
                                               "ResetPresetMIDISettings"}));
    // Disconnecting twice checks that a repeated call with null is accepted when nothing is
    // connected.
    unconnected.editor->SetGUIConnections(nullptr);
    unconnected.editor->SetGUIConnections(nullptr);
    unconnected.editor->SavePresetFile();
    unconnected.editor->LoadPresetFile();
    EXPECT_EQ(CEditorBench::Panels(), "") << "no state to save or load";
}

TEST(AudioPluginSkinGUI, ARightOrControlClickOnTheSkinOpensTheMenuAfterTheClick)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile(bench.Write("Skins/plain.xml").c_str());
    ASSERT_TRUE(bench.Open());
    bench.editor->SetVisible(true);
    // Clears menus recorded earlier, so the checks below see those caused by the clicks.
    Platform::Menus::CPopUpMenuCell::TakeShownMenus();
    using Platform::Windows::CInputSource;
    auto& input = bench.host.Input();
    input.MouseDown(CInputSource::RightButton, bench.host.At(5, 5));
    input.MouseUp(CInputSource::RightButton, bench.host.At(5, 5));
    EXPECT_TRUE(Platform::Menus::CPopUpMenuCell::TakeShownMenus().empty()) << "posted, not run inside the click";
    CEditorBench::Settle();
    EXPECT_EQ(Platform::Menus::CPopUpMenuCell::TakeShownMenus().size(), 1u);

    // A control click and a plain click are sent before one shared check. The total of one is the
    // control click's menu; had the plain click opened one too, there would be two.
    input.MouseDown(CInputSource::LeftButton, bench.host.At(5, 5), Platform::Events::ControlKeyMask);
    input.MouseUp(CInputSource::LeftButton, bench.host.At(5, 5), Platform::Events::ControlKeyMask);
    input.MouseDown(CInputSource::LeftButton, bench.host.At(5, 50));
    input.MouseUp(CInputSource::LeftButton, bench.host.At(5, 50));
    CEditorBench::Settle();
    EXPECT_EQ(Platform::Menus::CPopUpMenuCell::TakeShownMenus().size(), 1u) << "a plain click opens nothing";
}

TEST(AudioPluginSkinGUI, PostedWorkDoesNotOutliveTheEditor)
{
    // Declared outside the block so that it outlives the editor, which still has the listener
    // registered when it is destroyed, and so that its count can be read afterwards.
    SCounter sizeChanges;
    {
        CEditorBench bench;
        bench.Defaults().SetSkinFile(bench.Write("Skins/plain.xml").c_str());
        ASSERT_TRUE(bench.Open());
        // Lets work posted by the opening finish before the listener is added, so the count
        // reflects the resize alone.
        CEditorBench::Settle();
        bench.editor->GetSizeChangedEventProvider()->AddListener(sizeChanges.listener);
        bench.editor->GetSkinWindow().SetSize(Core::C2DSize(60, 40));
        EXPECT_EQ(bench.editor->GetSize().width, 60);
        CEditorBench::Settle();
        EXPECT_EQ(sizeChanges.count, 1) << "told on the GUI thread after the change";

        // The resize and the undo are both left pending when the block ends. Running the queue
        // afterwards must neither reach the destroyed editor nor raise the count above 1.
        bench.editor->GetSkinWindow().SetSize(Core::C2DSize(70, 40));
        Action(bench, "Undo")->Execute();
    }
    CEditorBench::Settle();
    EXPECT_EQ(sizeChanges.count, 1);
}

/// A plug-in state whose "Gain" input is `gain` dB (the core stores it
/// normalised over -24..24 dB).
void SetGain(CEditorBench& bench, float gain)
{
    // The range is 48 dB wide and starts at -24: 6 dB gives 30 / 48 = 0.625, and -12 dB gives 12 /
    // 48 = 0.25.
    bench.inputs->Get(1).SetValue((gain + 24.0f) / 48.0f);
}

TEST(AudioPluginSkinGUI, APresetSavedAndLoadedBackGivesTheSameStateAndUndoGoesBack)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile(bench.Write("Skins/plain.xml").c_str());
    ASSERT_TRUE(bench.Open());
    SetGain(bench, 6.0f);
    const std::string saved = bench.State();
    // The name has no extension; the file is read back below with ".preset" added, so the save has
    // to append it.
    const std::string named = bench.DataFolder() + "/mine";
    CSavePanel::QueueFilename(named);
    bench.editor->SavePresetFile();
    EXPECT_EQ(bench.Panels(), "save|Save Preset As|preset;\n");
    EXPECT_EQ(bench.Alerts(), "");
    const std::string file = Tests::ReadFileBytes(named + ".preset");
    EXPECT_NE(file.find("<Preset>"), std::string::npos) << file;

    SetGain(bench, -12.0f);
    // The gain was set directly on the input, so the change is recorded here to give the undo
    // after the load a state to return to.
    bench.core->GetHistoryManager().SaveState();
    const std::string changed = bench.State();
    CSavePanel::QueueFilename(named + ".preset");
    // The queued file name is used when the posted load runs, so it has to be in place before the
    // queue is processed.
    Action(bench, "LoadPreset")->Execute();
    EXPECT_EQ(bench.Panels(), "") << "the load runs after the triggering event";
    CEditorBench::Settle();
    EXPECT_EQ(bench.Panels(), "open|Load Preset|preset;\n");
    EXPECT_EQ(bench.State(), saved);

    Action(bench, "Undo")->Execute();
    CEditorBench::Settle();
    EXPECT_EQ(bench.State(), changed) << "undo goes back to before the load";
    Action(bench, "Redo")->Execute();
    CEditorBench::Settle();
    EXPECT_EQ(bench.State(), saved);
}

TEST(AudioPluginSkinGUI, AnUnreadablePresetChangesNothingAndRecordsNoStep)
{
    CEditorBench bench;
    bench.Defaults().SetSkinFile(bench.Write("Skins/plain.xml").c_str());
    ASSERT_TRUE(bench.Open());
    ASSERT_FALSE(bench.core->GetHistoryManager().CanUndo());
    const std::string before = bench.State();
    // Well-formed XML with a count that is not a number, so it passes the parser and fails while
    // the values are read. This is the case where a partly applied state could be left behind.
    const std::string corrupt =
        "<Preset><progName>X</progName><inputParams><paramCount>many</paramCount></inputParams></Preset>";
    for (const std::string& content : {std::string(), std::string("not xml"), corrupt})
    {
        CSavePanel::QueueFilename(bench.Write("bad.preset", content));
        // Called directly, the load is finished on return, so no queue has to run before the
        // checks, unlike with the named action.
        bench.editor->LoadPresetFile();
        EXPECT_EQ(bench.Alerts(), "Load Preset Error|Could not load preset file. Invalid preset file.\n") << content;
        EXPECT_EQ(bench.State(), before) << content;
        EXPECT_FALSE(bench.core->GetHistoryManager().CanUndo()) << content;
    }
    // Cancelling is not an error, so it must raise no box.
    CSavePanel::QueueCancel();
    bench.editor->LoadPresetFile();
    EXPECT_EQ(bench.Alerts(), "");
}

TEST(AudioPluginSkinGUI, AFailedPresetWriteKeepsTheEarlierFile)
{
    CEditorBench bench;
    const std::string path = bench.Write("kept.preset", "<Preset><version>1</version></Preset>");
    // Writes beyond 16 bytes fail as on a full disk.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Lowers just the soft limit; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    CSavePanel::QueueFilename(path);
    bench.editor->SavePresetFile();
    // Restored before the checks, since the limit applies to the whole process and would also cut
    // off other files written by the test run.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(bench.Alerts(), "Save Preset Error|Could not save preset file.\n" + path + ": File too large\n");
    EXPECT_EQ(Tests::ReadFileBytes(path), "<Preset><version>1</version></Preset>");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(bench.DataFolder()))
        ++files;
    // The listing is not recursive, so a temporary file left beside the preset would make it 3.
    EXPECT_EQ(files, 2) << "the preset and the Skins folder, no temporary file";
}

} // namespace
} // namespace Orvex::Audio::Plugin
