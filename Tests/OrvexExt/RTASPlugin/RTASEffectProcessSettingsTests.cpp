// The editor's settings dialog on an instance that the stand-in host runs: a
// controller learned in the dialog steers its parameter in the audio path.
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/PluginSettings/SettingsDialogDriver.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Orvex::Audio::Plugin::CAudioPluginSkinGUI;
using Orvex::Audio::Plugin::Testing::COpenDialog;
using OrvexExt::Tests::CHostedProcess;
using OrvexExt::Tests::ControlChange;
using OrvexExt::Tests::CProbeFilter;
using OrvexExt::Tests::Gain;

TEST(RTASEffectProcessSettings, AControllerLearnedInTheDialogSteersItsParameter)
{
    Orvex::Tests::CTemporaryFolder data;
    const std::string skin = data.GetPath() + "/plain.xml";
    // A skin with nothing but a name gives the editor a file to load without drawing on installed
    // ones.
    Orvex::Tests::WriteFileBytes(skin, "<SKIN name=\"plain\"/>");
    auto* editor = new CAudioPluginSkinGUI(data.GetPath().c_str());
    editor->GetSkinWindow().SetShowParsingReport(false);
    Orvex::GUI::Testing::CTestWindow window;
    // Declared after the folder and the window, so it is destroyed before either of them.
    CHostedProcess hosted(new CProbeFilter(), {}, editor);
    hosted.Process().GetCore().GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    ASSERT_TRUE(editor->Open(window.Content().GetNativeHandle()));

    // The controller has to arrive before the dialog opens: Learn takes up the one last received,
    // here number 21 on channel 5.
    const SDKMIDIEvent turned[] = {ControlChange(5, 21, 64)};
    hosted.Render(100, turned, 1);
    // The step is queued before the dialog is opened because a modal dialog holds up the caller
    // until it closes. The queued step ends with Ok, which lets OpenPresetSettings return.
    Orvex::Audio::Plugin::Testing::QueueDialogStep(window.Window(), [](COpenDialog& dialog) {
        dialog.Tabs().ClickTab(1);
        Orvex::Audio::Plugin::CMIDICCSettingsPane& inputs = dialog.MIDIInput();
        Orvex::Audio::Plugin::Testing::ButtonOf(*inputs.GetUseGlobalCheckBox()).PerformClick();
        dialog.Learn(inputs, Gain).PerformClick();
        dialog.Enable(inputs, Gain).PerformClick();
        dialog.Ok();
    });
    editor->OpenPresetSettings();
    ASSERT_EQ(1u, Platform::Windows::CApplication::TakeModalWindows().size());

    // The range is the one the process's global defaults gave the row: they
    // are sized and ranged by the first instance of the process.
    const Orvex::Audio::Plugin::IMIDICCSetting& learned =
        hosted.Process().GetCore().GetMIDIController().GetMIDIInputSettings().Get(Gain);
    // With equal ends, the checks below could not tell the top of the range from the bottom.
    ASSERT_NE(learned.GetMin(), learned.GetMax());
    // 127 is the highest value of a controller, so it maps to the top of the learned range, and 0
    // further down to its bottom.
    const SDKMIDIEvent top[] = {ControlChange(5, 21, 127)};
    hosted.Render(100, top, 1);
    EXPECT_FLOAT_EQ(learned.GetMax(), hosted.Process().GetInputAdapters().Get(Gain).GetValue());
    // The value 0 would pull the parameter to its minimum if the channel were ignored.
    const SDKMIDIEvent otherChannel[] = {ControlChange(6, 21, 0)};
    hosted.Render(100, otherChannel, 1);
    EXPECT_FLOAT_EQ(learned.GetMax(), hosted.Process().GetInputAdapters().Get(Gain).GetValue())
        << "learned on channel 5 only";
    const SDKMIDIEvent bottom[] = {ControlChange(5, 21, 0)};
    hosted.Render(100, bottom, 1);
    EXPECT_FLOAT_EQ(learned.GetMin(), hosted.Process().GetInputAdapters().Get(Gain).GetValue());
    editor->Close();
    // Handles what closing left in the message queue while the window and the hosted instance
    // still exist.
    Orvex::GUI::Testing::CTestWindow::RunUntilIdle();
}

} // namespace
