/*
 * Shows the editor's two modal settings dialogs, one for the current preset and one for the global
 * defaults, and saves the global settings. Both dialogs edit local copies through
 * RunSettingsDialog, and the copies are written back only when it returns true. A global save that
 * fails but is still owed starts a timer, and m_RetryingSettingsSave records that it runs.
 * RetryOwedSettingsSave then tries quietly until a save succeeds, and FinishOwedSettingsSave makes
 * the last try and reports its failure.
 */
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"
#include "Orvex/Audio/Plugin/Core/MIDIController.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Audio/Plugin/Settings/PluginSettingsDialog.h"
#include "Orvex/Core/Containers/ConstVectorAdapter.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/PlatformUtils.h"

#include <chrono>
#include <cstring>

namespace Orvex::Audio::Plugin {

namespace {

using CInputParamsView =
    Containers::TConstVectorAdapter<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
                                    DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

// What follows a save that another process's lock turned away.
constexpr const char* SettingsSaveRetried =
    " They stay in force here, and saving is tried again until it succeeds or the plug-in closes.";

// Compares the paths byte for byte, so letter case counts and two spellings of one file differ.
// Null counts as "", so an unset path equals an empty one.
bool SamePath(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

} // namespace

// Returns true only when the dialog window could be created and the person confirmed it.
// `viewState` is read before the dialog shows and rewritten afterwards, after a cancel too, so the
// view is remembered apart from the settings themselves.
bool CAudioPluginSkinGUI::RunSettingsDialog(CPluginSettingsDialog& dialog, const char* titleSuffix,
                                            Serialization::CMemDataObject& viewState)
{
    Core::CCharString title;
    if (m_Connections.productInfo != nullptr && m_Connections.productInfo->GetName() != nullptr)
    {
        title.Append(m_Connections.productInfo->GetName());
        title.Append(" ");
    }
    // A product named "Echo" gives "Echo Global Settings"; without a product name the title is the
    // suffix alone.
    title.Append(titleSuffix);

    // Hidden until the title, the position and the saved view state are in place, so that these
    // steps do not show on screen.
    dialog.SetVisible(false);
    bool confirmed = false;
    if (dialog.Create(m_SkinWindow))
    {
        dialog.SetTitle(title);
        dialog.Center();
        dialog.DeSerialize(viewState);
        dialog.SetVisible(true);
        confirmed = dialog.ShowModal();
    }
    // Emptied first, so that the new view state replaces the one read above and is not added to
    // it.
    viewState.Clear();
    dialog.Serialize(viewState);
    return confirmed;
}

void CAudioPluginSkinGUI::ShowSettingsSaveFailure(const char* failure, const char* outlook)
{
    Core::CCharString text("Could not save global settings.\n");
    text.Append(failure);
    text.Append(outlook);
    GUI::ShowErrorMessage(m_Container.GetNativeHandle(), text, "Global Settings Error");
}

// Saves at once and tells the person about a failure. If the settings still owe the save, the
// message promises more tries and the retry timer starts; otherwise the failure is final and
// nothing is tried again.
void CAudioPluginSkinGUI::SaveGlobalSettings()
{
    IAudioPluginDefaultSettings* settings = m_Connections.defaultSettings;
    Core::CCharString failure;
    if (settings == nullptr || settings->Save(&failure))
        return;
    if (!settings->IsSaveOwed())
    {
        ShowSettingsSaveFailure(failure, "");
        return;
    }
    ShowSettingsSaveFailure(failure, SettingsSaveRetried);
    // A second failed save while the timer runs shows its message again but must not start the
    // timer twice.
    if (!m_RetryingSettingsSave)
    {
        m_RetryingSettingsSave = true;
        m_Container.GetTimerProvider().StartTimer(SettingsRetryPeriodMs, &m_SettingsRetry);
    }
}

// Waits zero milliseconds for the lock, so a try does not hold up the calling thread. A failure
// shows no message and leaves the timer running for the next try; success, or missing settings,
// ends the retries.
void CAudioPluginSkinGUI::RetryOwedSettingsSave()
{
    IAudioPluginDefaultSettings* settings = m_Connections.defaultSettings;
    if (settings == nullptr || settings->SaveOwed(std::chrono::milliseconds(0)))
        StopSettingsRetry();
}

// Does nothing unless a retry is under way, so an editor without an owed save neither waits nor
// shows a message. This try may wait for LockPatience, unlike the timer's tries.
void CAudioPluginSkinGUI::FinishOwedSettingsSave()
{
    if (!m_RetryingSettingsSave)
        return;
    StopSettingsRetry();
    IAudioPluginDefaultSettings* settings = m_Connections.defaultSettings;
    Core::CCharString failure;
    // The person was told the save would be tried again: this is the
    // editor's last try, and its outcome is the one that stands.
    if (settings != nullptr && !settings->SaveOwed(CAudioPluginDefaultSettings::LockPatience, &failure))
        ShowSettingsSaveFailure(failure, "");
}

// Stops the timer and clears the flag together: with the flag left set, a later owed save would
// not start the timer again.
void CAudioPluginSkinGUI::StopSettingsRetry()
{
    Core::ICommand* retry = &m_SettingsRetry;
    m_Container.GetTimerProvider().StopTimer(retry, false);
    m_RetryingSettingsSave = false;
}

// Edits copies of the preset's lists, use-global choices and skin path, so a cancelled dialog
// leaves the preset as it was. If a connection it needs is missing, it returns without showing
// anything.
void CAudioPluginSkinGUI::OpenPresetSettings()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    IMIDIController* controller = m_Connections.midiController;
    IAudioPluginDefaultSettings* defaults = m_Connections.defaultSettings;
    Core::TIValue<bool>* inputDefault = m_Connections.midiInputDefault;
    Core::TIValue<bool>* outputDefault = m_Connections.midiOutputDefault;
    Core::TIValue<bool>* automationDefault = m_Connections.automationOutputDefault;
    if (controller == nullptr || defaults == nullptr || inputDefault == nullptr || outputDefault == nullptr ||
        automationDefault == nullptr || m_Connections.inputParams == nullptr ||
        m_Connections.outputParams == nullptr)
        return;

    Containers::IVector<IMIDICCSetting>& presetInputs = controller->GetMIDIInputSettings();
    Containers::IVector<IMIDICCSetting>& presetOutputs = controller->GetMIDIOutputSettings();
    Containers::IVector<IAutomationSetting>& presetAutomation = controller->GetAutomationOutputSettings();
    CMIDICCSettings inputs(presetInputs.GetCount());
    CMIDICCSettings outputs(presetOutputs.GetCount());
    CAutomationSettings automation(presetAutomation.GetCount());
    CopyMIDICCSettings(presetInputs, inputs);
    CopyMIDICCSettings(presetOutputs, outputs);
    CopyAutomationSettings(presetAutomation, automation);
    Core::TValue<bool> inputsUseGlobal(inputDefault->GetValue());
    Core::TValue<bool> outputsUseGlobal(outputDefault->GetValue());
    Core::TValue<bool> automationUsesGlobal(automationDefault->GetValue());
    Core::TValue<bool> useGlobalSkin(m_UseDefault);
    DataModel::CCaptureText skinFile(m_SkinFile);
    CConstMIDICCMessageTimerProxy lastMessage(controller->GetLastMIDIMessage(), &m_SkinWindow.GetTimerProvider());
    const CInputParamsView inputParams(*m_Connections.inputParams);

    // The null takes the place of the refresh rate, which is edited only in the global dialog.
    // That dialog in turn passes null for the four use-global choices.
    CPluginSettingsDialog dialog(&lastMessage, &skinFile, inputParams, &inputs, *m_Connections.outputParams,
                                 &outputs, &automation, nullptr, &useGlobalSkin, &inputsUseGlobal, &outputsUseGlobal,
                                 &automationUsesGlobal);
    if (!RunSettingsDialog(dialog, "Current Preset Settings", m_PresetDialogState))
        return;

    // Each list is decided by itself: a use-global choice fills the preset's list from the
    // defaults and drops the dialog's edits to it. With inputs global and outputs not,
    // presetInputs gets the defaults and presetOutputs the edited copy.
    if (inputsUseGlobal.GetValue())
        defaults->GetInputCCSettings(presetInputs);
    else
        CopyMIDICCSettings(inputs, presetInputs);
    if (outputsUseGlobal.GetValue())
        defaults->GetOutputCCSettings(presetOutputs);
    else
        CopyMIDICCSettings(outputs, presetOutputs);
    if (automationUsesGlobal.GetValue())
        defaults->GetOutputAutomationSettings(presetAutomation);
    else
        CopyAutomationSettings(automation, presetAutomation);
    // Copying into the preset's lists clears its flags; the dialog's choice
    // comes last.
    inputDefault->SetValue(inputsUseGlobal.GetValue());
    outputDefault->SetValue(outputsUseGlobal.GetValue());
    automationDefault->SetValue(automationUsesGlobal.GetValue());
    m_UseDefault = useGlobalSkin.GetValue();

    // m_UseDefault already holds the new choice here, so ticking or clearing it can change the
    // skin even when the path field was not touched.
    const Core::CCharString newSkin = m_UseDefault ? GetGlobalSkinFile() : Core::CCharString(skinFile.GetValue());
    if (!SamePath(newSkin, m_SkinFile) && IsSkinWindowOpen())
    {
        // Set before the load, which reads the skin to open from m_SkinFile.
        m_SkinFile = newSkin;
        LoadSkinWithFallbacks();
    }
    // Comes after the lists, the choices and the skin are written, so that one confirmed dialog
    // makes one undo step.
    RecordUndoStep();
    m_ChangeEvent.Notify();
}

// Takes the same course as OpenPresetSettings, with the defaults as both source and target. The
// controller is needed only for its last MIDI message, which the dialog is given.
void CAudioPluginSkinGUI::OpenGlobalSettings()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    IAudioPluginDefaultSettings* defaults = m_Connections.defaultSettings;
    IMIDIController* controller = m_Connections.midiController;
    if (defaults == nullptr || controller == nullptr || m_Connections.inputParams == nullptr ||
        m_Connections.outputParams == nullptr)
        return;

    // Sized by the plug-in's parameters and not by a preset's lists; the output controllers and
    // the automation both follow the output parameters.
    CMIDICCSettings inputs(m_Connections.inputParams->GetCount());
    CMIDICCSettings outputs(m_Connections.outputParams->GetCount());
    CAutomationSettings automation(m_Connections.outputParams->GetCount());
    defaults->GetInputCCSettings(inputs);
    defaults->GetOutputCCSettings(outputs);
    defaults->GetOutputAutomationSettings(automation);
    Core::TValue<double> refreshRate(defaults->GetOutputRefreshRate());
    DataModel::CCaptureText skinFile(GetGlobalSkinFile());
    CConstMIDICCMessageTimerProxy lastMessage(controller->GetLastMIDIMessage(), &m_SkinWindow.GetTimerProvider());
    const CInputParamsView inputParams(*m_Connections.inputParams);

    CPluginSettingsDialog dialog(&lastMessage, &skinFile, inputParams, &inputs, *m_Connections.outputParams,
                                 &outputs, &automation, &refreshRate, nullptr, nullptr, nullptr, nullptr);
    if (!RunSettingsDialog(dialog, "Global Settings", m_GlobalDialogState))
        return;

    // All five settings are handed over before the single save, so that it covers them together.
    defaults->SetInputCCSettings(inputs);
    defaults->SetOutputCCSettings(outputs);
    defaults->SetOutputAutomationSettings(automation);
    defaults->SetSkinFile(skinFile.GetValue());
    defaults->SetOutputRefreshRate(refreshRate.GetValue());
    SaveGlobalSettings();

    // Only a preset that follows the global skin changes its skin here; one with a skin of its own
    // keeps it. The undo step records this change of skin, so other global edits add none.
    if (m_UseDefault && !SamePath(skinFile.GetValue(), m_SkinFile) && IsSkinWindowOpen())
    {
        m_SkinFile = Core::CCharString(skinFile.GetValue());
        LoadSkinWithFallbacks();
        RecordUndoStep();
    }
}

} // namespace Orvex::Audio::Plugin
