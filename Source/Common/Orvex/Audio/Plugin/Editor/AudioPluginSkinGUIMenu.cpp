/*
 * Builds the editor's pop-up menu and carries out commands on the preset, the skin and the maker's
 * pages. BuildMenu reads the connected objects to decide which entries to offer, and the handlers
 * test the connections they use again, since skins can bind named actions without going through
 * the menu. Handlers that alter the preset or its skin call RecordUndoStep after the change is in
 * place, so one command makes at most one step. The menu handlers run on the GUI thread, which
 * they assert on entry.
 */
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/MIDIController.h"
#include "Orvex/Audio/Plugin/Core/Preset.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ActionWrapper.h"
#include "Orvex/GUI/Core/Menu.h"
#include "Orvex/GUI/Core/MenuBase.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/PopupMenu.h"

namespace Orvex::Audio::Plugin {

namespace {

/// The maker's site: the product page is its root, the skins page its "Skins"
/// folder.
constexpr const char* MakerWebAddress = "https://www.velmora-audio.example";
/// Tells the site that the plug-in sent the visitor.
constexpr const char* PluginQuery = "?plugin";
/// What the About box names the product when no product information is connected.
constexpr const char* UnknownProduct = "This Plug-in";

// Joins the site address, the path and the query in that order, so the path must bring its own
// slashes: "/Skins/" ends up as the site address followed by "/Skins/?plugin".
Core::CCharString MakerPage(const char* path)
{
    Core::CCharString address(MakerWebAddress);
    address.Append(path);
    address.Append(PluginQuery);
    return address;
}

/// A text of the product information or the skin, "" for none.
const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

/// Appends `label` and `value` unless the value is empty.
void AppendWhenGiven(Core::CCharString& text, const char* label, const char* value)
{
    // Null and empty both drop the label as well. Because callers put the line break at the start
    // of the label, a missing value leaves no blank line behind.
    if (value == nullptr || *value == '\0')
        return;
    text.Append(label);
    text.Append(value);
}

// Null and empty paths give false without a look at the disk. BuildMenu uses this for the manual
// and for the legal folder alike.
bool FileExists(const char* path)
{
    return path != nullptr && *path != '\0' && System::CFilePath::Exists(path);
}

} // namespace

void CAudioPluginSkinGUI::BuildMenu()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    using CLocalAction = DataModel::Objects::TActionWrapper<CThis>;
    // The menu gets plain pointers to these local actions, added with false. They are declared
    // ahead of the menu and so outlive it; keep that order when adding another. The entries for
    // loading a preset and the like are members instead, which a posted call needs, as it runs
    // after this function has returned.
    CLocalAction skinsPageAction(this, &CThis::OpenSkinsPage);
    CLocalAction presetSkinAction(this, &CThis::SetPresetSkin);
    CLocalAction globalSkinAction(this, &CThis::UseGlobalSkin);
    CLocalAction presetSettingsAction(this, &CThis::OpenPresetSettings);
    CLocalAction globalSettingsAction(this, &CThis::OpenGlobalSettings);
    skinsPageAction.GetInfo().SetName("Get More Skins");
    presetSkinAction.GetInfo().SetName("Set Preset Skin...");
    globalSkinAction.GetInfo().SetName("Use Global Skin");
    presetSettingsAction.GetInfo().SetName("Preset Settings...");
    globalSettingsAction.GetInfo().SetName("Global Settings...");
    // Choosing the global skin again while it is in use would change nothing.
    globalSkinAction.SetEnabled(!m_UseDefault);

    // The pop-up lets go of the sub-menu before the sub-menu itself goes.
    GUI::CMenu factoryPresets("Factory Presets");
    GUI::CPopupMenu menu;
    const Core::C2DPoint position = GUI::GetMouseScreenPosition();

    // Position of "Use Global Skin" among the menu's entries, needed for the check mark at the
    // end. Separators count: without factory presets the order is preset skin 0, global skin 1;
    // with them it is sub-menu 0, separator 1, preset skin 2, global skin 3. Any entry put in
    // ahead of it must change both numbers.
    int globalSkinIndex = 1;
    Containers::IVector<IPreset>* presets = m_Connections.presets;
    if (presets != nullptr && presets->GetCount() > 0)
    {
        using CApplyPreset = Core::TArgCommandWrapper<Core::TArgCommand<CThis, int>>;
        menu.AddSubMenu(&factoryPresets, false);
        for (int i = 0; i < presets->GetCount(); ++i)
        {
            // Each entry carries its own index i, which ApplyFactoryPreset receives when the entry
            // is chosen. The action is made on the heap because it must outlast this loop pass,
            // and the true given to AddItem hands it to the sub-menu.
            auto* action =
                new DataModel::Objects::CAction(new CApplyPreset(this, &CThis::ApplyFactoryPreset, i), true);
            action->GetInfo().SetName(TextOrEmpty(presets->Get(i).GetName()));
            factoryPresets.AddItem(action, true);
        }
        menu.AddSeparator();
        globalSkinIndex = 3;
    }

    menu.AddItem(&presetSkinAction, false);
    menu.AddItem(&globalSkinAction, false);
    menu.AddSeparator();

    if (m_UndoAction != nullptr)
        menu.AddItem(m_UndoAction.get(), false);
    if (m_RedoAction != nullptr)
        menu.AddItem(m_RedoAction.get(), false);
    menu.AddSeparator();

    // Without a plug-in state both preset file handlers return at once, so their entries are left
    // out.
    if (m_Connections.pluginState != nullptr)
    {
        menu.AddItem(&m_LoadPresetAction, false);
        menu.AddItem(&m_SavePresetAction, false);
    }
    menu.AddItem(&presetSettingsAction, false);
    menu.AddItem(&globalSettingsAction, false);
    menu.AddSeparator();

    const IAudioPluginDataPath* paths = m_Connections.dataPath;
    // The existence test sits here because OpenManual passes the path on without one; the same
    // holds for the legal folder below.
    if (paths != nullptr && FileExists(paths->GetManualPath()))
        menu.AddItem(&m_ManualAction, false);
    menu.AddItem(&m_WebsiteAction, false);
    menu.AddItem(&skinsPageAction, false);
    menu.AddSeparator();

    if (paths != nullptr && FileExists(paths->GetLegalPath()))
        menu.AddItem(&m_LegalAction, false);
    menu.AddItem(&m_AboutAction, false);

    menu.SetItemChecked(globalSkinIndex, m_UseDefault);
    menu.Show(m_SkinWindow, position);
}

// The index was fixed when the menu was built, so it is tested against the bank again: with 5
// presets, 0 to 4 are applied, while -1 and 5 do nothing and record no undo step.
void CAudioPluginSkinGUI::ApplyFactoryPreset(int index)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    Containers::IVector<IPreset>* presets = m_Connections.presets;
    if (presets == nullptr || index < 0 || index >= presets->GetCount())
        return;
    presets->Get(index).Apply();
    RecordUndoStep();
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Copies, because choosing a file overwrites the members. The position is kept too, as loading
    // a skin closes the skin window first.
    const Core::CCharString previousFile = m_SkinFile;
    const Core::CCharString previousShown = m_ShownSkinFile;
    const bool previousUseDefault = m_UseDefault;
    const Core::C2DPoint position = m_SkinWindow.GetViewPosition();

    // The chooser's title follows the flag: the file chosen becomes the preset's.
    m_UseDefault = false;
    if (ChooseSkinFile())
    {
        m_SkinWindow.SetPosition(position);
        RecordUndoStep();
        // An unchanged path is how a plain cancel is told from a cancel after a file that failed
        // to load.
        return;
    }
    // Cancelled at once: the preset keeps the skin it shows as its own.
    if (m_SkinFile == previousFile)
        return;

    // A chosen file failed before the user gave up: bring the previous skin
    // back, the one that stood in for it too when the choice could not load.
    m_SkinFile = previousFile;
    // Loads what was on screen, not the choice itself. Say the preset names A, A could not load
    // and the factory skin stood in: after a failed try with B, the choice is A again and the
    // factory skin is shown again.
    const bool reloaded = LoadSkinFile(previousShown);
    m_UseDefault = previousUseDefault;
    if (reloaded)
    {
        m_SkinWindow.SetPosition(position);
        RecordUndoStep();
    }
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    if (m_UseDefault)
        return;
    // The flag changes even when no reload follows. When the preset's own file is already the
    // global one, or no global settings are connected, the path stays equal and the skin on screen
    // is left alone.
    m_UseDefault = true;
    const Core::CCharString previousFile = m_SkinFile;
    if (m_Connections.defaultSettings != nullptr)
        m_SkinFile = GetGlobalSkinFile();
    if (m_SkinFile == previousFile)
        return;
    LoadSkin();
    RecordUndoStep();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    IMIDIController* controller = m_Connections.midiController;
    const IAudioPluginDefaultSettings* defaults = m_Connections.defaultSettings;
    if (controller != nullptr && defaults != nullptr)
    {
        // Despite their names, these calls fill the controller's settings, passed as the argument,
        // from the global defaults.
        defaults->GetInputCCSettings(controller->GetMIDIInputSettings());
        defaults->GetOutputCCSettings(controller->GetMIDIOutputSettings());
    }
    // Besides the copied values, the preset is marked as following the defaults, for input and
    // output separately. The single undo step at the end covers values and flags together.
    if (m_Connections.midiInputDefault != nullptr)
        m_Connections.midiInputDefault->SetValue(true);
    if (m_Connections.midiOutputDefault != nullptr)
        m_Connections.midiOutputDefault->SetValue(true);
    RecordUndoStep();
}

void CAudioPluginSkinGUI::OpenManual()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    if (const IAudioPluginDataPath* paths = m_Connections.dataPath)
        GUI::OpenFileOrURL(paths->GetManualPath());
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    if (const IAudioPluginDataPath* paths = m_Connections.dataPath)
        GUI::OpenFileOrURL(paths->GetLegalPath());
}

void CAudioPluginSkinGUI::OpenWebsite()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    GUI::OpenFileOrURL(MakerPage("/"));
}

void CAudioPluginSkinGUI::OpenSkinsPage()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    GUI::OpenFileOrURL(MakerPage("/Skins/"));
}

void CAudioPluginSkinGUI::ShowAbout()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    const DataModel::Objects::IConstProductInfo* product = m_Connections.productInfo;
    // The substitute name is for a missing product object; a connected product whose name is null
    // shows an empty name instead.
    const char* productName = product != nullptr ? TextOrEmpty(product->GetName()) : UnknownProduct;

    Core::CCharString title("About ");
    title.Append(productName);

    Core::CCharString text(productName);
    if (product != nullptr)
    {
        text.Append(" (v");
        text.Append(product->GetVersion());
        text.Append(")");
    }
    text.Append("\nby ");
    text.Append(CAudioPluginDllFilePaths::MakerName);
    text.Append(" (");
    text.Append(MakerWebAddress);
    text.Append(")");
    text.Append("\n");
    AppendWhenGiven(text, "\nSkin: ", m_SkinWindow.GetName());
    AppendWhenGiven(text, "\nSkin design: ", m_SkinWindow.GetAuthor());
    AppendWhenGiven(text, "\nSkin comment: ", m_SkinWindow.GetComment());
    text.Append("\nSkinning engine version: ");
    text.Append(m_SkinWindow.GetEngineVersion());
    if (product != nullptr)
    {
        text.Append("\n");
        text.Append("\nCopyright ");
        text.Append(product->GetCopyright());
    }
    GUI::ShowInformationMessage(m_SkinWindow.GetNativeHandle(), text, title);
}

} // namespace Orvex::Audio::Plugin
