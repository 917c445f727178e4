/*
 * Builds the settings dialog over data a test owns and gives access to what its pages show.
 * `SWorkingCopies` holds the parameters, settings and flags and makes either form of the dialog
 * from their addresses, so it has to outlive the dialog and stay in place. `OpenDialog` then
 * creates the native window, which the typing helpers need. Native controls are found through a
 * page's background view, labels and text controls through the light widgets of the same
 * background.
 */
#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Audio/Plugin/Settings/PluginSettingsDialog.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"
#include "Orvex/SkinWidgets/GUIParamTextControl.h"
#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/PopUpButton.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"

#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Audio::Plugin::Testing {

// Named parameters as the pages list them.
class CTestParams : public ISettingsParams
{
public:
    struct SParam
    {
        const char* name;
        float min;
        float max;
        const char* unit;
    };

    explicit CTestParams(const std::vector<SParam>& params)
    {
        for (const SParam& param : params)
        {
            // Each parameter has its own allocation, so references from `Get` stay valid while the
            // vector grows.
            auto& made = m_Params.emplace_back(std::make_unique<DataModel::Objects::CCaptureParam>());
            made->GetInfo().SetName(param.name);
            made->GetInfo().SetType(DataModel::Objects::IConstParamInfo::Continuous);
            made->GetInfo().SetMin(param.min);
            made->GetInfo().SetMax(param.max);
            made->GetInfo().SetUnit(param.unit);
        }
    }

    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    // The index is not checked; it must be from 0 to `GetCount()` - 1.
    const DataModel::ConstParamObject& Get(int index) const override { return *m_Params[index]; }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};

// The working copies an opener passes, for either form, with the last
// control change received behind a proxy that the test ticks.
struct SWorkingCopies
{
    // The counts size the settings lists and are not compared with the parameter lists. The
    // defaults match, 3 inputs and 2 outputs; a test passing its own `inputParams` should pass
    // their number as `inputCount` too. `automation` follows the output count.
    explicit SWorkingCopies(int inputCount = 3, int outputCount = 2,
                            const std::vector<CTestParams::SParam>& inputParams = {{"Bypass", 0.0f, 1.0f, ""},
                                                                                   {"Gain", -24.0f, 24.0f, "dB"},
                                                                                   {"Freq", 20.0f, 20000.0f, "Hz"}})
        : inputs(inputParams), inputSettings(inputCount), outputSettings(outputCount), automation(outputCount)
    {
    }

    CTestParams inputs;
    CTestParams outputs{{{"Peak", 0.0f, 1.0f, ""}, {"Clip", -60.0f, 0.0f, "dB"}}};
    CMIDICCSettings inputSettings;
    CMIDICCSettings outputSettings;
    CAutomationSettings automation;
    // Declared before `lastMessage`, which is built over it: members are constructed in the order
    // of declaration.
    CMIDICCMessage message;
    CConstMIDICCMessageTimerProxy lastMessage{message, nullptr};
    DataModel::CCaptureText skinFile{"/skins/dark.xml"};
    Core::TValue<double> refreshRate{50.0};
    Core::TValue<bool> useGlobalSkin{false};
    Core::TValue<bool> inputsUseGlobal{false};
    Core::TValue<bool> outputsUseGlobal{false};
    Core::TValue<bool> automationUsesGlobal{false};

    std::unique_ptr<CPluginSettingsDialog> MakePresetDialog()
    {
        // The preset form gets null for the refresh rate and all four use-global flags; the global
        // form below is the reverse, with a refresh rate and four nulls. The arguments go by
        // position, so keep both calls in step with the constructor.
        return std::make_unique<CPluginSettingsDialog>(&lastMessage, &skinFile, inputs, &inputSettings, outputs,
                                                       &outputSettings, &automation, nullptr, &useGlobalSkin,
                                                       &inputsUseGlobal, &outputsUseGlobal, &automationUsesGlobal);
    }
    std::unique_ptr<CPluginSettingsDialog> MakeGlobalDialog()
    {
        return std::make_unique<CPluginSettingsDialog>(&lastMessage, &skinFile, inputs, &inputSettings, outputs,
                                                       &outputSettings, &automation, &refreshRate, nullptr, nullptr,
                                                       nullptr, nullptr);
    }
    // A control change as the plug-in receives it, shown after the proxy's tick.
    void Receive(int channel, int number)
    {
        // All three fields are written before the tick, so the proxy meets a complete message. The
        // value is 64 each time; tests vary only channel and number.
        message.SetChannel(channel);
        message.SetNumber(number);
        message.SetValue(64);
        lastMessage.OnTimer();
    }
};

// The dialog opened as its opener does, over a window of the editor.
inline void OpenDialog(CPluginSettingsDialog& dialog, GUI::Testing::CTestWindow& editor)
{
    // The dialog is hidden while it is created and shown once that has succeeded. A failed
    // `ASSERT_TRUE` leaves only this function, with the dialog still hidden, so the calling test
    // goes on unless it checks for a fatal failure.
    dialog.SetVisible(false);
    ASSERT_TRUE(dialog.Create(editor.Content()));
    dialog.SetVisible(true);
}

// Call it only after the dialog has been created: the handle is dereferenced without a null check.
inline Platform::Windows::CWindow& NativeWindowOf(CPluginSettingsDialog& dialog)
{
    return *static_cast<Platform::Windows::CWindow*>(dialog.GetNativeHandle());
}

// The native controls of a page in the order the page made them.
inline std::vector<Platform::Views::CView*> ControlsOf(CSettingsPane& pane)
{
    // A page without a native background gives an empty list. Otherwise the result is a copy of
    // the direct subviews, so controls added later are missing from it. `COpenDialog::RowControl`
    // looks controls up by position: in the preset form, row 1, column 2 is entry 1 + 3 + 5 * 1 +
    // 2 = 11, so a new control ahead of the rows shifts every lookup.
    auto* background = static_cast<Platform::Views::CView*>(pane.GetBackground().GetNativeHandle());
    return background != nullptr ? background->GetSubviews() : std::vector<Platform::Views::CView*>();
}

// Null when the view is of another class, so check the result where the kind of control is not
// certain.
template <class T>
T* As(Platform::Views::CView* view)
{
    return Platform::Controls::AsInstance<T>(view);
}

// The light widgets of a page's background, labels and text controls.
inline std::vector<GUI::ILightWidget*> LightWidgetsOf(CSettingsPane& pane)
{
    std::vector<GUI::ILightWidget*> children;
    // The walk is owned here and freed on return; the widgets collected from it still belong to
    // the page.
    const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> walk(
        pane.GetBackground().GetLightWidget().GetChildren());
    for (walk->First(); !walk->IsEnd(); walk->Next())
        children.push_back(&walk->Get());
    return children;
}

inline std::vector<std::string> LabelsOf(CSettingsPane& pane)
{
    // The texts are copied, so the list keeps what the labels said at the time of the call.
    std::vector<std::string> texts;
    for (GUI::ILightWidget* widget : LightWidgetsOf(pane))
        if (auto* label = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(widget))
            texts.emplace_back(label->GetText().GetValue());
    return texts;
}

inline std::vector<DataModel::GUIWidgets::CGUIParamTextControl*> TextControlsOf(CSettingsPane& pane)
{
    // An index into this list counts text controls alone, in the page's order, not their place
    // among all light widgets.
    std::vector<DataModel::GUIWidgets::CGUIParamTextControl*> controls;
    for (GUI::ILightWidget* widget : LightWidgetsOf(pane))
        if (auto* control = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl*>(widget))
            controls.push_back(control);
    return controls;
}

// Types over the whole text of a field of `window` and ends the editing
// with Tab, which hands the text over as Return does and leaves the dialog
// open (Return also presses its default button, "Ok").
inline void TypeInto(Platform::Windows::CWindow& window, Platform::Controls::CTextField& field,
                     const std::string& text)
{
    // The field takes the focus first, since keys go to the window's first responder. With the
    // whole text selected, the first key replaces it: typing "74" over "10" leaves "74". An empty
    // `text` sends only the Tab, so nothing is typed over the old content.
    window.MakeFirstResponder(&field);
    field.SetSelectedRange(0, std::string(field.GetStringValue()).size());
    Platform::Windows::CInputSource input(window);
    for (char c : text)
    {
        // Each `char` becomes one key press and release, so `text` should be plain ASCII; a
        // multi-byte UTF-8 character would be split over several keys.
        const std::string key(1, c);
        input.KeyDown(key.c_str(), key.c_str());
        input.KeyUp(key.c_str(), key.c_str());
    }
    input.KeyDown("\t", "\t");
    input.KeyUp("\t", "\t");
}

// For a dialog the test opened itself; it must have its native window by now.
inline void TypeInto(CPluginSettingsDialog& dialog, Platform::Controls::CTextField& field, const std::string& text)
{
    TypeInto(NativeWindowOf(dialog), field, text);
}

} // namespace Orvex::Audio::Plugin::Testing
