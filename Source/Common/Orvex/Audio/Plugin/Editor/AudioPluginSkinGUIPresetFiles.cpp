#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/GUI/Core/Dialogs/FileDialog.h"
#include "Orvex/GUI/Core/PlatformUtils.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace Orvex::Audio::Plugin {

namespace {

constexpr const char* PresetFileType = "Presets Files (*.preset)";
constexpr const char* PresetExtension = "preset";
constexpr const char* PresetRootName = "Preset";

/// Runs `dialog` for preset files with `title` over `parent`; false when
/// cancelled.
bool ChoosePresetPath(GUI::Dialogs::CFileDialog& dialog, const char* title, void* parent, Core::CCharString& path)
{
    dialog.SetTitle(title);
    dialog.AddFileType(PresetFileType, PresetExtension);
    char* chosen = nullptr;
    if (!dialog.Show(parent, &chosen))
        return false;
    path = Core::CCharString(chosen, true);
    return true;
}

} // namespace

void CAudioPluginSkinGUI::SavePresetFile()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    Serialization::ISerializable* state = m_Connections.pluginState;
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetDefaultExtension(PresetExtension);
    Core::CCharString path;
    if (!ChoosePresetPath(dialog, "Save Preset As", m_SkinWindow.GetNativeHandle(), path))
        return;
    Serialization::CXmlDataObject document(PresetRootName, Serialization::CXmlDataObject::ElementPerKey);
    std::string reason;
    if (!state->Serialize(document))
        reason = "the plug-in's state could not be written";
    else if (!document.ReplaceFile(path))
        reason = std::strerror(errno);
    if (reason.empty())
        return;
    // The file and why on a line of their own, so that the user can mend it.
    const std::string text = std::string("Could not save preset file.\n") + path.GetString() + ": " + reason;
    GUI::ShowErrorMessage(m_SkinWindow.GetNativeHandle(), text.c_str(), "Save Preset Error");
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    Serialization::ISerializable* state = m_Connections.pluginState;
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    Core::CCharString path;
    if (!ChoosePresetPath(dialog, "Load Preset", m_SkinWindow.GetNativeHandle(), path))
        return;
    Serialization::CXmlDataObject document(PresetRootName, Serialization::CXmlDataObject::ElementPerKey);
    // The plug-in state reads a document whole before it applies any of it,
    // so a preset it refuses has changed nothing, and is no undo step.
    if (!document.LoadFile(path) || !state->DeSerialize(document))
    {
        GUI::ShowErrorMessage(m_SkinWindow.GetNativeHandle(), "Could not load preset file. Invalid preset file.",
                              "Load Preset Error");
        return;
    }
    RecordUndoStep();
}

} // namespace Orvex::Audio::Plugin
