// zqhost editor in a window on the display, worked with real X input as a
// person works it: the context menu, the window's size as the skin changes,
// a skin chosen in vain, a damaged plug-in model, and a settings save that
// another process held back. Runs on a virtual X server of its own
// (scripts/xvfb-test).

#include "EditorScreenTest.h"

#include "Support/FolderLockHolder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace ZQHostScreenShellTests {

using namespace ZQHostTests;

// X's right pointer button.
constexpr unsigned int RightButton = 3;

// The factory skin, in pixels of the editor: the margin left of the title,
// the "Stereo and Output" panel below its knobs, the subtitle, and the
// third mid band's gain knob (it turns -40 to +40 dB over 180 pixels).
constexpr int BackgroundX = 4;
constexpr int BackgroundY = 20;
constexpr int PanelX = 40;
constexpr int PanelY = 300;
constexpr int LabelX = 200;
constexpr int LabelY = 20;
constexpr int ShellGain3KnobX = 487;
constexpr int ShellGain3KnobY = 365;
constexpr int ShellGain3Mid = 26;

// The editor's menu as its pop-up window shows it (rows of items below a
// band at the top): "Factory Presets", a separator, "Set Preset Skin...",
// "Use Global Skin", a separator, "Undo".
constexpr int ShellMenuTopBand = 4;
constexpr int ShellMenuItemHeight = 20;
constexpr int ShellMenuSeparatorHeight = 9;
constexpr int SetPresetSkinRow = 1;
constexpr int UseGlobalSkinRow = 2;
constexpr int UndoRow = 3;
constexpr int RedoRow = 4;
// Further down, "Global Settings...", and the "Ok" of the dialog it opens,
// in pixels of the dialog's window.
constexpr int GlobalSettingsRow = 8;
constexpr int SeparatorsAboveGlobalSettings = 3;
constexpr const char* GlobalSettingsTitleEnd = " Global Settings";
constexpr int GlobalSettingsOkX = 556;
constexpr int GlobalSettingsOkY = 562;

/// The middle of item `row` from the top of the menu's window, below
/// `separators` separators.
int ShellMenuRowMiddle(int row, int separators)
{
    return ShellMenuTopBand + row * ShellMenuItemHeight + separators * ShellMenuSeparatorHeight +
           ShellMenuItemHeight / 2;
}

// The skin file panel on the display, in pixels of its window: the middle of
// the list's row 1 (the first skin, below ".."), and the "Cancel" button.
constexpr int PanelRow1X = 46;
constexpr int PanelRow1Y = 66;
constexpr int PanelCancelX = 323;
constexpr int PanelCancelY = 370;
constexpr const char* ChooserTitle = "Choose skin for current preset";
constexpr const char* ChooseGlobalSkinTitle = "Choose global skin";

// An alert on the display: "OK" from its bottom-right corner.
constexpr const char* ErrorAlertTitle = "Error";
constexpr int AlertOKFromRight = 60;
constexpr int AlertOKFromBottom = 34;

// A skin smaller than the factory one.
constexpr int SmallSkinWidth = 300;
constexpr int SmallSkinHeight = 200;

/// `zqhost editor` on the display, in a folder of its own, with the skins
/// "skins/small.xml" (a plain small skin) and "skins/broken.xml" (no skin).
class ZQHostScreenShellTest : public CEditorScreenTest
{
protected:
    void SetUp() override
    {
        CEditorScreenTest::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(m_Folder / "skins");
        WriteText(m_Folder / "skins/small.xml", "<SKIN background_color=\"#283038\" width=\"" +
                                                    std::to_string(SmallSkinWidth) + "\" height=\"" +
                                                    std::to_string(SmallSkinHeight) + "\"/>\n");
        WriteText(m_Folder / "skins/broken.xml", "<SKIN><ROW>\n");
    }

    /// Writes "small.chunk": "Flat" with the small skin as the preset's own.
    void SaveSmallSkinChunk() { SaveSkinChunk("small"); }

    /// Writes "`name`.chunk": "Flat" with "skins/`name`.xml" as the preset's
    /// own skin.
    void SaveSkinChunk(const std::string& name)
    {
        WriteText(m_Folder / "choose.txt", "menu 2\nfile \"" + (m_Folder / "skins" / (name + ".xml")).string() +
                                               "\"\nclick " + std::to_string(MenuButtonX) + " " +
                                               std::to_string(MenuButtonY) + "\n");
        const SRun run = RunZQHost(
            m_Folder, {"editor", "--factory", "Flat", "--script", "choose.txt", "--chunk-out", name + ".chunk"});
        ASSERT_EQ(run.status, 0) << run.err;
    }

    /// "skins/default.xml" with its pictures: the factory skin as a file of
    /// the user's.
    void CopyFactorySkin() const
    {
        const fs::path module(ZURORAVO_QUILLON_MODULE);
        const fs::path skins = module.parent_path() / (module.stem().string() + " data") / "Skins";
        for (const fs::directory_entry& entry : fs::directory_iterator(skins))
            fs::create_symlink(entry.path(), m_Folder / "skins" / entry.path().filename());
    }

    /// The picture `zqhost editor` takes of the state `stateArguments` give.
    SPixels Snapshot(std::vector<std::string> stateArguments)
    {
        stateArguments.insert(stateArguments.begin(), "editor");
        stateArguments.insert(stateArguments.end(), {"--snapshot", "expected.png"});
        const SRun run = RunZQHost(m_Folder, stateArguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadPNG((m_Folder / "expected.png").string());
    }

    /// Starts the editor on screen with `arguments`, saving its state in
    /// "end.chunk" at the end; its Preferences folder is `preferences` when
    /// given.
    void Launch(std::vector<std::string> arguments, const fs::path& preferences = fs::path())
    {
        arguments.insert(arguments.begin(), "editor");
        arguments.insert(arguments.end(), {"--chunk-out", "end.chunk"});
        m_Editor = std::make_unique<CZQHostProcess>(m_Folder, arguments, preferences);
    }

    /// Waits for the plug-in window.
    void WaitForPluginWindow()
    {
        ASSERT_TRUE(WaitUntil(ShowingSeconds,
                              [this] { return (m_Window = m_Screen.FindShownWindow(PluginWindowTitle)) != 0; }))
            << "no window titled " << PluginWindowTitle << " appeared; " << ReadText(m_Folder / "stderr.txt");
    }

    /// `Launch`, then `WaitForPluginWindow`.
    void Start(std::vector<std::string> arguments, const fs::path& preferences = fs::path())
    {
        Launch(std::move(arguments), preferences);
        WaitForPluginWindow();
    }

    /// Waits until the plug-in window shows `expected`, at its size.
    bool WaitUntilShowing(const SPixels& expected, double seconds = EndingSeconds)
    {
        return WaitUntil(seconds, [&] {
            int width = 0;
            int height = 0;
            return m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height) && width == expected.width &&
                   height == expected.height &&
                   CountDifferentPixels(m_Screen.Grab(m_Left, m_Top, width, height), expected, 2) == 0;
        });
    }

    /// Waits until the plug-in window has the size `width` × `height`.
    bool WaitUntilSized(int width, int height)
    {
        return WaitUntil(EndingSeconds, [&] {
            int shownWidth = 0;
            int shownHeight = 0;
            return m_Screen.GetPlace(m_Window, m_Left, m_Top, shownWidth, shownHeight) && shownWidth == width &&
                   shownHeight == height;
        });
    }

    /// The editor's menus shown: its pop-up windows of at least three rows.
    std::vector<CScreenDisplay::SShown> Menus() const
    {
        std::vector<CScreenDisplay::SShown> menus;
        for (const CScreenDisplay::SShown& popUp : m_Screen.GetPopUpWindows(m_Editor->GetPid()))
            if (popUp.height >= 3 * ShellMenuItemHeight)
                menus.push_back(popUp);
        return menus;
    }

    /// Right-clicks at (x, y) of the editor and waits for its menu.
    CScreenDisplay::SShown RightClickForMenu(int x, int y)
    {
        m_Screen.Click(m_Left + x, m_Top + y, RightButton);
        if (!WaitUntil(EndingSeconds, [this] { return Menus().size() == 1; }))
        {
            ADD_FAILURE() << "no menu opened on a right click at " << x << ", " << y;
            return {};
        }
        return Menus()[0];
    }

    /// Waits for an error alert and clicks its "OK".
    void AcknowledgeError()
    {
        const CScreenDisplay::SShown alert = WaitForWindowTitled(ErrorAlertTitle);
        if (alert.window == 0)
            return;
        // Each click lands on what was drawn before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_Screen.Click(alert.x + alert.width - AlertOKFromRight, alert.y + alert.height - AlertOKFromBottom);
        EXPECT_TRUE(WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& shown : m_Screen.GetShownWindows())
                if (shown.window == alert.window)
                    return false;
            return true;
        })) << "the alert stayed after OK";
    }
};

// A right click beside the controls (the background, a panel, a label) opens
// the editor's menu; a right click on a knob resets the knob and opens
// nothing.
TEST_F(ZQHostScreenShellTest, ARightClickOpensTheMenuBesideTheControlsAndResetsAKnob)
{
    const SPixels flat = Snapshot({"--factory", "Flat"});
    Start({"--factory", "Flat"});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WaitUntilShowing(flat, ShowingSeconds)) << "the editor did not show its skin";
    for (const auto& [x, y] : {std::pair<int, int>{BackgroundX, BackgroundY}, {PanelX, PanelY}, {LabelX, LabelY}})
    {
        RightClickForMenu(x, y);
        if (HasFailure())
            break;
        // A press outside the menu dismisses it.
        m_Screen.Click(m_Left + BackgroundX, m_Top + flat.height - BackgroundX);
        ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return Menus().empty(); }));
    }

    constexpr int DragPixels = 36;
    m_Screen.Drag(m_Left + ShellGain3KnobX, m_Top + ShellGain3KnobY, m_Left + ShellGain3KnobX,
                  m_Top + ShellGain3KnobY - DragPixels);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_Screen.Click(m_Left + ShellGain3KnobX, m_Top + ShellGain3KnobY, RightButton);
    // The edits travel from the editor to the host's audio thread and back.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(Menus().empty()) << "a right click on a knob opened the menu";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ChunkParameter(m_Folder / "end.chunk", ShellGain3Mid), 0.0) << "the knob kept its drag";
}

// The plug-in window takes the size of each skin the editor loads: the
// factory skin chosen with "Use Global Skin" over a smaller preset skin, and
// the smaller one again with "Undo".
TEST_F(ZQHostScreenShellTest, ThePluginWindowTakesTheSizeOfEachSkin)
{
    SaveSmallSkinChunk();
    if (HasFatalFailure())
        return;
    const SPixels small = Snapshot({"--chunk-in", "small.chunk"});
    ASSERT_EQ(small.width, SmallSkinWidth);
    const SPixels flat = Snapshot({"--factory", "Flat"});
    Start({"--chunk-in", "small.chunk"});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WaitUntilShowing(small, ShowingSeconds)) << "the editor did not show the small skin";

    CScreenDisplay::SShown menu = RightClickForMenu(BackgroundX, BackgroundY);
    if (HasFailure())
        return;
    m_Screen.Click(menu.x + 30, menu.y + ShellMenuRowMiddle(UseGlobalSkinRow, 1));
    EXPECT_TRUE(WaitUntilSized(flat.width, flat.height)) << "the window kept the small skin's size";

    menu = RightClickForMenu(BackgroundX, BackgroundY);
    if (HasFailure())
        return;
    m_Screen.Click(menu.x + 30, menu.y + ShellMenuRowMiddle(UndoRow, 2));
    EXPECT_TRUE(WaitUntilShowing(small)) << "the window did not go back to the small skin";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

// "Set Preset Skin...", from the skin's "Menu" button, with a file that is no
// skin: after the two error alerts and a cancel in the file panel, the editor
// shows the skin it had (the factory skin, as a file beside the broken one),
// without a click.
TEST_F(ZQHostScreenShellTest, TheSkinKeptAfterAChoiceInVainIsDrawn)
{
    CopyFactorySkin();
    SaveSkinChunk("default");
    if (HasFatalFailure())
        return;
    const SPixels factory = Snapshot({"--chunk-in", "default.chunk"});
    Start({"--chunk-in", "default.chunk"});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WaitUntilShowing(factory, ShowingSeconds)) << "the editor did not show the factory skin";

    m_Screen.Click(m_Left + MenuButtonX, m_Top + MenuButtonY);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return Menus().size() == 1; }));
    const CScreenDisplay::SShown menu = Menus()[0];
    m_Screen.Click(menu.x + 30, menu.y + ShellMenuRowMiddle(SetPresetSkinRow, 1));
    CScreenDisplay::SShown panel = WaitForWindowTitled(ChooserTitle);
    ASSERT_NE(panel.window, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // "broken.xml", the first skin of the folder.
    m_Screen.Click(panel.x + PanelRow1X, panel.y + PanelRow1Y);
    m_Screen.Click(panel.x + PanelRow1X, panel.y + PanelRow1Y);
    AcknowledgeError(); // the skin's parse report
    AcknowledgeError(); // "Could not load skin. Please choose a valid skin file."
    panel = WaitForWindowTitled(ChooserTitle);
    ASSERT_NE(panel.window, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_Screen.Click(panel.x + PanelCancelX, panel.y + PanelCancelY);

    EXPECT_TRUE(WaitUntilShowing(factory)) << "the editor stays blank";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

/// A copy of the plug-in module beside its data folder, with "model.model"
/// cut short; the copy's path.
fs::path CopyPluginWithDamagedModel(const fs::path& folder)
{
    const fs::path module(ZURORAVO_QUILLON_MODULE);
    const fs::path data = module.parent_path() / (module.stem().string() + " data");
    const fs::path copy = folder / "plugin";
    const fs::path copyData = copy / (module.stem().string() + " data");
    fs::create_directories(copyData / "Model");
    fs::copy_file(module, copy / module.filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "Model")
            fs::create_symlink(entry.path(), copyData / entry.path().filename());
    fs::copy_file(data / "Model/shared.model", copyData / "Model/shared.model");
    const std::string model = ReadText(data / "Model/model.model");
    WriteText(copyData / "Model/model.model", model.substr(0, model.size() / 2));
    return copy / module.filename();
}

// A damaged plug-in model file is reported in an error alert when the editor
// opens; after "OK" the editor shows its skin (one that needs no model).
TEST_F(ZQHostScreenShellTest, ADamagedPluginModelIsReportedWhenTheEditorOpens)
{
    SaveSmallSkinChunk();
    if (HasFatalFailure())
        return;
    const SPixels small = Snapshot({"--chunk-in", "small.chunk"});

    Launch({"--plugin", CopyPluginWithDamagedModel(m_Folder).string(), "--chunk-in", "small.chunk"});
    AcknowledgeError();
    WaitForPluginWindow();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitUntilShowing(small)) << "the editor did not show its skin after the report";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

/// Where the frame around `window` has its top-left corner on the screen:
/// the window manager's (which names its sides in "_NET_FRAME_EXTENTS"), or
/// the window's own without one; false when the window is gone.
bool GetFrameCorner(Display* display, Window window, int& x, int& y)
{
    Window child = 0;
    if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 4)
    {
        // Left, right, top and bottom.
        const long* extents = reinterpret_cast<const long*>(data);
        x -= static_cast<int>(extents[0]);
        y -= static_cast<int>(extents[2]);
    }
    if (data != nullptr)
        XFree(data);
    return true;
}

/// The shell's tests that a window manager changes.
class ZQHostScreenShellDesktopTest : public ZQHostScreenShellTest
{
};

// Three skin changes ("Use Global Skin" over a smaller preset skin, "Undo",
// "Redo"): the window takes each skin's size, and its frame stays where the
// window manager put it, to the pixel.
TEST_F(ZQHostScreenShellDesktopTest, TheWindowStaysWhereItIsWhileTheSkinChanges)
{
    SaveSmallSkinChunk();
    if (HasFatalFailure())
        return;
    const SPixels small = Snapshot({"--chunk-in", "small.chunk"});
    const SPixels flat = Snapshot({"--factory", "Flat"});
    Start({"--chunk-in", "small.chunk"});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WaitUntilShowing(small, ShowingSeconds)) << "the editor did not show the small skin";
    // Moved, as a person may move it, to where the factory skin fits on the
    // screen: a window manager keeps a growing window on the screen.
    constexpr int MovedX = 40;
    constexpr int MovedY = 60;
    XMoveWindow(m_Screen.Get(), m_Window, MovedX, MovedY);
    XSync(m_Screen.Get(), False);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
        int width = 0;
        int height = 0;
        return m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height) && m_Left == MovedX && m_Top == MovedY;
    })) << "the window did not move";
    int frameX = 0;
    int frameY = 0;
    ASSERT_TRUE(GetFrameCorner(m_Screen.Get(), m_Window, frameX, frameY));

    struct SChange
    {
        const char* name;
        int row;
        int separators;
        const SPixels& skin;
    };
    for (const SChange& change : {SChange{"Use Global Skin", UseGlobalSkinRow, 1, flat},
                                  SChange{"Undo", UndoRow, 2, small}, SChange{"Redo", RedoRow, 2, flat}})
    {
        SCOPED_TRACE(change.name);
        const CScreenDisplay::SShown menu = RightClickForMenu(BackgroundX, BackgroundY);
        if (HasFailure())
            return;
        m_Screen.Click(menu.x + 30, menu.y + ShellMenuRowMiddle(change.row, change.separators));
        ASSERT_TRUE(WaitUntilSized(change.skin.width, change.skin.height)) << "the window kept its size";
        int x = 0;
        int y = 0;
        ASSERT_TRUE(GetFrameCorner(m_Screen.Get(), m_Window, x, y));
        EXPECT_EQ(x, frameX) << "the frame moved";
        EXPECT_EQ(y, frameY) << "the frame moved";
    }
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

// Without its plug-in model no skin builds, the factory skin included: the
// chain of fallbacks tells so once, though the host opens the editor twice
// (in a view of its own to learn the size, then in its window). Every window
// that comes up is answered as a person answers it (the alerts' "OK", the
// chooser's "Cancel") until zqhost ends after its window closed; each came
// up once.
TEST_F(ZQHostScreenShellTest, ADamagedPluginModelThatEverySkinNeedsRunsTheFallbacksOnce)
{
    Launch({"--plugin", CopyPluginWithDamagedModel(m_Folder).string(), "--factory", "Flat"});
    std::map<std::string, int> shownTitles;
    std::set<Window> answered;
    bool closing = false;
    const bool ended = WaitUntil(ShowingSeconds * 3, [&] {
        const std::vector<CScreenDisplay::SShown> shownNow = m_Screen.GetShownWindows();
        // A window that went may come up again for the next question.
        for (auto window = answered.begin(); window != answered.end();)
            window = std::none_of(shownNow.begin(), shownNow.end(),
                                  [&](const CScreenDisplay::SShown& shown) { return shown.window == *window; })
                         ? answered.erase(window)
                         : std::next(window);
        for (const CScreenDisplay::SShown& shown : shownNow)
        {
            if (shown.popUp || answered.count(shown.window) != 0)
                continue;
            if (shown.title == PluginWindowTitle)
            {
                m_Window = shown.window;
                continue;
            }
            answered.insert(shown.window);
            ++shownTitles[shown.title];
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            if (!m_Screen.GetPlace(shown.window, x, y, width, height))
                continue;
            // Each click lands on what was drawn before it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (shown.title == ChooseGlobalSkinTitle)
                m_Screen.Click(x + PanelCancelX, y + PanelCancelY);
            else
                m_Screen.Click(x + width - AlertOKFromRight, y + height - AlertOKFromBottom);
        }
        // The window shows once the chain has run; closing it ends zqhost.
        if (m_Window != 0 && !closing)
        {
            closing = true;
            m_Screen.RequestClose(m_Window);
        }
        return m_Editor->WaitForEnd(0.0);
    });
    ASSERT_TRUE(ended) << "zqhost editor went on";
    // The alerts are titled after their style: the model's error, the
    // skin's parse errors and "Could not load skin...", the chooser, then
    // the factory skin's errors and "Could not load factory default skin...".
    const std::map<std::string, int> expected = {{ErrorAlertTitle, 5}, {ChooseGlobalSkinTitle, 1}};
    EXPECT_EQ(shownTitles, expected);
    EXPECT_NE(m_Window, 0U) << "the plug-in window never showed";
    // An editor that could build no skin fails the run, as off the screen.
    const SRun run = m_Editor->Finish();
    EXPECT_EQ(run.status, 1) << run.err;
}

// A save of the global settings that another process's lock turned away is
// judged on the screen as off it, by the editor's last try as it closes: a
// holder that let go before leaves a run that succeeds, the settings
// written; one that outlasts the close leaves the close's error box and a
// run that fails, which still saves the state the person left and names the
// file that holds it.
TEST_F(ZQHostScreenShellTest, ASettingsSaveALockHeldBackIsJudgedByTheClosesLastTry)
{
    const SPixels flat = Snapshot({"--factory", "Flat"});
    struct SHolder
    {
        const char* name;
        bool outlastsTheClose;
    };
    for (const SHolder holder : {SHolder{"released", false}, SHolder{"held", true}})
    {
        SCOPED_TRACE(holder.name);
        const fs::path preferences = m_Folder / holder.name;
        const fs::path settings = preferences / "Velmora Audio/ZuroravoQuillon";
        fs::create_directories(settings);
        fs::remove(m_Folder / "end.chunk");
        Start({"--factory", "Flat"}, preferences);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitUntilShowing(flat, ShowingSeconds)) << "the editor did not show its skin";
        Orvex::Tests::CFolderLockHolder other(settings.c_str());
        ASSERT_TRUE(other.IsHolding());

        const CScreenDisplay::SShown menu = RightClickForMenu(BackgroundX, BackgroundY);
        if (HasFailure())
            return;
        m_Screen.Click(menu.x + 30, menu.y + ShellMenuRowMiddle(GlobalSettingsRow, SeparatorsAboveGlobalSettings));
        const CScreenDisplay::SShown dialog = WaitForWindowTitled(GlobalSettingsTitleEnd);
        ASSERT_NE(dialog.window, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_Screen.Click(dialog.x + GlobalSettingsOkX, dialog.y + GlobalSettingsOkY);
        AcknowledgeError(); // "... saving is tried again until it succeeds or the plug-in closes."
        if (!holder.outlastsTheClose)
            other.Release();
        m_Screen.RequestClose(m_Window);
        if (holder.outlastsTheClose)
            AcknowledgeError(); // the close's last try, which failed too
        ASSERT_TRUE(m_Editor->WaitForEnd(EndingSeconds)) << "zqhost editor went on after its window closed";

        const SRun run = m_Editor->Finish();
        EXPECT_EQ(run.status, holder.outlastsTheClose ? 1 : 0) << run.err;
        EXPECT_EQ(run.err.find("zqhost editor: the editor could not save a file, as its alert says; \"end.chunk\" "
                               "(--chunk-out) holds the state shaped on the screen\n") != std::string::npos,
                  holder.outlastsTheClose)
            << run.err;
        EXPECT_EQ(fs::exists(settings / "global.pref"), !holder.outlastsTheClose);
        EXPECT_TRUE(fs::exists(m_Folder / "end.chunk"));
    }
}

} // namespace ZQHostScreenShellTests
