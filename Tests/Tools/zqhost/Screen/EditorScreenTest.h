#pragma once

// `zqhost editor` shown on the test's virtual display, as a person opens and
// closes it.

#include "Support/Tools/ZQHostRun.h"

#include "ScreenDisplay.h"

#include <memory>
#include <string>
#include <vector>

namespace ZQHostTests {

constexpr const char* PluginWindowTitle = "Zuroravo Quillon";
/// The sanitized build takes its time to load the module and draw the skin.
/// Units: seconds.
constexpr double ShowingSeconds = 60.0;
constexpr double EndingSeconds = 30.0;
/// The factory skin's "Menu" button, in pixels of the editor.
constexpr int MenuButtonX = 823;
constexpr int MenuButtonY = 20;
/// The factory skin's "Load" button, in pixels of the editor, and the title
/// of the panel it opens.
constexpr int LoadButtonX = 700;
constexpr int LoadButtonY = 20;
constexpr const char* LoadPanelTitle = "Load Preset";
/// The factory skin's "Save" button, in pixels of the editor, and the title
/// of the panel it opens.
constexpr int SaveButtonX = 768;
constexpr int SaveButtonY = 20;
constexpr const char* SavePanelTitle = "Save Preset As";

/// `zqhost editor` on the display, in a folder of its own.
class CEditorScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (m_Screen.Get() == nullptr)
            GTEST_SKIP() << "no X display opens here";
        // Away from where the editor may open, wherever the last test left
        // it: the ring and the tip of a control under the pointer would
        // change the first picture.
        Display* display = m_Screen.Get();
        m_Screen.MoveTo(DisplayWidth(display, DefaultScreen(display)) - 1,
                        DisplayHeight(display, DefaultScreen(display)) - 1);
    }

    /// Starts the editor on "Flat", saving its state to "flat.chunk" at the
    /// end, and waits until its plug-in window shows the same picture as the
    /// editor's own snapshot of that state.
    void OpenOnScreen()
    {
        const SPixels expected = SnapshotFlat();
        ASSERT_GT(expected.width, 0);
        OpenOnScreen(expected);
    }

    /// The editor's own picture of "Flat"; empty, with a failure, when it
    /// takes none.
    SPixels SnapshotFlat()
    {
        const SRun snapshot = RunZQHost(m_Folder, {"editor", "--factory", "Flat", "--snapshot", "flat.png"});
        EXPECT_EQ(snapshot.status, 0) << snapshot.err;
        return ReadPNG((m_Folder / "flat.png").string());
    }

    /// OpenOnScreen, with the editor's picture of "Flat" taken before.
    void OpenOnScreen(const SPixels& expected)
    {
        m_Editor = std::make_unique<CZQHostProcess>(
            m_Folder, std::vector<std::string>{"editor", "--factory", "Flat", "--chunk-out", "flat.chunk"});
        ASSERT_TRUE(WaitUntil(ShowingSeconds,
                              [this] { return (m_Window = m_Screen.FindShownWindow(PluginWindowTitle)) != 0; }))
            << "no window titled " << PluginWindowTitle << " appeared; " << ReadText(m_Folder / "stderr.txt");
        long different = 0;
        const bool shown = WaitUntil(ShowingSeconds, [&] {
            int width = 0;
            int height = 0;
            if (!m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height))
                return false;
            // The part of the window off the screen shows nothing to compare.
            const SPixels shownPart = m_Screen.Grab(m_Left, m_Top, width, height);
            if (shownPart.height < expected.height / 2)
                return false;
            different = CountDifferentPixels(shownPart, CropPixels(expected, shownPart.width, shownPart.height), 2);
            return different == 0;
        });
        ASSERT_TRUE(shown) << different << " pixels of the window differ from the snapshot";
    }

    /// Waits for a shown window other than the plug-in window whose title
    /// ends with `end` (a whole title names itself); the window and its
    /// place on the screen, or a failure and a zero window.
    CScreenDisplay::SShown WaitForWindowTitled(const std::string& end)
    {
        CScreenDisplay::SShown found{};
        const bool appeared = WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& window : m_Screen.GetShownWindows())
                if (window.window != m_Window && window.title.size() >= end.size() &&
                    window.title.compare(window.title.size() - end.size(), end.size(), end) == 0)
                {
                    found = window;
                    return m_Screen.GetPlace(found.window, found.x, found.y, found.width, found.height);
                }
            return false;
        });
        if (!appeared)
        {
            ADD_FAILURE() << "no window titled ..." << end << " appeared";
            found = CScreenDisplay::SShown{};
        }
        return found;
    }

    /// Waits until a press at (x, y) of the screen reaches the editor, as a
    /// person waits to see the editor there before clicking: a window of it
    /// that has just closed may still be on its way out.
    void WaitUntilEditorAt(int x, int y) const
    {
        EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.IsUncoveredAt(m_Window, x, y); }))
            << "another window lies over the editor at " << x << "," << y;
    }

    /// Closes the plug-in window as a person does and waits for zqhost to end.
    SRun CloseOnScreen()
    {
        m_Screen.RequestClose(m_Window);
        if (!m_Editor->WaitForEnd(EndingSeconds))
        {
            ADD_FAILURE() << "zqhost editor went on after its window closed";
            kill(m_Editor->GetPid(), SIGKILL);
        }
        return m_Editor->Finish();
    }

    const Orvex::Tests::CTemporaryFolder m_Temporary{"zqhost-screen-tests"};
    const fs::path m_Folder{m_Temporary.GetPath()};
    CScreenDisplay m_Screen;
    std::unique_ptr<CZQHostProcess> m_Editor;
    Window m_Window = 0;
    int m_Left = 0;
    int m_Top = 0;
};

} // namespace ZQHostTests
