/*
 * Checks the automation page of the settings dialog against working copies of the settings. Each
 * test builds a dialog, opens it in a test window, reads the page's labels and native check boxes,
 * and compares the copies after clicks. The boxes are addressed by position, so the checks depend
 * on the order in which the page creates its controls.
 */
#include "Support/PluginSettings/SettingsDialogTesting.h"

namespace Orvex::Audio::Plugin {
namespace {

using GUI::Testing::CTestWindow;
using Platform::Controls::CButton;
using Testing::As;
using Testing::OpenDialog;
using Testing::SWorkingCopies;

// Treats each control of the page as a button, which fits a page whose controls are all check
// boxes. The order of the controls is kept, and the tests index into it.
std::vector<CButton*> CheckBoxesOf(CSettingsPane& pane)
{
    std::vector<CButton*> boxes;
    for (Platform::Views::CView* view : Testing::ControlsOf(pane))
        boxes.push_back(As<CButton>(view));
    return boxes;
}

TEST(AutomationSettingsPane, TheAllBoxSwitchesEveryRowAndTheFlagGreysThemOut)
{
    CTestWindow editor;
    SWorkingCopies copies(3, 2);
    // The rows start out different, one on and one off, so a page that wrote its "All" state into
    // them on opening would be noticed.
    copies.automation.Get(1).SetEnabled(false);
    copies.automationUsesGlobal.SetValue(true);
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    CAutomationSettingsPane& pane = dialog->GetAutomationPane();
    EXPECT_EQ((std::vector<std::string>{"Use global setting", "Parameter Name", "Enable", "Automation",
                                        "All Parameters ", "Peak", "Clip"}),
              Testing::LabelsOf(pane));
    // The use-global box, the "All" box, a box per row.
    const std::vector<CButton*> boxes = CheckBoxesOf(pane);
    ASSERT_EQ(4u, boxes.size());
    EXPECT_EQ(0, boxes[1]->GetState()) << "the \"All\" box starts unchecked";
    EXPECT_EQ(1, boxes[2]->GetState()) << "rows show their settings";
    EXPECT_EQ(0, boxes[3]->GetState());
    EXPECT_TRUE(copies.automation.Get(0).IsEnabled()) << "opening the page changes no row";
    EXPECT_FALSE(copies.automation.Get(1).IsEnabled());
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_FALSE(boxes[i]->IsEnabled()) << "box " << i;
    // The use-global box has to stay enabled, or the user could not turn the flag off again.
    EXPECT_TRUE(boxes[0]->IsEnabled());

    boxes[0]->PerformClick();
    EXPECT_FALSE(copies.automationUsesGlobal.GetValue());
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_TRUE(boxes[i]->IsEnabled()) << "box " << i;
    // The "All" box starts unchecked, so the first click turns both rows on and the second turns
    // both off, whatever each row held before.
    boxes[1]->PerformClick();
    EXPECT_TRUE(copies.automation.Get(0).IsEnabled());
    EXPECT_TRUE(copies.automation.Get(1).IsEnabled());
    boxes[1]->PerformClick();
    EXPECT_FALSE(copies.automation.Get(0).IsEnabled());
    EXPECT_FALSE(copies.automation.Get(1).IsEnabled());
    EXPECT_EQ(0, boxes[2]->GetState());
    EXPECT_EQ(0, boxes[3]->GetState());
    dialog->Close();
}

TEST(AutomationSettingsPane, ShowsOnlyTheRowsBothCountsHave)
{
    CTestWindow editor;
    SWorkingCopies copies(1, 2);
    // There are two output parameters but only one setting, so the page shows min(1, 2) = 1 row:
    // "Peak" appears and "Clip" does not.
    CAutomationSettings one(1);
    CPluginSettingsDialog dialog(&copies.lastMessage, &copies.skinFile, copies.inputs, &copies.inputSettings,
                                 copies.outputs, &copies.outputSettings, &one, &copies.refreshRate, nullptr, nullptr,
                                 nullptr, nullptr);
    OpenDialog(dialog, editor);
    EXPECT_EQ((std::vector<std::string>{"Parameter Name", "Enable", "Automation", "All Parameters ", "Peak"}),
              Testing::LabelsOf(dialog.GetAutomationPane()));
    // The "All" box and one row's box; this form has no use-global box.
    EXPECT_EQ(2u, CheckBoxesOf(dialog.GetAutomationPane()).size());
    dialog.Close();
}

} // namespace
} // namespace Orvex::Audio::Plugin
