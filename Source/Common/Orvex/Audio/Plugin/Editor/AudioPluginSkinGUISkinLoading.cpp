#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/Audio/Plugin/Model/PluginObjectsExposure.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/GUI/Core/Dialogs/FileDialog.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/SkinEngine/Model/ModelImport.h"

#include <cstring>
#include <string>

namespace Orvex::Audio::Plugin {

namespace {

constexpr const char* ChooseSkinText = "Could not load skin. Please choose a valid skin file.";
constexpr const char* ErrorTitle = "Error";
constexpr const char* ModelErrorTitle = "Plug-in Model Error";

/// The skin model of a plug-in model's slot, when it holds one this editor
/// can import from.
SkinEngine::CSkinModel* AsSkinModel(SkinEngine::ISkinModel* model)
{
    // The cast gives null for a null model as well, so the callers pass over an empty slot and
    // another model type alike.
    return dynamic_cast<SkinEngine::CSkinModel*>(model);
}

} // namespace

// Pairs the ids a skin can use with the editor's actions. The pointers are borrowed from members,
// so the list must not outlive the editor. Undo, redo and the preset actions are listed only when
// what they depend on exists.
std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>> CAudioPluginSkinGUI::GetNamedActions()
{
    std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>> actions{
        {"OpenMenu", &m_MenuAction},
        {"DisplayAbout", &m_AboutAction},
        {"OpenManual", &m_ManualAction},
        {"OpenWebsite", &m_WebsiteAction}};
    if (m_UndoAction != nullptr)
        actions.emplace_back("Undo", m_UndoAction.get());
    if (m_RedoAction != nullptr)
        actions.emplace_back("Redo", m_RedoAction.get());
    if (m_Connections.pluginState != nullptr)
    {
        actions.emplace_back("LoadPreset", &m_LoadPresetAction);
        actions.emplace_back("SavePreset", &m_SavePresetAction);
    }
    actions.emplace_back("ResetPresetMIDISettings", &m_ResetMIDIAction);
    return actions;
}

bool CAudioPluginSkinGUI::LoadSkin()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Passes a copy, so the path stays valid even if m_SkinFile is assigned during the load.
    return LoadSkinFile(Core::CCharString(m_SkinFile));
}

// Closes the old skin first, so after a failure that skin is gone and m_ShownSkinFile is empty.
// The caller must then load another skin or leave the editor without one.
bool CAudioPluginSkinGUI::LoadSkinFile(const char* path)
{
    m_SkinWindow.Close();
    m_ShownSkinFile = "";
    // Entered before the pre-parse, so that the skin file can refer to these variables while it is
    // read.
    SkinEngine::AddPluginDefines(m_Connections, m_SkinWindow.GetPredefinedVariables());
    const SkinEngine::ISkinModelExposure* exposure = m_SkinWindow.PreParse(path);
    if (exposure == nullptr)
        return false;
    std::vector<SkinEngine::CSkinModel*> pluginModels;
    if (IAudioPluginModel* pluginModel = m_Connections.pluginModel)
    {
        if (SkinEngine::CSkinModel* model = AsSkinModel(pluginModel->GetModel()))
            pluginModels.push_back(model);
        if (SkinEngine::CSkinModel* model = AsSkinModel(pluginModel->GetSharedModel()))
            pluginModels.push_back(model);
    }
    // Connected after the pre-parse, which tells what the skin uses, and before Create, so that
    // the objects are there when the window is built.
    ConnectSkinModel(m_SkinWindow.GetSkinUI().GetModel(), m_Connections, *exposure, pluginModels, GetNamedActions(),
                     m_SkinWindow.GetModelCommand1(), m_SkinWindow.GetModelCommand2(), m_ClearMIDIInputDefault,
                     m_ClearMIDIOutputDefault);
    // A skin other than the chosen one stands in for it: the state held
    // stays the chosen skin's.
    m_SkinWindow.SetStandInFor(std::strcmp(path, m_SkinFile.GetString()) != 0 ? m_SkinFile.GetString() : nullptr);
    if (!m_SkinWindow.Create(m_Container, path, true))
        return false;
    // A skin window made anew after modal boxes and panels did not always
    // mark itself for drawing, and stayed blank until a click: draw it whole.
    m_SkinWindow.InvalidateAll();
    m_ShownSkinFile = path;
    return true;
}

// Fills the skin's model from three sources: the plug-in's objects, the named actions and the
// objects of the plug-in models. It works on its arguments alone and uses no state of the editor.
void CAudioPluginSkinGUI::ConnectSkinModel(
    SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
    const SkinEngine::ISkinModelExposure& exposure, const std::vector<SkinEngine::CSkinModel*>& pluginModels,
    const std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>>& actions,
    Core::ICommand& modelCommand1, Core::ICommand& modelCommand2, Core::ICommand& inputSettingCommand,
    Core::ICommand& outputSettingCommand)
{
    SkinEngine::ExposePluginObjects(connections, model, &exposure, &modelCommand1, &modelCommand2,
                                    &inputSettingCommand, &outputSettingCommand);
    // Adds only the actions the skin uses: one that refers to "OpenMenu" and "Undo" gets those two
    // and no others.
    for (const auto& [id, action] : actions)
    {
        if (exposure.IsUsed(id))
            model.AddAction(id, action, false);
    }
    for (SkinEngine::CSkinModel* pluginModel : pluginModels)
        SkinEngine::ImportModelObjectsThroughProxies(model, *pluginModel, &exposure);
}

// Asks again after each file that fails to load, until one loads or the person cancels. After a
// cancel m_SkinFile may still hold the last failed file, so a caller that needs the earlier choice
// must keep a copy.
bool CAudioPluginSkinGUI::ChooseSkinFile()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Taken before the loop, so each new dialog starts from the original skin and not from the
    // file that just failed.
    const Core::CCharString initialPath = m_SkinFile;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_UseDefault ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFileType("Skin Files (*.xml)", "xml");
        if (!initialPath.IsEmpty() && System::CFilePath::Exists(initialPath))
            dialog.SetInitialPath(initialPath);
        char* chosen = nullptr;
        if (!dialog.Show(m_Container.GetNativeHandle(), &chosen))
            return false;
        m_SkinFile = Core::CCharString(chosen, true);
        if (LoadSkin())
            return true;
        GUI::ShowErrorMessage(m_Container.GetNativeHandle(), ChooseSkinText, ErrorTitle);
    }
}

void CAudioPluginSkinGUI::ReportModelMessages()
{
    const CoreUtilities::CMemMessageLog::CMessages& messages = m_ModelMessages.GetMessages();
    if (messages.GetCount() == 0)
        return;
    std::string text;
    for (int i = 0; i < messages.GetCount(); ++i)
        text += std::string(i > 0 ? "\n" : "") + messages[i].text.GetString();
    // Cleared once the text is built, since `messages` refers to the log itself, and before the
    // modal box, so that messages arriving while it is open are kept for the next report.
    m_ModelMessages.Clear();
    GUI::ShowErrorMessage(m_Container.GetNativeHandle(), text.c_str(), ModelErrorTitle);
}

bool CAudioPluginSkinGUI::LoadSkinWithFallbacks()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    void* view = m_Container.GetNativeHandle();
    IAudioPluginDefaultSettings* settings = m_Connections.defaultSettings;
    // An empty path means that the preset has no skin of its own, so it follows the global one
    // from here on.
    if (m_SkinFile.IsEmpty() || m_UseDefault)
    {
        if (settings != nullptr)
            m_SkinFile = GetGlobalSkinFile();
        m_UseDefault = true;
    }
    if (LoadSkin())
        return true;

    GUI::ShowErrorMessage(view, ChooseSkinText, ErrorTitle);
    // Kept because ChooseSkinFile overwrites m_SkinFile with each file tried, even when the person
    // cancels in the end.
    const Core::CCharString choice = m_SkinFile;
    if (ChooseSkinFile())
    {
        // The file the user chose in place of the global skin becomes it.
        if (m_UseDefault && settings != nullptr)
        {
            settings->SetSkinFile(m_SkinFile);
            SaveGlobalSettings();
        }
        return true;
    }

    // The skins below stand in for this opening only: the skin the user chose
    // may be on a drive that is back next time, so the choice stays.
    m_SkinFile = choice;
    bool loaded = false;
    // With m_UseDefault set, the global skin is the one that has just failed, so the factory skin
    // comes next.
    if (!m_UseDefault)
    {
        GUI::ShowInformationMessage(view, "Loading global skin.", "Information");
        // Calls LoadSkinFile and not LoadSkin, so m_SkinFile keeps the choice and the window
        // learns which skin this one stands in for.
        loaded = LoadSkinFile(settings != nullptr ? GetGlobalSkinFile() : m_SkinFile);
        if (!loaded)
            GUI::ShowErrorMessage(view, "Could not load global skin. Loading factory default skin instead.",
                                  ErrorTitle);
    }
    if (!loaded)
    {
        Core::CCharString factory = m_SkinFile;
        if (settings != nullptr)
        {
            char* path = nullptr;
            settings->GetDefaultSkinFile(path);
            factory = Core::CCharString(path, true);
        }
        loaded = LoadSkinFile(factory);
    }
    if (!loaded)
        GUI::ShowErrorMessage(view, "Could not load factory default skin. Please reinstall the software.",
                              ErrorTitle);
    return loaded;
}

} // namespace Orvex::Audio::Plugin
