/*
 * Checks the general page of the settings dialog in its preset and global forms. Each test opens a
 * dialog on working copies, acts on the native controls as a user would, and compares both the
 * copies and the text shown. The preset form offers a use-global box, the global form a refresh
 * rate. File choices come from a save panel whose answers are queued before each browse and whose
 * shown panels are recorded for checking afterwards.
 */
#include "Support/PluginSettings/SettingsDialogTesting.h"

#include "Platform/Panels/SavePanel.h"

#include "Support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>

namespace Orvex::Audio::Plugin {
namespace {

using GUI::Testing::CTestWindow;
using Platform::Controls::CButton;
using Platform::Controls::CTextField;
using Platform::Panels::CSavePanel;
using Testing::As;
using Testing::OpenDialog;
using Testing::SWorkingCopies;

// Goes from the widget to its native view and from there to the text field, so the tests read and
// type what the user sees. The box must be one whose native view is a text field.
CTextField& FieldOf(GUI::IWidget& box)
{
    return *As<CTextField>(static_cast<Platform::Views::CView*>(box.GetNativeHandle()));
}

TEST(GeneralSettingsPane, PresetFormGreysThePathWhileTheGlobalSkinIsUsed)
{
    CTestWindow editor;
    SWorkingCopies copies;
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakePresetDialog();
    OpenDialog(*dialog, editor);
    CGeneralSettingsPane& pane = dialog->GetGeneralPane();
    EXPECT_EQ((std::vector<std::string>{"Use global skin", "Skin file path:"}), Testing::LabelsOf(pane));
    EXPECT_EQ(nullptr, pane.GetRefreshRateBox());
    ASSERT_NE(nullptr, pane.GetUseGlobalCheckBox());
    EXPECT_EQ(Core::C2DSize(450, 20), pane.GetSkinPathBox().GetSize());
    EXPECT_STREQ("Browse...", pane.GetBrowseButton().GetText());
    EXPECT_STREQ("/skins/dark.xml", FieldOf(pane.GetSkinPathBox()).GetStringValue());
    // The check box row first, then the label, then the path with Browse
    // beside it.
    EXPECT_LT(pane.GetUseGlobalCheckBox()->GetViewPosition().y, pane.GetSkinPathBox().GetViewPosition().y);
    // Browse starts 10 pixels after the right edge of the path box, which is 450 wide.
    EXPECT_EQ(pane.GetSkinPathBox().GetViewPosition().x + 450 + 10, pane.GetBrowseButton().GetViewPosition().x);

    auto* useGlobal =
        As<CButton>(static_cast<Platform::Views::CView*>(pane.GetUseGlobalCheckBox()->GetNativeHandle()));
    EXPECT_TRUE(pane.GetSkinPathBox().IsEnabled());
    // The click goes to the native button, so it tests the whole way from control to flag to
    // greyed path. Clicking twice shows that it works in both directions, and the path itself must
    // survive both.
    useGlobal->PerformClick();
    EXPECT_TRUE(copies.useGlobalSkin.GetValue());
    EXPECT_FALSE(pane.GetSkinPathBox().IsEnabled());
    EXPECT_FALSE(pane.GetBrowseButton().IsEnabled());
    useGlobal->PerformClick();
    EXPECT_FALSE(copies.useGlobalSkin.GetValue());
    EXPECT_TRUE(pane.GetSkinPathBox().IsEnabled());
    EXPECT_TRUE(pane.GetBrowseButton().IsEnabled());
    EXPECT_STREQ("/skins/dark.xml", copies.skinFile.GetValue());

    Testing::TypeInto(*dialog, FieldOf(pane.GetSkinPathBox()), "/my.xml");
    EXPECT_STREQ("/my.xml", copies.skinFile.GetValue()) << "typing edits the working copy";
    dialog->Close();
}

TEST(GeneralSettingsPane, GlobalFormEditsTheRefreshRateWithoutDecimals)
{
    CTestWindow editor;
    SWorkingCopies copies;
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakeGlobalDialog();
    OpenDialog(*dialog, editor);
    CGeneralSettingsPane& pane = dialog->GetGeneralPane();
    EXPECT_EQ((std::vector<std::string>{"Skin file path:", "Output data refresh rate:", "Hz"}),
              Testing::LabelsOf(pane));
    EXPECT_EQ(nullptr, pane.GetUseGlobalCheckBox());
    DataModel::GUIWidgets::CGUISysParamTextEditBox* rate = pane.GetRefreshRateBox();
    ASSERT_NE(nullptr, rate);
    EXPECT_EQ(35, rate->GetSize().width);
    EXPECT_STREQ("50", FieldOf(*rate).GetStringValue());
    const DataModel::Objects::IConstParamInfo& info = rate->GetTextControl().GetObject().GetConstInfo();
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(1.0f, info.GetMin());
    EXPECT_EQ(500.0f, info.GetMax());
    // The default of 20 belongs to the parameter's description; the 50 shown above is the working
    // copy's current value.
    EXPECT_EQ(20.0f, info.GetDefault());
    EXPECT_TRUE(pane.GetSkinPathBox().IsEnabled());

    // The box shows no decimals but does not round what it stores: "33.6" is kept as the nearest
    // float, 33.599998474121094, and shown as "34". "900" is above the maximum of 500, so both the
    // stored and the shown value become 500.
    const struct
    {
        const char* typed;
        double rate;
        const char* shown;
    } cases[] = {{"120", 120.0, "120"}, {"33.6", 33.599998474121094, "34"}, {"900", 500.0, "500"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.typed);
        Testing::TypeInto(*dialog, FieldOf(*rate), test.typed);
        EXPECT_DOUBLE_EQ(test.rate, copies.refreshRate.GetValue());
        EXPECT_STREQ(test.shown, FieldOf(*rate).GetStringValue());
    }
    dialog->Close();
}

TEST(GeneralSettingsPane, BrowseOffersSkinFilesFromTheFileShown)
{
    Tests::CTemporaryFolder folder;
    const std::string existing = folder.Join("light.xml");
    std::ofstream(existing) << "<SKIN/>";
    CTestWindow editor;
    SWorkingCopies copies;
    std::unique_ptr<CPluginSettingsDialog> dialog = copies.MakeGlobalDialog();
    OpenDialog(*dialog, editor);
    CGeneralSettingsPane& pane = dialog->GetGeneralPane();
    // Empties the record of shown panels, so that the four counted at the end come from this test
    // alone.
    CSavePanel::TakeShownPanels();

    // The answer is queued before the click because the panel is answered while the browse runs.
    // Each browse below uses up one queued answer.
    CSavePanel::QueueCancel();
    As<CButton>(static_cast<Platform::Views::CView*>(pane.GetBrowseButton().GetNativeHandle()))->PerformClick();
    EXPECT_STREQ("/skins/dark.xml", copies.skinFile.GetValue()) << "cancelled: nothing changes";

    // OnBrowse is called directly here, since the first step has already covered the way from the
    // button.
    CSavePanel::QueueFilename(existing);
    pane.OnBrowse();
    EXPECT_EQ(existing, copies.skinFile.GetValue());
    EXPECT_EQ(existing, FieldOf(pane.GetSkinPathBox()).GetStringValue());

    // Cancelled as well: this browse only records where the panel starts now that the path names
    // an existing file.
    CSavePanel::QueueCancel();
    pane.OnBrowse();
    // The path stays in the box while its file disappears, so the last browse has to look at the
    // disk again.
    std::filesystem::remove(existing);
    CSavePanel::QueueCancel();
    pane.OnBrowse();

    const std::vector<Platform::Panels::SShownPanel> shown = CSavePanel::TakeShownPanels();
    ASSERT_EQ(4u, shown.size());
    for (const Platform::Panels::SShownPanel& panel : shown)
    {
        EXPECT_TRUE(panel.open);
        EXPECT_EQ(std::vector<std::string>{"xml"}, panel.fileTypes);
    }
    // The panels are in the order of the browses: 0 with the missing dark.xml, 1 where light.xml
    // was chosen, 2 with light.xml present, 3 after it was deleted.
    EXPECT_EQ("", shown[0].file) << "a path that does not exist is no starting point";
    EXPECT_EQ(folder.GetPath() + "/", shown[2].directory);
    EXPECT_EQ("light.xml", shown[2].file);
    EXPECT_EQ("", shown[3].file) << "the file was deleted";
    dialog->Close();
}

} // namespace
} // namespace Orvex::Audio::Plugin
