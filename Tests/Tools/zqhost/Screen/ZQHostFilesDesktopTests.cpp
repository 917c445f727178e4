// zqhost editor's files and outside programs, worked with real X input at a
// person's pace: a path typed over the name the skin panel proposes, a name
// that stands for no file, saving over a preset (the panel asks first), and
// the menu's documents and pages handed to the desktop while the editor
// keeps answering. Read back from the state the editor saves and from the
// files. Runs on a virtual X server of its own (scripts/xvfb-test), and once
// more under the window manager openbox (scripts/with-openbox).

#include "EditorScreenTest.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace ZQHostFilesDesktopTests {
namespace {

using namespace ZQHostTests;

/// Between two keys, as a person types.
constexpr std::chrono::milliseconds KeysApart{120};

// The editor's menu (Platform/Menus/MenuView.h): a band at its top and
// bottom, its items and separators. "Set Preset Skin..." is the second item,
// below a separator; the last items, from the bottom: "About", "Legal
// Information", a separator, "Get More Skins", "Check for Updates", "User
// Manual".
constexpr int MenuBand = 4;
constexpr int ItemHeight = 20;
constexpr int SeparatorHeight = 9;
constexpr int SetPresetSkinFromTop = MenuBand + ItemHeight + SeparatorHeight + ItemHeight / 2;
constexpr int LegalFromBottom = MenuBand + ItemHeight + ItemHeight / 2;
constexpr int SkinsPageFromBottom = MenuBand + 2 * ItemHeight + SeparatorHeight + ItemHeight / 2;
constexpr int UpdatesFromBottom = SkinsPageFromBottom + ItemHeight;
constexpr int ManualFromBottom = UpdatesFromBottom + ItemHeight;

constexpr const char* SkinPanelTitle = "Choose skin for current preset";
constexpr const char* WarningTitle = "Warning";
constexpr const char* ErrorTitle = "Error";
/// The middle of an alert's buttons from its bottom-right corner: the
/// first ("Cancel" in the replace question), and the second ("Replace").
constexpr int AlertButtonFromBottom = 34;
constexpr int AlertSecondButtonFromRight = 148;

/// The key symbol of `character` (letters, digits and a path's punctuation).
KeySym KeySymOf(char character)
{
    switch (character)
    {
    case '/':
        return XK_slash;
    case '.':
        return XK_period;
    case '-':
        return XK_minus;
    case '_':
        return XK_underscore;
    case ' ':
        return XK_space;
    default:
        return XStringToKeysym(std::string(1, character).c_str());
    }
}

/// Presses and releases the key of `keysym` where the display sends keys
/// now, with Shift held when the keyboard needs it for that symbol.
void TypeKey(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

/// Types `text` at a person's pace.
void TypeText(Display* display, const std::string& text)
{
    for (const char character : text)
    {
        TypeKey(display, KeySymOf(character));
        std::this_thread::sleep_for(KeysApart);
    }
}

class ZQHostFilesDesktopTest : public CEditorScreenTest
{
protected:
    /// Waits until the shown window titled `title` has the keyboard; its
    /// place, or a failure and a zero window.
    CScreenDisplay::SShown WaitForKeyboardIn(const std::string& title)
    {
        CScreenDisplay::SShown shown = WaitForWindowTitled(title);
        if (shown.window != 0 &&
            !WaitUntil(EndingSeconds, [&] { return m_Screen.IsWithin(m_Screen.GetFocus(), shown.window); }))
        {
            ADD_FAILURE() << "no keyboard in the window titled " << title;
            shown.window = 0;
        }
        return shown;
    }

    bool WaitUntilGone(const std::string& title) const
    {
        return WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(title) == 0; });
    }

    /// Opens the "Menu" button's menu and clicks the row `fromTop` pixels
    /// from its top, or from its bottom when negative.
    void ChooseFromMenu(int fromTop)
    {
        WaitUntilEditorAt(m_Left + MenuButtonX, m_Top + MenuButtonY);
        m_Screen.Click(m_Left + MenuButtonX, m_Top + MenuButtonY);
        CScreenDisplay::SShown menu{};
        ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& popUp : m_Screen.GetPopUpWindows(m_Editor->GetPid()))
                if (popUp.height >= 3 * ItemHeight)
                    menu = popUp;
            return menu.window != 0;
        })) << "no menu showed";
        m_Screen.Click(menu.x + 30, menu.y + (fromTop >= 0 ? fromTop : menu.height + fromTop));
    }

    /// Clicks the Save button and saves the preset as `name` in the panel,
    /// as a person types it.
    void SaveAs(const std::string& name)
    {
        WaitUntilEditorAt(m_Left + SaveButtonX, m_Top + SaveButtonY);
        m_Screen.Click(m_Left + SaveButtonX, m_Top + SaveButtonY);
        ASSERT_NE(WaitForKeyboardIn(SavePanelTitle).window, 0u);
        TypeText(m_Screen.Get(), name);
        TypeKey(m_Screen.Get(), XK_Return);
    }
};

// A preset whose skin state cannot be read, loaded through the Load panel,
// fails the run, as it does off the screen; but the state the person shaped
// is still saved at the close, and the run's last words name the file that
// holds it instead of saying that nothing was written.
TEST_F(ZQHostFilesDesktopTest, AStateThatCannotBeReadFailsTheRunWhoseEndNamesTheStateSaved)
{
    const SRun made = RunZQHost(
        m_Folder, {"editor", "--factory", "Flat", "--snapshot", "source.png", "--chunk-out", "source.chunk"});
    ASSERT_EQ(made.status, 0) << made.err;
    std::string preset = ChunkStateText(m_Folder / "source.chunk");
    const std::string count = "<paramCount>";
    const std::size_t at = preset.find(count, preset.find("<GUI>"));
    ASSERT_NE(at, std::string::npos) << preset;
    preset.replace(at + count.size(), preset.find('<', at + count.size()) - at - count.size(), "-1");
    const fs::path unreadable = m_Folder / "unreadable.preset";
    WriteText(unreadable, preset);
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();

    WaitUntilEditorAt(m_Left + LoadButtonX, m_Top + LoadButtonY);
    m_Screen.Click(m_Left + LoadButtonX, m_Top + LoadButtonY);
    ASSERT_NE(WaitForKeyboardIn(LoadPanelTitle).window, 0u);
    TypeText(display, unreadable.string());
    TypeKey(display, XK_Return);
    ASSERT_NE(WaitForKeyboardIn(ErrorTitle).window, 0u) << "the state that cannot be read was not told";
    TypeKey(display, XK_Return);
    ASSERT_TRUE(WaitUntilGone(ErrorTitle));
    const SRun run = CloseOnScreen();

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("zqhost editor: the plug-in could not read the skin state it was given, as its alert "
                           "says; \"flat.chunk\" (--chunk-out) holds the state shaped on the screen\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("nothing was written"), std::string::npos) << run.err;
    const std::string saved = ChunkStateText(m_Folder / "flat.chunk");
    EXPECT_NE(saved.find("<GUI>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<paramCount>-1<"), std::string::npos) << saved;
}

// The panel proposes the skin shown now, "default.xml", selected: a path
// typed replaces it. A path that names no file is told, and the panel stays
// with the keyboard for another; the one typed next is the preset's skin.
TEST_F(ZQHostFilesDesktopTest, APathTypedOverTheProposedSkinIsThePresetsSkin)
{
    const fs::path skin = m_Folder / "big.xml";
    WriteText(skin, "<SKIN background_color=\"#283038\" width=\"300\" height=\"200\"/>\n");
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();
    ChooseFromMenu(SetPresetSkinFromTop);
    if (HasFatalFailure())
        return;
    ASSERT_NE(WaitForKeyboardIn(SkinPanelTitle).window, 0u);
    TypeText(display, (m_Folder / "missing.xml").string());
    TypeKey(display, XK_Return);
    ASSERT_NE(WaitForKeyboardIn(WarningTitle).window, 0u) << "a path of no file was not told";
    TypeKey(display, XK_Return);
    ASSERT_TRUE(WaitUntilGone(WarningTitle));
    ASSERT_NE(WaitForKeyboardIn(SkinPanelTitle).window, 0u) << "the panel did not stay";
    TypeText(display, skin.string());
    TypeKey(display, XK_Return);
    EXPECT_TRUE(WaitUntilGone(SkinPanelTitle)) << "the panel stayed";
    const SRun run = CloseOnScreen();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string chunk = ReadText(m_Folder / "flat.chunk");
    EXPECT_NE(chunk.find("<skinFile>" + skin.string() + "</skinFile>"), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<useDefault>0</useDefault>"), std::string::npos) << chunk;
}

// A name of a preset that is there already asks before it is replaced:
// "Cancel" goes back to the panel and the file keeps its bytes; "Replace"
// writes the preset over it.
TEST_F(ZQHostFilesDesktopTest, SavingOverAPresetAsksAndOnlyReplaceWritesOverIt)
{
    const std::string old = "the preset saved before\n";
    WriteText(m_Folder / "mine.preset", old);
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();

    SaveAs("mine");
    if (HasFatalFailure())
        return;
    ASSERT_NE(WaitForKeyboardIn(WarningTitle).window, 0u) << "the panel did not ask";
    TypeKey(display, XK_Escape);
    ASSERT_TRUE(WaitUntilGone(WarningTitle));
    ASSERT_NE(WaitForKeyboardIn(SavePanelTitle).window, 0u) << "Cancel did not go back to the panel";
    TypeKey(display, XK_Escape);
    ASSERT_TRUE(WaitUntilGone(SavePanelTitle));
    EXPECT_EQ(old, ReadText(m_Folder / "mine.preset")) << "Cancel wrote over the preset";

    SaveAs("mine");
    if (HasFatalFailure())
        return;
    const CScreenDisplay::SShown question = WaitForKeyboardIn(WarningTitle);
    ASSERT_NE(question.window, 0u) << "the panel did not ask";
    m_Screen.Click(question.x + question.width - AlertSecondButtonFromRight,
                   question.y + question.height - AlertButtonFromBottom);
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] {
        return ReadText(m_Folder / "mine.preset").find("</Preset>") != std::string::npos;
    })) << "Replace did not write the preset over the file";
    EXPECT_TRUE(WaitUntilGone(SavePanelTitle)) << "the panel stayed";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

/// A stand-in for the desktop's opener ("xdg-open") first on the search path
/// of the programs the test starts: it writes what it was given to a file of
/// its own, then stays, as xdg-open does while the viewer it started in the
/// foreground is open, until the test lets it go (or a bounded while).
class CStandInOpener
{
public:
    explicit CStandInOpener(const fs::path& folder) : m_Folder(folder / "opener")
    {
        fs::create_directories(m_Folder / "bin");
        const fs::path script = m_Folder / "bin" / "xdg-open";
        const std::string here = m_Folder.string();
        WriteText(script, "#!/bin/sh\n"
                          "n=$$\n"
                          "printf '%s' \"$1\" > '" +
                              here + "/'$n.part && mv '" + here + "/'$n.part '" + here +
                              "/'$n.opened\n"
                              "i=0\n"
                              "while [ ! -e '" +
                              here +
                              "/release' ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done\n"
                              ": > '" +
                              here + "/'$n.done\n");
        fs::permissions(script, fs::perms(0755));
        const char* path = std::getenv("PATH");
        m_SearchPath = path != nullptr ? path : "";
        setenv("PATH", ((m_Folder / "bin").string() + ":" + m_SearchPath).c_str(), 1);
    }
    ~CStandInOpener()
    {
        Release();
        setenv("PATH", m_SearchPath.c_str(), 1);
    }
    CStandInOpener(const CStandInOpener&) = delete;
    CStandInOpener& operator=(const CStandInOpener&) = delete;

    /// What each open that started was given, in no order.
    std::vector<std::string> Opened() const { return Read(".opened"); }
    /// How many opens ended.
    std::size_t CountEnded() const { return Read(".done").size(); }
    /// Lets every open end.
    void Release() const { WriteText(m_Folder / "release", ""); }

private:
    std::vector<std::string> Read(const std::string& extension) const
    {
        std::vector<std::string> texts;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder, error))
            if (entry.path().extension() == extension)
                texts.push_back(ReadText(entry.path()));
        return texts;
    }

    fs::path m_Folder;
    std::string m_SearchPath;
};

// Each of the menu's documents and pages is handed to the opener, and the
// editor goes on answering while every opener still runs: the next menu
// opens, a knob's value box opens, and the window closes.
TEST_F(ZQHostFilesDesktopTest, TheMenusDocumentsAndPagesLeaveTheEditorAnswering)
{
    const CStandInOpener opener(m_Folder);
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    // What each hands over ends so: a file of the data folder, or a page
    // of the maker's site ("...example/?plugin").
    const struct
    {
        const char* item;
        int fromBottom;
        const char* textEnd;
    } items[] = {
        {"User Manual", ManualFromBottom, " data/manual.pdf"},
        {"Legal Information", LegalFromBottom, " data/Legal"},
        {"Check for Updates", UpdatesFromBottom, ".example/?plugin"},
        {"Get More Skins", SkinsPageFromBottom, ".example/Skins/?plugin"},
    };
    std::size_t started = 0;
    for (const auto& each : items)
    {
        SCOPED_TRACE(each.item);
        ChooseFromMenu(-each.fromBottom);
        if (HasFatalFailure())
            return;
        ++started;
        ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return opener.Opened().size() == started; }))
            << "the opener was not started";
    }
    const std::vector<std::string> opened = opener.Opened();
    for (const auto& each : items)
    {
        const std::string end = each.textEnd;
        const bool found = std::any_of(opened.begin(), opened.end(), [&](const std::string& text) {
            return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
        });
        EXPECT_TRUE(found) << each.item << " was not opened";
    }

    // Every opener still runs: the editor answers a double click on "Freq 1 (M)".
    constexpr int FreqKnobX = 215;
    constexpr int FreqKnobY = 365;
    ASSERT_EQ(opener.CountEnded(), 0u);
    WaitUntilEditorAt(m_Left + FreqKnobX, m_Top + FreqKnobY);
    m_Screen.DoubleClick(m_Left + FreqKnobX, m_Top + FreqKnobY);
    ASSERT_NE(WaitForKeyboardIn("Freq 1 (M)").window, 0u) << "the editor did not answer";
    TypeKey(m_Screen.Get(), XK_Escape);
    ASSERT_TRUE(WaitUntilGone("Freq 1 (M)"));
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(opener.CountEnded(), 0u) << "the test let the openers go before the editor closed";
    opener.Release();
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return opener.CountEnded() == std::size(items); }));
}

} // namespace
} // namespace ZQHostFilesDesktopTests
