/*
 * Drives the panel's dialog without a display, by feeding clicks and keys to the window that runs
 * modally. Run queues a step and then starts the dialog; the step runs inside that modal run,
 * builds a CPanelUser on the panel's window and acts until the panel closes. Answers to alerts are
 * queued beforehand, because an alert comes up in the middle of a step. Afterwards the tests
 * compare the chosen path with the recorded alerts and window titles.
 */
#include "Platform/Panels/FilePanelDialog.h"

#include "Platform/Alerts/Alert.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Panels/FileList.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"
#include "Support/Views/ViewSearch.h"

#include <gtest/gtest.h>

#include <functional>

namespace Platform::Panels {
namespace {

using namespace Objects;
using Windows::CApplication;
using Windows::CInputSource;

using Testing::FindView;

// What a person does in the panel that runs: clicks on rows of the list,
// keys, and what the name field holds.
class CPanelUser
{
public:
    // Needs a running modal window, since the pointer is dereferenced at once; build it inside a
    // queued step only.
    CPanelUser() : m_Window(*CApplication::GetModalWindow()), m_Input(m_Window) {}

    void Click(int row, int clicks = 1)
    {
        CFileList* list = FindView<CFileList>(m_Window.GetContentView());
        ASSERT_NE(nullptr, list);
        // Rows count down from the list's top while y grows upwards, so the distance is taken from
        // the height. The half aims at the middle of a row: row 1 lies 1.5 row heights below the
        // top.
        const float fromTop = (static_cast<float>(row) + 0.5f) * CFileList::RowHeight;
        const SPoint place =
            list->ConvertPointToView(SPoint{40.0f, list->GetFrame().size.height - fromTop}, nullptr);
        // Each click is a full press and release at the same point, which is what makes two of
        // them a double click.
        for (int click = 0; click < clicks; ++click)
        {
            m_Input.MouseDown(CInputSource::LeftButton, place);
            m_Input.MouseUp(CInputSource::LeftButton, place);
        }
    }
    void Type(const char* characters) { m_Input.KeyDown(characters, characters); }
    std::string GetName()
    {
        Controls::CTextField* field = FindView<Controls::CTextField>(m_Window.GetContentView());
        return field != nullptr ? field->GetStringValue() : "no field";
    }
    std::vector<std::string> GetEntries() { return FindView<CFileList>(m_Window.GetContentView())->GetEntries(); }

private:
    // Declared before m_Input, which is constructed from it; members are initialised in this
    // order.
    Windows::CWindow& m_Window;
    CInputSource m_Input;
};

class CFilePanelDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* file : {"b.preset", "Sub/inner.preset", "notes.txt"})
            Orvex::Tests::WriteFileBytes(m_Folder.Join(file), "x");
        // These records outlast a single test, so they are emptied here and the lists compared
        // later hold only what this test showed.
        CApplication::TakeModalWindows();
        Alerts::CAlert::TakeShownAlerts();
    }

    /// The headlines of the alerts shown since the last call.
    static std::vector<std::string> TakeHeadlines()
    {
        std::vector<std::string> headlines;
        for (const Alerts::SShownAlert& shown : Alerts::CAlert::TakeShownAlerts())
            headlines.push_back(shown.messageText);
        return headlines;
    }

    std::optional<std::string> Run(bool open, const char* title, std::function<void(CPanelUser&)> step)
    {
        // The step is copied into the queued function, and the user is made in there because the
        // panel's window exists only once Run below has begun. A step has to end the panel itself,
        // by a choice or by Escape.
        CApplication::QueueModalStep([step] {
            CPanelUser user;
            step(user);
        });
        return CFilePanelDialog(SShownPanel{open, title, m_Folder.GetPath(), "Untitled", {"preset"}}).Run();
    }

    Orvex::Tests::CTemporaryFolder m_Folder{"orvex-file-panel"};
};

// A file picked in a save panel is there already: the panel asks, and only
// "Replace" chooses it; "Cancel" leaves the panel open with the name.
TEST_F(CFilePanelDialogFixture, AClickedFileIsNamedAndReturnAsksBeforeChoosingIt)
{
    // Answers are used in the order they are queued: the first button is Cancel and goes to the
    // first Return, the second is Replace and goes to the second Return.
    Alerts::CAlert::QueueResponse(Alerts::AlertFirstButtonReturn);
    Alerts::CAlert::QueueResponse(Alerts::AlertSecondButtonReturn);
    const auto chosen = Run(false, "", [](CPanelUser& user) {
        EXPECT_EQ((std::vector<std::string>{"..", "Sub/", "b.preset"}), user.GetEntries());
        EXPECT_EQ("Untitled", user.GetName()) << "the proposed name";
        user.Click(1);
        EXPECT_EQ("Untitled", user.GetName()) << "a folder names nothing";
        user.Click(2);
        EXPECT_EQ("b.preset", user.GetName());
        user.Type("\r");
        EXPECT_EQ("b.preset", user.GetName()) << "Cancel went back to the panel";
        user.Type("\r");
    });
    // A cancelled run gives an empty optional; the substitute text keeps the comparison readable.
    EXPECT_EQ(m_Folder.Join("b.preset"), chosen.value_or("cancelled"));
    EXPECT_EQ((std::vector<std::string>{"\"b.preset\" already exists. Do you want to replace it?",
                                        "\"b.preset\" already exists. Do you want to replace it?"}),
              TakeHeadlines());
    // The title passed was empty, so the panel used "Save" as its own.
    EXPECT_EQ(std::vector<std::string>{"Save"}, CApplication::TakeModalWindows());
}

TEST_F(CFilePanelDialogFixture, DoubleClicksGoIntoFoldersAndChooseFiles)
{
    const auto chosen = Run(true, "Load Preset", [](CPanelUser& user) {
        // Row 1 is "Sub/" here, under "..". Once the folder is entered the same row holds
        // "inner.preset", so the second double click chooses a file.
        user.Click(1, 2);
        EXPECT_EQ((std::vector<std::string>{"..", "inner.preset"}), user.GetEntries());
        user.Click(1, 2);
    });
    EXPECT_EQ(m_Folder.Join("Sub/inner.preset"), chosen.value_or("cancelled"));
    EXPECT_EQ(std::vector<std::string>{"Load Preset"}, CApplication::TakeModalWindows());
}

// The proposed name is selected: what is typed replaces it. A name of
// nothing is told, and the panel stays open.
TEST_F(CFilePanelDialogFixture, TypedNamesReplaceTheProposalAndANameOfNothingIsToldAndKeepsThePanelOpen)
{
    // The typed "2" gets the allowed type added, giving "2.preset".
    EXPECT_EQ(m_Folder.Join("2.preset"), Run(false, "", [](CPanelUser& user) {
                                             user.Type("2");
                                             user.Type("\r");
                                         }).value_or("cancelled"));
    EXPECT_TRUE(TakeHeadlines().empty()) << "a new file asks nothing";
    EXPECT_FALSE(Run(true, "", [](CPanelUser& user) {
                     user.Type("\r"); // no file "Untitled" to open
                     EXPECT_EQ("Untitled", user.GetName());
                     // Escape ends the run without a path. The alert before it had left the panel
                     // open, so the step still has to close it.
                     user.Type("\x1b");
                 }).has_value());
    // Opening adds no type, so the message names plain "Untitled".
    EXPECT_EQ((std::vector<std::string>{"There is no file \"" + m_Folder.Join("Untitled") + "\"."}),
              TakeHeadlines());
    EXPECT_EQ((std::vector<std::string>{"Save", "Open"}), CApplication::TakeModalWindows());
}

} // namespace
} // namespace Platform::Panels
