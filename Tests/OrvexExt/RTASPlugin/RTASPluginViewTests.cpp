/*
 * Runs the plug-in's editor window against a simulated host and checks that it follows the host's
 * window. The fixture builds an effect process around a plain editor that counts its loads, then
 * gives the process to a CHostInstance. Tests attach, detach or set a port through the host,
 * change the editor's size or opacity, and read the resulting native windows and host commands.
 * The key tests send events to the editor window and see what arrives in the application's event
 * queue. That queue outlives a single test, so it is emptied before and after each one.
 */
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/Core/EventProvider.h"
#include "OrvexExt/RTASPlugin/MyRTASWindow.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "OrvexExt/RTASPlugin/RTASPluginView.h"
#include "OrvexExt/RTASPlugin/RTASPluginViewHelper.h"
#include "Platform/Events/Event.h"
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostWindows/HostPort.h"
#include "Platform/HostWindows/HostWindow.h"
#include "Platform/Objects/String.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace OrvexExt::Tests {
namespace {

using Orvex::Core::C2DSize;
using Platform::HostSDK::CHostInstance;
using Platform::HostWindows::CHostPort;
using Platform::HostWindows::CHostWindow;
using Platform::Objects::SRect;
using NativeWindow = Platform::Windows::CWindow;

constexpr const char* PluginTitle = "Zuroravo Quillon";

/// An editor that opens a plain view of its size in the view it is given and
/// counts how often it had to load (open while closed).
class CPlainViewEditor : public Orvex::Audio::Plugin::IPluginGUI
{
public:
    explicit CPlainViewEditor(C2DSize size) : m_Size(size) {}
    // Closing here releases the view even when nobody closed the editor first.
    ~CPlainViewEditor() override { Close(); }

    void OnIdle() override {}
    bool Serialize(Orvex::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Orvex::Serialization::IReadDataStream&) override { return true; }
    void SetGUIConnections(const Orvex::Audio::Plugin::IPluginGUIConnections*) override {}

    // Opening an editor that is already open keeps its view and only moves it to the new parent,
    // so `loads` grows just for the first Open and for the first one after a Close. A null parent
    // is refused before anything is created.
    bool Open(void* parentView) override
    {
        // The cast goes through `id` because a void pointer must be turned back into the type it
        // was made from before it is cast further down.
        auto* parent = static_cast<Platform::Views::CView*>(static_cast<Platform::Objects::id>(parentView));
        if (parent == nullptr)
            return false;
        if (m_View == nullptr)
        {
            m_View = Platform::Views::CView::Create(SRect{{0.0f, 0.0f}, SizeOf(m_Size)});
            ++loads;
        }
        m_View->RemoveFromSuperview();
        parent->AddSubview(m_View);
        return true;
    }
    // May be called repeatedly, as the destructor does after an earlier Close. Clearing m_View is
    // what makes the next Open create a new view and count a load.
    void Close() override
    {
        if (m_View == nullptr)
            return;
        m_View->RemoveFromSuperview();
        Platform::Objects::Release(m_View);
        m_View = nullptr;
    }
    void SetVisible(bool visible) override
    {
        if (m_View != nullptr)
            m_View->SetHidden(!visible);
    }
    void SetBounds(const SBounds&) override {}
    void Redraw() override {}
    C2DSize GetSize() const override { return m_Size; }
    const char* GetInfoText() const override { return ""; }
    void* GetNativeHandle() const override { return m_View; }
    // Size changes and general changes share one provider, so a Resize reaches listeners of
    // either.
    Orvex::Core::IEventProvider* GetSizeChangedEventProvider() override { return &m_Changed; }
    Orvex::Core::IEventProvider* GetChangeEventProvider() override { return &m_Changed; }
    float GetOpacity() const override { return m_Opacity; }
    Orvex::Core::IEventProvider* GetOpacityChangedEventProvider() override { return &m_OpacityChanged; }

    /// What the editor's skin window does when its size changes.
    void Resize(C2DSize size)
    {
        // The size is stored before the notification so that a listener calling GetSize reads the
        // new one. Listeners are notified even if the size is the same as before, which the resize
        // test uses.
        m_Size = size;
        if (m_View != nullptr)
            m_View->SetFrameSize(SizeOf(size));
        m_Changed.Notify();
    }
    void SetOpacity(float opacity)
    {
        // Stored first for the same reason as the size: listeners read the value back through
        // GetOpacity.
        m_Opacity = opacity;
        m_OpacityChanged.Notify();
    }
    Platform::Views::CView* GetView() const { return m_View; }

    int loads = 0;

private:
    static Platform::Objects::SSize SizeOf(C2DSize size)
    {
        return Platform::Objects::SSize{float(size.width), float(size.height)};
    }

    C2DSize m_Size;
    float m_Opacity = 1.0f;
    // Owned from Open until Close; null means the editor is closed.
    Platform::Views::CView* m_View = nullptr;
    Orvex::Core::CEventProvider m_Changed;
    Orvex::Core::CEventProvider m_OpacityChanged;
};

/// The top-left corner of a window's content, and of a window's frame, in
/// screen coordinates with y downwards from the screen's bottom (negated).
struct SCorner
{
    float x;
    // The y coordinate of the upper edge, computed as origin plus height, so a larger value lies
    // higher on the screen.
    float top;
};

// Measures the area inside the window's decorations. A content rectangle at y 100 with height 300
// has its top at 400.
SCorner ContentCorner(const NativeWindow& window)
{
    const SRect content = window.ContentRectForFrameRect(window.GetFrame());
    return SCorner{content.origin.x, content.origin.y + content.size.height};
}

// Meant for the editor window, which is borderless, so its frame is also its content.
SCorner FrameCorner(const NativeWindow& window)
{
    const SRect frame = window.GetFrame();
    return SCorner{frame.origin.x, frame.origin.y + frame.size.height};
}

Platform::Objects::SSize ContentSize(const NativeWindow& window)
{
    return window.ContentRectForFrameRect(window.GetFrame()).size;
}

// TakeNextEvent hands over a reference with each event, which the caller must release; null means
// the queue is empty.
void DrainEventQueue()
{
    while (Platform::Events::CEvent* event = Platform::Windows::CApplication::TakeNextEvent())
        Platform::Objects::Release(event);
}

class RTASPluginViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Events left by an earlier test would otherwise be counted as this test's keys.
        DrainEventQueue();
        // The fixture never deletes the editor, the filter or the process; it passes them on here
        // and keeps plain pointers to look at them. Those pointers must not be used after m_Host
        // is reset.
        m_Editor = new CPlainViewEditor(C2DSize(300, 200));
        CEffectProcess* made =
            RTASPlugin::CreateRTASEffectProcess(new CProbeFilter(), 50.0, m_Editor, TestProductInfo());
        m_Process = dynamic_cast<RTASPlugin::CRTASEffectProcess*>(made);
        m_Host = CHostInstance::Create(made, Platform::HostSDK::SHostInstanceSettings{}, HostID);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_Host
        // without checking it.
        ASSERT_NE(m_Host, nullptr);
    }
    void TearDown() override
    {
        // The host goes first, so that events posted during its shutdown are drained as well.
        m_Host.reset();
        DrainEventQueue();
    }

    // Dereferences without a check, which holds here because the process was made with an editor.
    // A process without one has no helper, as the last test shows.
    RTASPlugin::CRTASPluginViewHelper& Helper() { return *m_Process->GetViewHelper(); }
    RTASPlugin::CMyRTASWindow& EditorWindow() { return Helper().GetWindow(); }
    NativeWindow* EditorNativeWindow()
    {
        return static_cast<NativeWindow*>(static_cast<Platform::Objects::id>(EditorWindow().GetNativeHandle()));
    }
    // The tests ask for this only after AttachView has succeeded.
    NativeWindow& HostWindow() { return m_Host->GetPluginWindow()->GetHostWindow().GetWindow(); }

    /// Where the editor window sits within the host window's content.
    SCorner EditorOffsetIn(const NativeWindow& host)
    {
        const SCorner content = ContentCorner(host);
        const SCorner editor = FrameCorner(*EditorNativeWindow());
        // Both offsets grow away from the content's top-left corner, to the right and downwards.
        // Since `top` grows upwards, the vertical difference is taken the other way round: a
        // content top of 400 and an editor top of 370 give 30.
        return SCorner{editor.x - content.x, content.top - editor.top};
    }

    // Given to the host instance at creation and expected again in two fields of the resize
    // record.
    static constexpr std::int32_t HostID = 7;
    CPlainViewEditor* m_Editor = nullptr;
    RTASPlugin::CRTASEffectProcess* m_Process = nullptr;
    std::unique_ptr<CHostInstance> m_Host;
};

TEST_F(RTASPluginViewTest, AttachingPlacesABorderlessEditorWindowOverTheHostsWindow)
{
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);

    NativeWindow& host = HostWindow();
    EXPECT_STREQ(host.GetTitle()->GetUTF8String(), PluginTitle);
    // The host's window takes its content size from the editor, which was created at 300 by 200.
    EXPECT_EQ(ContentSize(host).width, 300.0f);
    EXPECT_EQ(ContentSize(host).height, 200.0f);

    NativeWindow* editor = EditorNativeWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetParentWindow(), &host);
    EXPECT_EQ(editor->GetStyleMask(), unsigned(Platform::Windows::BorderlessWindowMask));
    EXPECT_STREQ(editor->GetTitle()->GetUTF8String(), "__VLMCMyRTASWindow");
    EXPECT_TRUE(editor->IsExcludedFromWindowsMenu());
    EXPECT_FALSE(editor->HasShadow());
    // The editor must be ordered directly above this particular host window, hence the comparison
    // with its window number.
    EXPECT_EQ(editor->GetOrderedAbove(), host.GetWindowNumber());
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(ContentSize(*editor).width, 300.0f);
    EXPECT_EQ(ContentSize(*editor).height, 200.0f);
    const SCorner offset = EditorOffsetIn(host);
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.top, 0.0f);

    ASSERT_NE(m_Editor->GetView(), nullptr);
    // The editor's view lives in the plug-in's own window, not in the host's.
    EXPECT_EQ(m_Editor->GetView()->GetWindow(), static_cast<Platform::Objects::id>(editor));
    EXPECT_TRUE(Helper().IsAttached());
    EXPECT_EQ(host.GetAlphaValue(), 1.0f);
}

TEST_F(RTASPluginViewTest, ASecondAttachOnlyMovesTheEditorAndOneAfterADetachReopensIt)
{
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    // The second attach finds the editor open, so its view is kept and not loaded again.
    EXPECT_EQ(m_Editor->loads, 1);
    EXPECT_EQ(EditorNativeWindow()->GetParentWindow(), &HostWindow());

    m_Host->DetachView();
    EXPECT_FALSE(Helper().IsAttached());
    // Detaching closes the editor itself, not just its window, which is why the attach below
    // counts a second load.
    EXPECT_EQ(m_Editor->GetView(), nullptr);
    EXPECT_FALSE(EditorWindow().IsOpen());

    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    EXPECT_EQ(m_Editor->loads, 2);
    EXPECT_TRUE(Helper().IsAttached());
    EXPECT_EQ(EditorNativeWindow()->GetParentWindow(), &HostWindow());
    EXPECT_TRUE(EditorNativeWindow()->IsVisible());
}

TEST_F(RTASPluginViewTest, ThePortsOriginPlacesTheEditorWithinTheHostWindow)
{
    struct SCase
    {
        int left;
        int top;
        float x;
        float y;
    };
    // The negated port origin is the editor's offset, so (-20, -30) places it 20 right and 30
    // down. If either coordinate is positive, both offsets become 0, as with (5, -30).
    const SCase cases[] = {{-20, -30, 20.0f, 30.0f}, {5, -30, 0.0f, 0.0f}, {-20, 4, 0.0f, 0.0f}, {0, 0, 0.0f, 0.0f}};
    CHostWindow window(SRect{{100.0f, 100.0f}, {400.0f, 300.0f}}, Platform::HostWindows::DocumentWindowClass,
                       PluginTitle);
    ASSERT_EQ(m_Host->OpenView(), kSDKNoError);
    for (const SCase& test : cases)
    {
        CHostPort port(&window, {test.left, test.top, test.left + 400, test.top + 300});
        m_Host->GetInstance().SetViewPort(&port);
        const SCorner offset = EditorOffsetIn(window.GetWindow());
        EXPECT_EQ(offset.x, test.x) << test.left << ", " << test.top;
        EXPECT_EQ(offset.top, test.y) << test.left << ", " << test.top;
    }
    // Closes the view while the host window still exists; `window` is destroyed only at the end of
    // the test.
    m_Host->CloseView();
}

TEST_F(RTASPluginViewTest, APortWithoutAWindowChangesNothing)
{
    ASSERT_EQ(m_Host->OpenView(), kSDKNoError);
    // A port with no window at all: the view is open, but there is nothing to attach to.
    CHostPort lost(nullptr, {0, 0, 300, 200});
    m_Host->GetInstance().SetViewPort(&lost);
    EXPECT_FALSE(Helper().IsAttached());
    EXPECT_FALSE(EditorWindow().IsOpen());

    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    {
        // The inner scope destroys this window at its closing brace, so `lost` then refers to a
        // window that no longer exists.
        CHostWindow gone(SRect{{0.0f, 0.0f}, {10.0f, 10.0f}}, Platform::HostWindows::DocumentWindowClass, "Gone");
        lost = CHostPort(&gone, {0, 0, 10, 10});
    }
    m_Host->GetInstance().SetViewPort(&lost);
    // The earlier attachment survives unchanged: same parent window, same view and no second load.
    EXPECT_TRUE(Helper().IsAttached());
    EXPECT_EQ(EditorNativeWindow()->GetParentWindow(), &HostWindow());
    EXPECT_NE(m_Editor->GetView(), nullptr);
    EXPECT_EQ(m_Editor->loads, 1);
}

TEST_F(RTASPluginViewTest, TheHostHonoursAResizeRequestWithTheRecordItExpects)
{
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    m_Editor->Resize(C2DSize(500, 320));

    const std::vector<std::vector<unsigned char>> commands = m_Host->GetHostCommands();
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<unsigned char>& record = commands[0];
    // Eight 32-bit fields take the first 32 bytes and a 16-bit length sits at offset 36, which
    // makes 38 in total. The four bytes between them are not checked.
    ASSERT_EQ(record.size(), 38u);
    std::uint32_t fields[8] = {};
    // Copied out because a byte buffer may not be read directly through an integer pointer.
    std::memcpy(fields, record.data(), sizeof fields);
    const std::uint32_t expected[8] = {HostID,
                                       MakeSDKFourCC("SETV"),
                                       MakeSDKFourCC("WNRS"),
                                       MakeSDKFourCC("DGDN"),
                                       MakeSDKFourCC("Proc"),
                                       HostID,
                                       0,
                                       0};
    for (int field = 0; field < 8; ++field)
        EXPECT_EQ(fields[field], expected[field]) << "field " << field;
    std::int16_t length = 0;
    std::memcpy(&length, record.data() + 36, sizeof length);
    // The record carries its own total size.
    EXPECT_EQ(length, 38);

    const SDKRect rect = m_Process->GetPlugInView()->GetRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    // The rectangle starts at 0, 0, so bottom is the height and right the width: 500 by 320 gives
    // bottom 320 and right 500.
    EXPECT_EQ(rect.bottom, 320);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(m_Host->GetResizeCount(), 1);
    EXPECT_EQ(ContentSize(HostWindow()).width, 500.0f);
    EXPECT_EQ(ContentSize(HostWindow()).height, 320.0f);
    EXPECT_EQ(ContentSize(*EditorNativeWindow()).width, 500.0f);
    EXPECT_EQ(ContentSize(*EditorNativeWindow()).height, 320.0f);

    // A notification without a new size asks nothing of the host.
    m_Editor->Resize(C2DSize(500, 320));
    EXPECT_EQ(m_Host->GetHostCommands().size(), 1u);
}

TEST_F(RTASPluginViewTest, ASizeChangeWhileDetachedWaitsForTheNextAttach)
{
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    m_Host->DetachView();
    // The editor has no view at this point, so Resize only stores the size and notifies. With no
    // window attached, no command goes to the host.
    m_Editor->Resize(C2DSize(420, 260));
    EXPECT_TRUE(m_Host->GetHostCommands().empty());

    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    // The new size is picked up while attaching, so no resize command is needed even now.
    EXPECT_TRUE(m_Host->GetHostCommands().empty());
    EXPECT_EQ(ContentSize(HostWindow()).width, 420.0f);
    EXPECT_EQ(ContentSize(HostWindow()).height, 260.0f);
    EXPECT_EQ(ContentSize(*EditorNativeWindow()).width, 420.0f);
    EXPECT_EQ(ContentSize(*EditorNativeWindow()).height, 260.0f);
}

TEST_F(RTASPluginViewTest, TheHostWindowTakesTheEditorsOpacity)
{
    // Set before there is a host window, this value has to be applied by the attach; the later 0.5
    // arrives through the change notification.
    m_Editor->SetOpacity(0.8f);
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    EXPECT_FLOAT_EQ(HostWindow().GetAlphaValue(), 0.8f);
    m_Editor->SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(HostWindow().GetAlphaValue(), 0.5f);
}

// Sends keys to the editor window and reads back what was passed on. Events are told apart by
// their time stamps alone, so each test chooses its times with care. The editor must be attached
// before a key is typed.
class RTASPluginKeyTest : public RTASPluginViewTest
{
protected:
    /// A key-down typed in the editor window at `time` seconds.
    void TypeKey(double time)
    {
        NativeWindow* editor = EditorNativeWindow();
        Platform::Events::CEvent* event = Platform::Events::CEvent::CreateKeyEvent(
            Platform::Events::KeyDown, {10.0f, 10.0f}, 0, time, editor, "a", "a");
        editor->SendEvent(event);
        Platform::Objects::Release(event);
    }

    /// Takes the queue's events; returns their time stamps.
    static std::vector<double> TakeQueue()
    {
        std::vector<double> stamps;
        while (Platform::Events::CEvent* event = Platform::Windows::CApplication::TakeNextEvent())
        {
            stamps.push_back(event->GetTimestamp());
            Platform::Objects::Release(event);
        }
        return stamps;
    }

    static std::unique_ptr<CHostWindow> MakeDocument(const char* title)
    {
        return std::make_unique<CHostWindow>(SRect{{0.0f, 0.0f}, {50.0f, 50.0f}},
                                             Platform::HostWindows::DocumentWindowClass, title);
    }
};

TEST_F(RTASPluginKeyTest, AKeyGoesToTheFrontDocumentWindowThatIsNoPluginWindow)
{
    ASSERT_EQ(m_Host->AttachView(PluginTitle), kSDKNoError);
    const std::unique_ptr<CHostWindow> session = MakeDocument("Session");
    // This window is made after the session window and bears the plug-in window's title, so it has
    // to be passed over by title for the session to get the key.
    const std::unique_ptr<CHostWindow> plugin = MakeDocument(RTASPlugin::CMyRTASWindow::WindowTitle);

    // A first key at the clock's start is no repeat of anything.
    TypeKey(0.0);
    EXPECT_TRUE(session->IsActive());
    EXPECT_EQ(TakeQueue(), std::vector<double>{0.0});

    TypeKey(2.0);
    EXPECT_EQ(TakeQueue(), std::vector<double>{2.0});

    // The same event back from the queue is not handed on again.
    TypeKey(2.0);
    EXPECT_TRUE(TakeQueue().empty());
    // A different time stamp makes this a new key, so it is handed on although the previous one
    // was held back.
    TypeKey(2.5);
    EXPECT_EQ(TakeQueue(), std::vector<double>{2.5});
}

TEST_F(RTASPluginKeyTest, AKeyIsDroppedWhenEveryWindowIsAPluginWindow)
{
    // Here the host's own window bears the plug-in title too, which leaves no document window that
    // may receive the key.
    ASSERT_EQ(m_Host->AttachView(RTASPlugin::CMyRTASWindow::WindowTitle), kSDKNoError);
    const std::unique_ptr<CHostWindow> other = MakeDocument(RTASPlugin::CMyRTASWindow::WindowTitle);

    TypeKey(3.0);
    EXPECT_TRUE(TakeQueue().empty());
    EXPECT_FALSE(other->IsActive());
    EXPECT_EQ(Platform::HostWindows::GetActiveWindow(), nullptr);
}

// Covers a process made without an editor. It has no view helper, yet opening, drawing, attaching
// and closing must still work.
TEST(RTASPluginViewWithoutEditorTest, TheSDKsViewAnswersAndTheCustomViewDrawsNothing)
{
    CHostedProcess hosted(new CProbeFilter());
    EXPECT_EQ(hosted.Process().GetViewHelper(), nullptr);
    ASSERT_EQ(hosted.Host().OpenView(), kSDKNoError);
    auto* view = dynamic_cast<RTASPlugin::CRTASPluginView*>(hosted.Process().GetPlugInView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGUI(), nullptr);
    hosted.Host().GetInstance().DrawView(SDKRect{0, 0, 10, 10});
    // The draw call reaches the custom view, which does not pass it on to the SDK's drawing.
    EXPECT_EQ(view->GetSDKDrawCount(), 0);
    const SDKRect rect = hosted.Host().GetViewRect();
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_EQ(rect.right, 0);
    ASSERT_EQ(hosted.Host().AttachView(PluginTitle), kSDKNoError);
    // Without an editor, attaching still leaves the host's port with the process.
    EXPECT_EQ(hosted.Process().GetViewPort(), &hosted.Host().GetPluginWindow()->GetPort());
    hosted.Host().CloseView();
    // Closing makes the process give up its view, so `view` must not be used from here on.
    EXPECT_EQ(hosted.Process().GetPlugInView(), nullptr);
}

} // namespace
} // namespace OrvexExt::Tests
