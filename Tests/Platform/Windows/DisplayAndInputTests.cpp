/*
 * Checks how a window draws its views and hands input to them, and how views report changes of
 * frame and visible part. Most tests use recording objects: each points at an SRecord kept by the
 * test or its fixture, and methods added to its class at run time write draws, messages and click
 * counts there. Drawing tests then read pixels from the backing store, whose rows count from the
 * top, while base coordinates count from the bottom. Input tests send presses, keys and moves
 * through an input source and compare the recorded messages in order.
 */
#include "Platform/Drawing/Context.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/TrackingArea.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Windows {
namespace {

using namespace Objects;
using Views::CTrackingArea;
using Views::CView;

// What a recording view or tracking owner was sent, and the colour a view
// paints its whole bounds with.
struct SRecord
{
    // Alpha, red, green and blue from the highest byte down, as the backing store gives its
    // pixels; Draw leaves the alpha out and paints opaque.
    std::uint32_t color = 0xFF000000u;
    int draws = 0;
    // Those of the latest draw only: the list is replaced each time, while the two below grow.
    std::vector<SRect> rectsBeingDrawn;
    std::vector<std::string> messages;
    // Filled in step with the messages, so entry i belongs to message i as long as neither list is
    // cleared by itself.
    std::vector<int> clickCounts;
};

// The object holds a bare pointer and does not own the record, which must outlive the messages
// sent to the object.
SRecord* RecordOf(id self)
{
    void* record = nullptr;
    GetInstanceVariable(self, "record", &record);
    return static_cast<SRecord*>(record);
}

// Fills the whole bounds and not just the marked part, so that old pixels left outside the mark
// prove that the display pass clips the drawing.
void Draw(id self, SEL, SRect)
{
    SRecord* record = RecordOf(self);
    CView* view = static_cast<CView*>(self);
    ++record->draws;
    record->rectsBeingDrawn = view->GetRectsBeingDrawn();
    Drawing::CContext* port = Views::CGraphicsContext::GetCurrentContext()->GetGraphicsPort();
    const std::uint32_t c = record->color;
    port->SetFillColor(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1.0);
    const SRect bounds = view->GetBounds();
    port->FillRect(Drawing::SRect{0, 0, bounds.size.width, bounds.size.height});
}

// One function serves all the recorded messages: the selector it was called with tells which of
// them came.
void Record(id self, SEL selector, id event)
{
    RecordOf(self)->messages.push_back(GetSelectorName(selector));
    RecordOf(self)->clickCounts.push_back(static_cast<Events::CEvent*>(event)->GetClickCount());
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

const char* const RecordedMessages[] = {
    "mouseDown:", "mouseUp:",      "mouseDragged:", "rightMouseDown:", "rightMouseUp:", "keyDown:",
    "keyUp:",     "flagsChanged:", "scrollWheel:",  "mouseEntered:",   "mouseMoved:",   "mouseExited:"};

// Makes and registers a class that records messages; views also get a drawing method and accept
// being first responder. A name is meant for one class, so the callers keep the result in a
// static.
Class RecordingClass(Class superclass, const char* name, bool isView)
{
    Class made = AllocateClassPair(superclass, name);
    AddIvar(made, "record", sizeof(void*), 3, "^v");
    for (const char* message : RecordedMessages)
        AddTypedMethod(made, RegisterSelector(message), &Record);
    if (isView)
    {
        AddTypedMethod(made, RegisterSelector("drawRect:"), &Draw);
        AddTypedMethod(made, RegisterSelector("acceptsFirstResponder"), &AnswerYes);
    }
    RegisterClassPair(made);
    return made;
}

Class RecordingViewClass()
{
    static const Class cls = RecordingClass(CView::GetClass(), "DisplayTest_View", true);
    return cls;
}

// Inherits the record variable and the recording methods, so RecordOf works on its instances too.
Class FlippedRecordingViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(RecordingViewClass(), "DisplayTest_FlippedView");
        AddTypedMethod(made, RegisterSelector("isFlipped"), &AnswerYes);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

// The caller owns the view and lets it go once a superview or a window holds it.
CView* CreateRecordingView(Class cls, const SRect& frame, SRecord& record)
{
    CView* view = static_cast<CView*>(CreateInstance(cls));
    view->InitWithFrame(frame);
    SetInstanceVariable(view, "record", &record);
    return view;
}

// A borderless window 100 × 80 whose content view paints grey.
class CWindowFixture : public ::testing::Test
{
protected:
    CWindowFixture()
    {
        m_Window = CWindow::Create(Rect(0, 0, 100, 80), BorderlessWindowMask);
        m_ContentRecord.color = 0xFF808080u;
        CView* content = CreateRecordingView(RecordingViewClass(), Rect(0, 0, 100, 80), m_ContentRecord);
        m_Window->SetContentView(content);
        Release(content);
    }
    ~CWindowFixture() override { Release(m_Window); }

    // The returned pointer is not owned: the content view's reference keeps the view alive.
    CView* AddView(Class cls, const SRect& frame, SRecord& record)
    {
        CView* view = CreateRecordingView(cls, frame, record);
        m_Window->GetContentView()->AddSubview(view);
        Release(view);
        return view;
    }

    // The pixel at (x, y) from the top-left corner of the content.
    std::uint32_t Pixel(int x, int y) const { return m_Window->GetBackingStore().GetPixel(x, y); }

    CWindow* m_Window = nullptr;
    SRecord m_ContentRecord;
};

TEST_F(CWindowFixture, ADisplayPassDrawsOnlyWhatIsMarkedBackToFront)
{
    SRecord redRecord;
    redRecord.color = 0xFFFF0000u;
    CView* red = AddView(RecordingViewClass(), Rect(10, 10, 40, 30), redRecord);
    m_Window->DisplayIfNeeded();
    EXPECT_EQ(1, m_ContentRecord.draws) << "a new backing store draws everything";
    EXPECT_EQ(1, redRecord.draws);
    // The red view covers base x 10..49, y 10..39: rows 40..69 from the top.
    EXPECT_EQ(0xFFFF0000u, Pixel(10, 69));
    EXPECT_EQ(0xFFFF0000u, Pixel(49, 40));
    EXPECT_EQ(0xFF808080u, Pixel(50, 40));
    EXPECT_EQ(0xFF808080u, Pixel(10, 70));

    m_Window->DisplayIfNeeded();
    EXPECT_EQ(1, redRecord.draws) << "nothing marked, nothing drawn";

    // The colour changes along with a small mark, so the pixels show exactly what the next pass
    // paints.
    red->SetNeedsDisplayInRect(Rect(0, 0, 5, 5));
    redRecord.color = 0xFF0000FFu;
    m_Window->DisplayIfNeeded();
    EXPECT_EQ(2, redRecord.draws);
    EXPECT_EQ(2, m_ContentRecord.draws) << "the content behind the marked part is drawn first";
    ASSERT_EQ(1u, redRecord.rectsBeingDrawn.size());
    ExpectRect(Rect(0, 0, 5, 5), redRecord.rectsBeingDrawn[0]);
    // The same mark in the content view's coordinates, where the red view's origin is (10, 10).
    ExpectRect(Rect(10, 10, 5, 5), m_ContentRecord.rectsBeingDrawn[0]);
    EXPECT_EQ(0xFF0000FFu, Pixel(10, 69)) << "inside the marked part";
    EXPECT_EQ(0xFFFF0000u, Pixel(15, 69)) << "outside it the old drawing stays";
    // Row 64 is base y 15, just above the marked y 10 to 14, as column 15 is just right of the
    // marked x 10 to 14.
    EXPECT_EQ(0xFFFF0000u, Pixel(10, 64));

    red->SetHidden(true);
    // The content paints over the place the hidden view leaves.
    m_Window->Display();
    EXPECT_EQ(2, redRecord.draws) << "a hidden view does not draw";
    EXPECT_EQ(0xFF808080u, Pixel(10, 69));
}

TEST_F(CWindowFixture, FlippedViewsDrawFromTheTopAndAlphaBlends)
{
    SRecord parentRecord;
    parentRecord.color = 0xFF00FF00u;
    SRecord childRecord;
    childRecord.color = 0xFFFFFFFFu;
    CView* parent = AddView(FlippedRecordingViewClass(), Rect(0, 0, 100, 80), parentRecord);
    // In the flipped parent this frame covers rows 0 to 9 of the store; in an unflipped one it
    // would cover rows 70 to 79.
    CView* child = CreateRecordingView(RecordingViewClass(), Rect(0, 0, 10, 10), childRecord);
    parent->AddSubview(child);
    Release(child);
    child->SetAlphaValue(0.0f);
    m_Window->Display();
    EXPECT_EQ(0xFF00FF00u, Pixel(0, 0)) << "an invisible child leaves its parent's drawing";

    child->SetAlphaValue(1.0f);
    childRecord.color = 0xFF0000FFu;
    m_Window->Display();
    EXPECT_EQ(0xFF0000FFu, Pixel(0, 0)) << "in a flipped parent the child's origin is the top-left corner";
    EXPECT_EQ(0xFF0000FFu, Pixel(9, 9));
    EXPECT_EQ(0xFF00FF00u, Pixel(10, 10));
}

TEST_F(CWindowFixture, TheBackingStoreIsWrittenAsAPNG)
{
    m_Window->Display();
    Orvex::Tests::CTemporaryFolder folder;
    const std::string path = folder.Join("window.png");
    ASSERT_TRUE(m_Window->GetBackingStore().WriteToPNG(path.c_str()));
    const std::string bytes = Orvex::Tests::ReadFileBytes(path);
    // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes. The size of
    // 100 × 80 is 0x64 and 0x50 in the file.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), bytes.substr(0, 8));
    // IHDR: width and height, big-endian, right after the chunk header.
    EXPECT_EQ(std::string("\0\0\0\x64\0\0\0\x50", 8), bytes.substr(16, 8));
    EXPECT_FALSE(m_Window->GetBackingStore().WriteToPNG(folder.Join("missing/window.png").c_str()));
    // A store that was never given a size has no picture to write.
    EXPECT_FALSE(CBackingStore().WriteToPNG(folder.Join("empty.png").c_str()));
}

TEST_F(CWindowFixture, PressesGoToTheViewUnderTheMouseAndTheRestFollowsIt)
{
    SRecord leftRecord;
    SRecord rightRecord;
    CView* left = AddView(RecordingViewClass(), Rect(0, 0, 50, 80), leftRecord);
    AddView(RecordingViewClass(), Rect(50, 0, 50, 80), rightRecord);
    CInputSource input(*m_Window);

    input.MouseDown(CInputSource::LeftButton, SPoint{10, 10});
    EXPECT_EQ(left, m_Window->GetFirstResponder()) << "a press makes the view first responder";
    // This point lies over the right view, but the drag and the release go to the left one, which
    // took the press.
    input.MouseDrag(CInputSource::LeftButton, SPoint{70, 10});
    input.MouseUp(CInputSource::LeftButton, SPoint{70, 10});
    // Near the first press in place and time, so it counts as the second click although the mouse
    // was dragged away in between.
    input.MouseDown(CInputSource::LeftButton, SPoint{11, 11});
    input.MouseUp(CInputSource::LeftButton, SPoint{11, 11});
    // Keys and modifier changes go to the first responder, still the left view, wherever the mouse
    // is.
    input.KeyDown("a", "a");
    input.FlagsChanged(Events::ShiftKeyMask);
    // The wheel goes to the view under the mouse, and does not make it first responder.
    input.ScrollWheel(SPoint{60, 5}, 1.0f);
    input.MouseDown(CInputSource::RightButton, SPoint{60, 5});
    input.MouseUp(CInputSource::RightButton, SPoint{60, 5});

    EXPECT_EQ((std::vector<std::string>{
                  "mouseDown:", "mouseDragged:", "mouseUp:", "mouseDown:", "mouseUp:", "keyDown:", "flagsChanged:"}),
              leftRecord.messages);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 2, 2, 0, 0}), leftRecord.clickCounts)
        << "the second press is a double click";
    EXPECT_EQ((std::vector<std::string>{"scrollWheel:", "rightMouseDown:", "rightMouseUp:"}), rightRecord.messages);
    // The last event was at (60, 5) in the window, and the mouse location is that point on the
    // screen.
    const SPoint screen = m_Window->ConvertBaseToScreen(SPoint{60, 5});
    EXPECT_FLOAT_EQ(screen.x, Events::CEvent::GetMouseLocation().x);
    EXPECT_FLOAT_EQ(screen.y, Events::CEvent::GetMouseLocation().y);
}

// The desktop says when each press happened: a busy program reading a
// person's quick double click late still numbers it 2, and two clicks made
// apart stay single however close together it reads them.
TEST_F(CWindowFixture, PressesMakeDoubleClicksByWhenTheDesktopSawThem)
{
    SRecord record;
    AddView(RecordingViewClass(), Rect(0, 0, 100, 80), record);
    CInputSource input(*m_Window);
    // The second press comes 0.3 seconds after the first and makes a double click; the next ones
    // come 0.7 and 99 seconds later and start anew. The loop itself takes hardly any time, so
    // counting by when the presses are read would join them all.
    for (const double pressTime : {100.0, 100.3, 101.0, 200.0})
    {
        input.MouseDownAt(CInputSource::LeftButton, SPoint{10, 10}, 0, pressTime);
        input.MouseUp(CInputSource::LeftButton, SPoint{10, 10});
    }
    // A release carries the count of its press, so the presses 1, 2, 1, 1 give eight entries.
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 1, 1, 1, 1}), record.clickCounts);
}

TEST_F(CWindowFixture, TrackingAreasReportEnteringAndLeavingOnceEach)
{
    SRecord viewRecord;
    CView* view = AddView(RecordingViewClass(), Rect(20, 20, 20, 20), viewRecord);
    SRecord ownerRecord;
    static const Class ownerClass = RecordingClass(CObject::GetRootClass(), "DisplayTest_Owner", false);
    // The messages go to the area's owner, here a plain object, and not to the view the area lies
    // on.
    id owner = CreateInstance(ownerClass);
    SetInstanceVariable(owner, "record", &ownerRecord);
    // The empty rectangle does not matter, since InVisibleRect makes the area follow the visible
    // part of the view, base 20 to 40 both ways.
    CTrackingArea* area = CTrackingArea::Create(
        Rect(0, 0, 0, 0),
        CTrackingArea::MouseEnteredAndExited | CTrackingArea::MouseMoved | CTrackingArea::InVisibleRect, owner);
    view->AddTrackingArea(area);
    EXPECT_EQ(2, GetRetainCount(area));
    CInputSource input(*m_Window);

    input.MouseMove(SPoint{5, 5});
    // Coming in sends mouseEntered: and mouseMoved: for the same move; a further move inside sends
    // mouseMoved: alone.
    input.MouseMove(SPoint{25, 25});
    input.MouseMove(SPoint{30, 30});
    input.MouseDrag(CInputSource::LeftButton, SPoint{5, 5}); // not enabled during drags
    // Leaving is reported once, however many moves follow outside.
    input.MouseMove(SPoint{6, 6});
    input.MouseMove(SPoint{7, 7});
    EXPECT_EQ((std::vector<std::string>{"mouseEntered:", "mouseMoved:", "mouseMoved:", "mouseExited:"}),
              ownerRecord.messages);

    ownerRecord.messages.clear();
    input.MouseMove(SPoint{25, 25});
    view->SetHidden(true);
    input.MouseMove(SPoint{26, 26});
    EXPECT_EQ((std::vector<std::string>{"mouseEntered:", "mouseMoved:", "mouseExited:"}), ownerRecord.messages)
        << "hiding the view leaves the area";

    view->RemoveTrackingArea(area);
    // The view has let go of its reference, and only the one from Create is left.
    EXPECT_EQ(1, GetRetainCount(area));
    Release(area);
    Release(owner);
}

TEST(View, FrameChangesArePostedOnlyWhenAskedForAndReal)
{
    struct SObserver
    {
        // A static member function has no access to the test's locals, so the count is reached
        // through a pointer in the observer.
        static void OnChanged(id self, SEL, id notification)
        {
            void* count = nullptr;
            GetInstanceVariable(self, "record", &count);
            ++*static_cast<int*>(count);
            EXPECT_STREQ(Views::ViewFrameDidChangeNotification,
                         static_cast<CNotification*>(notification)->GetName());
        }
    };
    static const Class observerClass = [] {
        Class made = AllocateClassPair(CObject::GetRootClass(), "DisplayTest_FrameObserver");
        AddIvar(made, "record", sizeof(void*), 3, "^v");
        AddTypedMethod(made, RegisterSelector("frameChanged:"), &SObserver::OnChanged);
        RegisterClassPair(made);
        return made;
    }();
    int count = 0;
    id observer = CreateInstance(observerClass);
    SetInstanceVariable(observer, "record", &count);
    CView* view = CView::Create(Rect(0, 0, 10, 10));
    CNotificationCenter::GetDefaultCenter().AddObserver(observer, RegisterSelector("frameChanged:"),
                                                        Views::ViewFrameDidChangeNotification, view);
    view->SetFrameSize(SSize{20, 20});
    EXPECT_EQ(0, count) << "not posting yet";
    view->SetPostsFrameChangedNotifications(true);
    // Posting is on now, but the size is already 20 × 20.
    view->SetFrameSize(SSize{20, 20});
    EXPECT_EQ(0, count) << "no change";
    view->SetFrameOrigin(SPoint{1, 2});
    // The origin is the same as in the line before, but the size grows from 20 to 30, so this is
    // the second real change.
    view->SetFrame(Rect(1, 2, 30, 30));
    EXPECT_EQ(2, count);
    // The centre is shared, so the observer is taken off it before being released.
    CNotificationCenter::GetDefaultCenter().RemoveObserver(observer);
    Release(view);
    Release(observer);
}

TEST(View, TheVisibleRectIsWhatTheSuperviewsLeave)
{
    CView* root = CView::Create(Rect(0, 0, 50, 50));
    // Covers x 40 to 60 and y -5 to 15 of the root, whose bounds leave x 40 to 50 and y 0 to 15.
    // Seen from the child's own origin that is (0, 5), 10 wide and 15 high.
    CView* child = CView::Create(Rect(40, -5, 20, 20));
    root->AddSubview(child);
    ExpectRect(Rect(0, 5, 10, 15), child->GetVisibleRect());
    // Wholly outside the root's 50 × 50, so nothing is left to see.
    child->SetFrameOrigin(SPoint{60, 60});
    EXPECT_TRUE(IsEmptyRect(child->GetVisibleRect()));
    Release(child);
    Release(root);
}

} // namespace
} // namespace Platform::Windows
