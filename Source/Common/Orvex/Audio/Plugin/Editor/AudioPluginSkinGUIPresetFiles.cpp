#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/GUI/Dialogs/FileDialog.h"
#include "Orvex/GUI/PlatformUtils.h"
#include "Orvex/Serialization/MemDataObject.h"
#include "Orvex/Serialization/XmlDataObject.h"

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
    Serialization::ISerializable* state = m_Connections.pluginState;
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    Core::CCharString path;
    if (!ChoosePresetPath(dialog, "Load Preset", m_SkinWindow.GetNativeHandle(), path))
        return;
    Serialization::CXmlDataObject document(PresetRootName, Serialization::CXmlDataObject::ElementPerKey);
    bool loaded = document.LoadFile(path);
    if (loaded)
    {
        // A read that fails half-way would leave a mix of two presets: the
        // state goes back to what it was, and a failed load is no undo step.
        Serialization::CMemDataObject previous;
        state->Serialize(previous);
        loaded = state->DeSerialize(document);
        if (!loaded)
            state->DeSerialize(previous);
    }
    if (!loaded)
    {
        GUI::ShowErrorMessage(m_SkinWindow.GetNativeHandle(), "Could not load preset file. Invalid preset file.",
                              "Load Preset Error");
        return;
    }
    RecordUndoStep();
}

} // namespace Orvex::Audio::Plugin
