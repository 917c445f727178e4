/*
 * Runs the save panel on a real X display and operates it with synthetic pointer and key input.
 * RunAnswering starts the modal run and hands its window to a callback, which has to end the panel
 * by a choice or a cancel. The result is then read from the panel: the response, the filename and
 * the record of shown panels. One panel object serves a whole test, also when it runs twice.
 */
#include "Platform/Alerts/Alert.h"
#include "Platform/Panels/FileList.h"
#include "Platform/Panels/SavePanel.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"
#include "Support/Screen/ModalAnswer.h"
#include "Support/Screen/ScreenUser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"
#include "Support/Views/ViewSearch.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Panels {
namespace {

using namespace Objects;
using Testing::CScreenUser;
using Windows::CApplication;
using Windows::CWindow;

class CSavePanelOnScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping leaves SetUp at this point, so m_Panel is still null then; the test body does
        // not run.
        if (!m_User.IsReady())
            GTEST_SKIP() << "no X display with XTest opens here";
        Orvex::Tests::WriteFileBytes(m_Folder.Join("b.preset"), "x");
        m_Panel = CSavePanel::Create();
        m_Panel->SetTitle("Save Preset");
        m_Panel->SetAllowedFileTypes({"preset"});
        // Empties the record, so the counts checked in the tests start at zero.
        CSavePanel::TakeShownPanels();
    }
    void TearDown() override { Release(m_Panel); }

    // Runs the panel proposing "Untitled"; once it shows, the pointer goes
    // into it and `answer` acts.
    int RunAnswering(const std::function<void(CWindow&)>& answer)
    {
        return Testing::RunAnswering(
            [this] { return m_Panel->RunModalForDirectory(m_Folder.GetPath().c_str(), "Untitled"); },
            [this, answer](CWindow& window) {
                // With no window manager to set the focus, keys go to the window under the
                // pointer, so this has to come before anything is typed.
                m_User.MoveTo(window, SPoint{10.0f, 10.0f});
                answer(window);
            });
    }

    CScreenUser m_User;
    Orvex::Tests::CTemporaryFolder m_Folder{"orvex-save-panel"};
    CSavePanel* m_Panel = nullptr;
};

TEST_F(CSavePanelOnScreenFixture, TypedKeysAndAClickOnSaveChooseTheNamedPath)
{
    EXPECT_EQ(OKResponse, RunAnswering([this](CWindow& window) {
                  // The three keys spell "mix", and the allowed type is added to it. No such file
                  // is in the folder, so no alert comes up and no answer is queued.
                  for (unsigned long key : {XK_m, XK_i, XK_x})
                      m_User.Type(key);
                  Controls::CButton* save = Testing::FindButton(window.GetContentView(), "Save");
                  // A fatal assertion returns from this lambda only, not from the test around it.
                  ASSERT_NE(nullptr, save);
                  m_User.Click(window, *save);
              }));
    EXPECT_EQ(m_Folder.Join("mix.preset"), m_Panel->GetFilename()) << "the typed name replaces the proposed one";
    const std::vector<SShownPanel> shown = CSavePanel::TakeShownPanels();
    ASSERT_EQ(1u, shown.size()) << "still recorded";
    EXPECT_EQ("Save Preset", shown[0].title);
}

TEST_F(CSavePanelOnScreenFixture, ADoubleClickOnAFileChoosesItAndEscapeCancels)
{
    // The file is there already: the panel asks, and "Replace" chooses it.
    Alerts::CAlert::QueueResponse(Alerts::AlertSecondButtonReturn);
    EXPECT_EQ(OKResponse, RunAnswering([this](CWindow& window) {
                  CFileList* list = Testing::FindView<CFileList>(window.GetContentView());
                  ASSERT_NE(nullptr, list);
                  // Row 1 ("b.preset", under ".."), from the list's top.
                  const float y = list->GetFrame().size.height - 1.5f * CFileList::RowHeight;
                  // Converting to a null view gives window coordinates, which ClickAt takes
                  // together with the window.
                  m_User.ClickAt(window, list->ConvertPointToView(SPoint{30.0f, y}, nullptr), 2);
              }));
    EXPECT_EQ(m_Folder.Join("b.preset"), m_Panel->GetFilename());

    EXPECT_EQ(CancelResponse, RunAnswering([this](CWindow&) { m_User.Type(XK_Escape); }));
    // The same panel chose "b.preset" just before; a cancelled run must not leave that path
    // behind.
    EXPECT_EQ("", m_Panel->GetFilename());
    // One record for each run, the cancelled one included.
    EXPECT_EQ(2u, CSavePanel::TakeShownPanels().size());
}

} // namespace
} // namespace Platform::Panels
