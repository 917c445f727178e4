#include "ScreenFixture.h"

#include "Platform/Cursors/Cursor.h"
#include "Platform/Events/Event.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/ScreenInputPump.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

// How the layer's windows stack, move, block each other and show cursors on
// a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Presenter {
namespace {

using namespace Objects;
using namespace Testing;
using Platform::Testing::RunUntil;
using Windows::CWindow;

// The X window that `window` lies in.
Window XParentOf(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return None;
    if (children != nullptr)
        XFree(children);
    return parent;
}

// Where `window` lies in the X window it lies in.
XWindowAttributes AttributesOf(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
}

class CScreenWindowTest : public CScreenFixture
{
protected:
    void TearDown() override
    {
        for (CWindow* window : m_Windows)
            Release(window);
        CScreenFixture::TearDown();
    }

    // A painted window the test releases at its end.
    CWindow* Make(const SRect& contentRect, unsigned int styleMask)
    {
        m_Windows.push_back(CreatePaintedWindow(contentRect, styleMask));
        return m_Windows.back();
    }

    Window XWindowOf(const CWindow* window) const { return m_Presenter->GetXWindow(window->GetWindowNumber()); }

    std::vector<CWindow*> m_Windows;
};

// The atoms of 32-bit property `name` of `window`; empty when it has none.
std::vector<Atom> AtomsOf(Display* display, Window window, const char* name, Atom type = XA_ATOM)
{
    std::vector<Atom> atoms;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32)
        atoms.assign(reinterpret_cast<const unsigned long*>(data),
                     reinterpret_cast<const unsigned long*>(data) + count);
    if (data != nullptr)
        XFree(data);
    return atoms;
}

TEST_F(CScreenWindowTest, ABorderlessChildLiesInsideItsParentWhicheverIsShownFirst)
{
    // The editor over the host's window: 60 × 40 at 10 from the content's
    // left and 20 from its top.
    for (const bool childFirst : {false, true})
    {
        SCOPED_TRACE(childFirst ? "child shown first" : "parent shown first");
        CWindow* parent = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
        CWindow* child = Make(Rect(40, 360, 60, 40), Windows::BorderlessWindowMask);
        parent->AddChildWindow(child);
        for (CWindow* window :
             childFirst ? std::vector<CWindow*>{child, parent} : std::vector<CWindow*>{parent, child})
        {
            window->Display();
            window->OrderFront();
        }
        // Pixels copied while the parent was hidden are lost: the display
        // asks for them again.
        const int number = child->GetWindowNumber();
        RunUntil([&] { return m_Presenter->GetPresentedFrames(number) >= (childFirst ? 2 : 1); });
        m_Presenter->Sync();
        ASSERT_NE(0ul, XWindowOf(child));
        EXPECT_EQ(XWindowOf(parent), XParentOf(m_Display, XWindowOf(child)));
        XWindowAttributes placed = AttributesOf(m_Display, XWindowOf(child));
        EXPECT_EQ(10, placed.x);
        EXPECT_EQ(20, placed.y);
        EXPECT_EQ(IsViewable, placed.map_state);
        // What the parent shows holds the child's pixels at its place.
        ExpectShows(XWindowOf(parent), child->GetBackingStore(), 10, 20);

        // The host grows its window downwards, keeping its top-left corner:
        // the child keeps its place from that corner.
        const SRect frame = parent->GetFrame();
        parent->SetFrame(Rect(frame.origin.x, frame.origin.y - 50, frame.size.width, frame.size.height + 50), true);
        m_Presenter->Sync();
        placed = AttributesOf(m_Display, XWindowOf(child));
        EXPECT_EQ(10, placed.x);
        EXPECT_EQ(20, placed.y);
        EXPECT_FLOAT_EQ(360.0f, child->GetFrame().origin.y);
    }
}

// The editor as large as the host's window covers all of it: the host's own
// picture (here the plain white of a window no view paints) shows once the
// editor goes.
TEST_F(CScreenWindowTest, AParentCoveredByItsChildShowsItsOwnPictureOnceTheChildGoes)
{
    m_Windows.push_back(CWindow::Create(Rect(30, 300, 200, 120), Windows::TitledWindowMask));
    CWindow* parent = m_Windows.back();
    CWindow* child = Make(Rect(30, 300, 200, 120), Windows::BorderlessWindowMask);
    parent->AddChildWindow(child);
    for (CWindow* window : {child, parent})
    {
        window->Display();
        window->OrderFront();
    }
    RunUntil([&] { return AttributesOf(m_Display, XWindowOf(parent)).map_state == IsViewable; });
    m_Presenter->Sync();
    ExpectShows(XWindowOf(parent), child->GetBackingStore(), 0, 0);

    child->OrderOut();
    RunUntil(
        [&] { return m_User.CompareShown(XWindowOf(parent), parent->GetBackingStore(), 0, 0).wrongChannels == 0; });
    ExpectShows(XWindowOf(parent), parent->GetBackingStore(), 0, 0);
}

TEST_F(CScreenWindowTest, TitledChildrenAndFloatingWindowsAreWindowsOfTheirOwn)
{
    CWindow* parent = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    CWindow* dialog = Make(Rect(60, 320, 100, 60), Windows::TitledWindowMask);
    CWindow* menu = Make(Rect(300, 300, 80, 90), Windows::BorderlessWindowMask);
    menu->SetLevel(Windows::PopUpMenuWindowLevel);
    parent->AddChildWindow(dialog);
    for (CWindow* window : {parent, dialog, menu})
        window->OrderFront();
    m_Presenter->Sync();

    const Window root = DefaultRootWindow(m_Display);
    EXPECT_EQ(root, XParentOf(m_Display, XWindowOf(dialog)));
    Window owner = None;
    ASSERT_NE(0, XGetTransientForHint(m_Display, XWindowOf(dialog), &owner));
    EXPECT_EQ(XWindowOf(parent), owner);

    EXPECT_EQ(root, XParentOf(m_Display, XWindowOf(menu)));
    EXPECT_TRUE(AttributesOf(m_Display, XWindowOf(menu)).override_redirect);
    EXPECT_FALSE(AttributesOf(m_Display, XWindowOf(parent)).override_redirect);
    // The floating window is the top-most of the root's children.
    Window unused = None;
    Window* children = nullptr;
    unsigned int count = 0;
    ASSERT_NE(0, XQueryTree(m_Display, root, &unused, &unused, &children, &count));
    ASSERT_GT(count, 0u);
    EXPECT_EQ(XWindowOf(menu), children[count - 1]);
    XFree(children);
}

TEST_F(CScreenWindowTest, AMoveOrResizeOfTheDisplayReachesTheFrame)
{
    CWindow* window = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    CWindow* child = Make(Rect(40, 360, 60, 40), Windows::BorderlessWindowMask);
    window->AddChildWindow(child);
    window->OrderFront();
    child->OrderFront();
    m_Presenter->Sync();

    // As a window manager would: 70 to the right, 10 down, 30 taller.
    const int top = ScreenTop(Rect(30, 300, 200, 120));
    XMoveResizeWindow(m_Display, XWindowOf(window), 100, top + 10, 200, 150);
    XSync(m_Display, False);
    RunUntil([&] { return window->GetFrame().size.height > 150.0f; });
    ExpectRect(Rect(100, 300 - 10 - 30, 200, 150 + CWindow::TitleBarHeight), window->GetFrame());
    ExpectRect(Rect(110, 350, 60, 40), child->GetFrame());
    EXPECT_FLOAT_EQ(150.0f, window->GetContentView()->GetFrame().size.height);
    const XWindowAttributes moved = AttributesOf(m_Display, XWindowOf(window));
    EXPECT_EQ(100, moved.x);
    EXPECT_EQ(top + 10, moved.y);

    // The layer's own moves still reach the display.
    window->SetFrameOrigin(SPoint{50, 280});
    m_Presenter->Sync();
    EXPECT_EQ(50, AttributesOf(m_Display, XWindowOf(window)).x);
}

TEST_F(CScreenWindowTest, AModalRunBlocksThePointerAndKeysOfTheOtherWindows)
{
    CWindow* main = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    CWindow* dialog = Make(Rect(300, 300, 150, 110), Windows::TitledWindowMask);
    main->MakeKeyAndOrderFront();
    m_Presenter->Sync();
    const int mainTop = ScreenTop(Rect(30, 300, 200, 120));
    const int dialogTop = ScreenTop(Rect(300, 300, 150, 110));

    Window owner = None;
    std::vector<Atom> states;
    Windows::CApplication::QueueModalStep([&] {
        m_Presenter->Sync();
        XGetTransientForHint(m_Display, XWindowOf(dialog), &owner);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_Display, XWindowOf(dialog), XInternAtom(m_Display, "_NET_WM_STATE", False), 0, 8,
                               False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
            data != nullptr)
        {
            states.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
            XFree(data);
        }
        // A click and a key on the main window, then a click on the dialog.
        for (const int x : {40, 320})
        {
            m_User.MoveTo(x, (x == 40 ? mainTop : dialogTop) + 10);
            m_User.Click(1);
            if (x == 40)
                m_User.Type(XK_a);
        }
        RunUntilReceived(2);
        Windows::CApplication::StopModal();
    });
    EXPECT_EQ(Windows::ModalResponseStop, Windows::CApplication::RunModalForWindow(dialog));

    EXPECT_EQ(XWindowOf(main), owner);
    EXPECT_EQ(std::vector<Atom>{XInternAtom(m_Display, "_NET_WM_STATE_MODAL", False)}, states);
    const std::vector<std::string> expected = {"mouseDown: 20,100", "mouseUp: 20,100"};
    EXPECT_EQ(expected, g_Received) << "only the dialog is reached";
}

// A person's quick clicks in one place: a press in another window, or one a
// menu holding the pointer took, between two of them makes the second a
// click of its own.
TEST_F(CScreenWindowTest, APressElsewhereEndsAWindowsRunOfClicks)
{
    const SRect firstRect = Rect(30, 300, 200, 120);
    const SRect secondRect = Rect(300, 300, 150, 110);
    CWindow* first = Make(firstRect, Windows::TitledWindowMask);
    CWindow* second = Make(secondRect, Windows::TitledWindowMask);
    first->MakeKeyAndOrderFront();
    second->OrderFront();
    m_Presenter->Sync();
    const auto clickFirst = [&] {
        m_User.MoveTo(40, ScreenTop(firstRect) + 10);
        m_User.Click(1);
    };
    clickFirst();
    m_User.MoveTo(320, ScreenTop(secondRect) + 10);
    m_User.Click(1);
    clickFirst();
    clickFirst();
    RunUntilReceived(8);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 2}), g_ClickCounts) << "another window's press between";

    g_ClickCounts.clear();
    g_Received.clear();
    int captured = 0;
    // As a menu's tracking: the pointer's input goes to the capture until
    // it ends itself, here at its first release.
    Windows::CScreenInputPump::SetCapture([&](const SScreenInput& input, SPoint) {
        captured += input.kind == SScreenInput::ButtonDown;
        if (input.kind == SScreenInput::ButtonUp)
            Windows::CScreenInputPump::SetCapture(nullptr);
    });
    clickFirst();
    clickFirst();
    clickFirst();
    RunUntilReceived(4);
    Windows::CScreenInputPump::SetCapture(nullptr);
    EXPECT_EQ(1, captured);
    EXPECT_EQ((std::vector<int>{1, 2}), g_ClickCounts) << "a captured press between";
}

// Binds `keysym` to a key of no symbol; answers its key code (0 for none).
KeyCode BindSpareKey(Display* display, KeySym keysym)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    KeyCode spare = 0;
    for (int code = last; code >= first && spare == 0; --code)
        if (map[(code - first) * perCode] == NoSymbol)
            spare = static_cast<KeyCode>(code);
    XFree(map);
    if (spare != 0)
        XChangeKeyboardMapping(display, spare, 1, &keysym, 1);
    return spare;
}

TEST_F(CScreenWindowTest, KeysTypeTheLayoutsCharactersAndModifierKeysChangeTheFlags)
{
    CWindow* window = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    window->MakeKeyAndOrderFront();
    window->MakeFirstResponder(window->GetContentView());
    m_Presenter->Sync();
    m_User.MoveTo(60, ScreenTop(Rect(30, 300, 200, 120)) + 10);
    // A legacy Cyrillic keysym and a Unicode one (U+20AC).
    const KeyCode cyrillic = BindSpareKey(m_Display, XK_Cyrillic_a);
    const KeyCode euro = BindSpareKey(m_Display, 0x10020AC);
    ASSERT_NE(0, cyrillic);
    ASSERT_NE(0, euro);
    // The new layout reaches the presenter before the keys do.
    const KeyCode shift = XKeysymToKeycode(m_Display, XK_Shift_L);
    for (const KeyCode code : {cyrillic, euro, shift})
    {
        XTestFakeKeyEvent(m_Display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_Display, code, False, CurrentTime);
    }
    XSync(m_Display, False);
    RunUntilReceived(4);
    const std::vector<std::string> expected = {"keyDown: \xD0\xB0", "keyDown: \xE2\x82\xAC",
                                               "flagsChanged: " + std::to_string(Events::ShiftKeyMask),
                                               "flagsChanged: 0"};
    EXPECT_EQ(expected, g_Received);
}

TEST_F(CScreenWindowTest, AGrabTakesTheKeysWhereverThePointerIs)
{
    CWindow* menu = Make(Rect(300, 300, 80, 90), Windows::BorderlessWindowMask);
    menu->SetLevel(Windows::PopUpMenuWindowLevel);
    menu->OrderFront();
    menu->MakeFirstResponder(menu->GetContentView());
    ASSERT_TRUE(m_Presenter->GrabPointer(menu->GetWindowNumber()));
    // Far from every window: keys would go to the root window.
    m_User.MoveTo(5, 5);
    m_User.Type(XK_a);
    RunUntilReceived(1);
    m_Presenter->UngrabPointer();
    EXPECT_EQ(std::vector<std::string>{"keyDown: a"}, g_Received);
}

TEST_F(CScreenWindowTest, TheCursorSetShowsOverEveryWindowMadeBeforeOrAfter)
{
    CWindow* before = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    before->OrderFront();
    Cursors::CCursor::GetSystemCursor(Cursors::CCursor::PointingHand)->Set();
    CWindow* after = Make(Rect(300, 300, 200, 120), Windows::TitledWindowMask);
    after->OrderFront();
    const unsigned long hand = m_Presenter->GetXCursor(CPresenter::PointingHandCursor);
    EXPECT_NE(0ul, hand);
    EXPECT_NE(m_Presenter->GetXCursor(CPresenter::ArrowCursor), hand);
    EXPECT_EQ(hand, m_Presenter->GetXCursorOfWindow(before->GetWindowNumber()));
    EXPECT_EQ(hand, m_Presenter->GetXCursorOfWindow(after->GetWindowNumber()));
    Cursors::CCursor::GetSystemCursor(Cursors::CCursor::Arrow)->Set();
    EXPECT_EQ(m_Presenter->GetXCursor(CPresenter::ArrowCursor),
              m_Presenter->GetXCursorOfWindow(before->GetWindowNumber()));
}

TEST_F(CScreenWindowTest, AWindowReleasedWhileShownGoesWithItsXWindow)
{
    CWindow* window = CreatePaintedWindow(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    window->OrderFront();
    m_Presenter->Sync();
    const int number = window->GetWindowNumber();
    const Window shown = XWindowOf(window);
    // A click makes the window an input source of the display's.
    m_User.MoveTo(60, ScreenTop(Rect(30, 300, 200, 120)) + 10);
    m_User.Click(1);
    RunUntilReceived(2);
    ASSERT_EQ(2u, g_Received.size());

    Release(window);
    EXPECT_EQ(nullptr, CWindow::GetWindowWithNumber(number));
    EXPECT_EQ(0ul, m_Presenter->GetXWindow(number));
    m_Presenter->Sync();
    Window unused = None;
    Window* children = nullptr;
    unsigned int count = 0;
    ASSERT_NE(0, XQueryTree(m_Display, DefaultRootWindow(m_Display), &unused, &unused, &children, &count));
    EXPECT_EQ(children + count, std::find(children, children + count, shown)) << "the X window is destroyed";
    if (children != nullptr)
        XFree(children);
    Windows::CScreenInputPump::Pump();
}

// Every window tells the window manager what it is and whose it is: its
// kind, the window it belongs to, the program and its process, that it takes
// the keyboard (also when the window manager offers it), and how it is
// placed: where the program put it, or nowhere the window manager must keep.
TEST_F(CScreenWindowTest, EveryWindowTellsTheWindowManagerWhatItIsAndWhoseItIs)
{
    CWindow* document = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    document->OrderFront();
    document->MakeKeyWindow();
    CWindow* panel = Make(Rect(0, 0, 90, 30), Windows::TitledWindowMask | Windows::UtilityWindowMask);
    panel->SetFrameOrigin(SPoint{300, 500});
    CWindow* dialog = Make(Rect(60, 320, 100, 60), Windows::TitledWindowMask);
    document->AddChildWindow(dialog);
    CWindow* menu = Make(Rect(300, 300, 80, 90), Windows::BorderlessWindowMask);
    menu->SetLevel(Windows::PopUpMenuWindowLevel);
    CWindow* tip = Make(Rect(300, 200, 80, 20), Windows::BorderlessWindowMask);
    tip->SetLevel(Windows::ToolTipWindowLevel);
    for (CWindow* window : {panel, dialog, menu, tip})
        window->OrderFront();
    m_Presenter->Sync();

    const auto atom = [this](const char* name) { return XInternAtom(m_Display, name, False); };
    struct SCase
    {
        const char* name;
        CWindow* window;
        const char* type;
        CWindow* owner;
        bool positioned;
    };
    for (const SCase& kind : {SCase{"document", document, "_NET_WM_WINDOW_TYPE_NORMAL", nullptr, false},
                              SCase{"panel", panel, "_NET_WM_WINDOW_TYPE_UTILITY", document, true},
                              SCase{"dialog", dialog, "_NET_WM_WINDOW_TYPE_DIALOG", document, false},
                              SCase{"menu", menu, "_NET_WM_WINDOW_TYPE_POPUP_MENU", nullptr, false},
                              SCase{"tooltip", tip, "_NET_WM_WINDOW_TYPE_TOOLTIP", nullptr, false}})
    {
        SCOPED_TRACE(kind.name);
        const Window window = XWindowOf(kind.window);
        ASSERT_NE(0ul, window);
        EXPECT_EQ(std::vector<Atom>{atom(kind.type)}, AtomsOf(m_Display, window, "_NET_WM_WINDOW_TYPE"));
        Window owner = None;
        XGetTransientForHint(m_Display, window, &owner);
        EXPECT_EQ(kind.owner != nullptr ? XWindowOf(kind.owner) : None, owner);

        XClassHint names{};
        ASSERT_NE(0, XGetClassHint(m_Display, window, &names));
        EXPECT_STREQ(program_invocation_short_name, names.res_name);
        EXPECT_NE(nullptr, names.res_class);
        XFree(names.res_name);
        XFree(names.res_class);
        EXPECT_EQ(std::vector<Atom>{static_cast<Atom>(getpid())},
                  AtomsOf(m_Display, window, "_NET_WM_PID", XA_CARDINAL));
        XWMHints* hints = XGetWMHints(m_Display, window);
        ASSERT_NE(nullptr, hints);
        EXPECT_NE(0, hints->flags & InputHint);
        EXPECT_EQ(True, hints->input);
        XFree(hints);
        std::vector<Atom> protocols = AtomsOf(m_Display, window, "WM_PROTOCOLS");
        std::sort(protocols.begin(), protocols.end());
        std::vector<Atom> expected{atom("WM_DELETE_WINDOW"), atom("WM_TAKE_FOCUS"), atom("_NET_WM_PING")};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, protocols);

        XSizeHints placement{};
        long supplied = 0;
        if (kind.window->GetLevel() > Windows::NormalWindowLevel)
            continue;
        ASSERT_NE(0, XGetWMNormalHints(m_Display, window, &placement, &supplied));
        EXPECT_EQ(0, placement.flags & USPosition) << "no person placed the window";
        EXPECT_EQ(kind.positioned, (placement.flags & PPosition) != 0);
        EXPECT_EQ(StaticGravity, placement.win_gravity) << "the place given is the content's";
    }
}

// A window shows first with its picture, never empty: its X window maps only
// once it has one, which is its background until the display shows it. A new
// size keeps it where it is.
TEST_F(CScreenWindowTest, AWindowShowsWithItsFirstPictureAndKeepsItsPlaceWhenResized)
{
    CWindow* window = Make(Rect(30, 300, 200, 120), Windows::TitledWindowMask);
    const int number = window->GetWindowNumber();
    SScreenWindow asked;
    asked.x = 30;
    asked.y = 40;
    asked.width = 200;
    asked.height = 120;
    m_Presenter->Show(number, asked);
    m_Presenter->Sync();
    EXPECT_EQ(IsUnmapped, AttributesOf(m_Display, XWindowOf(window)).map_state) << "shown without a picture";
    EXPECT_FALSE(m_Presenter->HasPicture(number));

    window->OrderFront();
    m_Presenter->Sync();
    EXPECT_TRUE(m_Presenter->HasPicture(number));
    EXPECT_EQ(IsViewable, AttributesOf(m_Display, XWindowOf(window)).map_state);
    ExpectShows(XWindowOf(window), window->GetBackingStore(), 0, 0);

    // As the host grows its window: the top-left corner stays.
    const XWindowAttributes before = AttributesOf(m_Display, XWindowOf(window));
    const SRect frame = window->GetFrame();
    window->SetFrame(Rect(frame.origin.x, frame.origin.y - 30, frame.size.width + 60, frame.size.height + 30), true);
    m_Presenter->Sync();
    const XWindowAttributes after = AttributesOf(m_Display, XWindowOf(window));
    EXPECT_EQ(260, after.width);
    EXPECT_EQ(150, after.height);
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_FALSE(window->IsPositioned()) << "a new size is no new place";
}

} // namespace
} // namespace Platform::Presenter
