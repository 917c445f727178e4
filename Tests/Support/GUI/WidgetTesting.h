/*
 * Test doubles that turn what the widget framework does into lists a test can compare. CTestWindow
 * supplies a real window, its content as a widget and a source of input; CTestWidget is the widget
 * under test. The mouse target, keyboard target and events handler of one CTestWidget write to the
 * same SCalls, so the order of its names shows how mouse, key, focus and opening calls interleave.
 * Drawing is logged apart, in the widget's CCountingDrawer.
 */
#pragma once

#include "Orvex/GUI/Core/CustomWidget.h"
#include "Orvex/GUI/Core/EnableEvent.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"
#include "Platform/Objects/Object.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::GUI::Testing {

// What reached a widget: each call by name, with the position, buttons and
// modifier keys of mouse events and the key code of key events.
struct SCalls
{
    // Grows with each recorded call, while the other two lists skip some, so the indexes need not
    // match: after Enter, Leave, Move the last call is names[2] but positions[1].
    std::vector<std::string> names;
    std::vector<Core::C2DPoint> positions;
    // Filled for mouse, wheel and key events; leaving, focus changes and the events handler's
    // calls add nothing here.
    std::vector<std::string> details;

    void Add(const std::string& name) { names.push_back(name); }
};

// Four fixed places, left button, right button, Shift, Option, with "-" for what is not down: the
// left button with Shift gives "L-S-", nothing held gives "----".
inline std::string Describe(const IMouseEvent& event)
{
    std::string text;
    text += event.IsButtonDown(LeftMouseButton) ? "L" : "-";
    text += event.IsButtonDown(RightMouseButton) ? "R" : "-";
    text += event.IsModifierKeyDown(ShiftModifierKey) ? "S" : "-";
    text += event.IsModifierKeyDown(OptionModifierKey) ? "O" : "-";
    return text;
}

class CRecordingMouseTarget : public IMouseTarget
{
public:
    explicit CRecordingMouseTarget(SCalls& calls) : m_Calls(&calls) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { Mouse("LeftDown", event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Mouse("LeftUp", event); }
    void OnLeftClick(const IMouseEvent& event) override { Mouse("LeftClick", event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { Mouse("LeftDoubleClick", event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Mouse("RightDown", event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Mouse("RightUp", event); }
    void OnRightClick(const IMouseEvent& event) override { Mouse("RightClick", event); }
    void OnRightDoubleClick(const IMouseEvent& event) override { Mouse("RightDoubleClick", event); }
    void OnMouseEnter(const IMouseEvent& event) override { Mouse("Enter", event); }
    void OnMouseMove(const IMouseEvent& event) override { Mouse("Move", event); }
    void OnMouseHover(const IMouseEvent& event) override { Mouse("Hover", event); }
    // Leaving comes as a plain IEvent without position or buttons, so just the name is kept.
    void OnMouseLeave(const IEvent&) override { m_Calls->Add("Leave"); }
    void OnMouseDrag(const IMouseEvent& event) override { Mouse("Drag", event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override
    {
        m_Calls->Add("Wheel");
        // The last character is the Shift mark, not a sign: "-" there means Shift was up. The
        // wheel's position is not recorded.
        m_Calls->details.push_back(std::to_string(event.GetDelta()) +
                                   (event.IsModifierKeyDown(ShiftModifierKey) ? "S" : "-"));
    }

private:
    // Adds one entry to each of the three lists, so positions and details stay in step as long as
    // no wheel or key event comes between.
    void Mouse(const char* name, const IMouseEvent& event)
    {
        m_Calls->Add(name);
        m_Calls->positions.push_back(event.GetPosition());
        m_Calls->details.push_back(Describe(event));
    }

    // Not owned: the SCalls must outlive the target.
    SCalls* m_Calls;
};

class CRecordingKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CRecordingKeyboardTarget(SCalls& calls) : m_Calls(&calls) {}

    void OnKeyDown(const IKeyEvent& event) override { Key("KeyDown", event); }
    void OnKeyUp(const IKeyEvent& event) override { Key("KeyUp", event); }
    void OnKeyEvent(const IKeyEvent& event) override { Key("KeyEvent", event); }
    // The question itself is not recorded. A test sets m_Accepts to false to have the widget
    // refuse keys.
    bool AcceptsKey(const IKeyEvent&) override { return m_Accepts; }
    void OnFocusGained(const IEvent&) override { m_Calls->Add("FocusGained"); }
    void OnFocusLost(const IEvent&) override { m_Calls->Add("FocusLost"); }

    bool m_Accepts = true;

private:
    void Key(const char* name, const IKeyEvent& event)
    {
        m_Calls->Add(name);
        const int character = event.GetCharacter();
        // Lower-case letters are written as themselves, other characters as their number: key code
        // 0 with 'a' gives "0:a", with 'A' "0:65".
        m_Calls->details.push_back(std::to_string(event.GetKeyCode()) + ":" +
                                   (character >= 'a' && character <= 'z'
                                        ? std::string(1, static_cast<char>(character))
                                        : std::to_string(character)));
    }

    SCalls* m_Calls;
};

// The widget's own handler behind one that records opening, closing and
// enabling.
class CRecordingEventsHandler : public CWidgetEventsTarget
{
public:
    CRecordingEventsHandler(IWidgetEventsTarget& next, SCalls& calls) : CWidgetEventsTarget(next), m_Calls(&calls) {}

    bool OnOpen(const IWindowCreateEvent& event) override
    {
        m_Calls->Add("OnOpen");
        // With m_AcceptOpen false the && stops here: the opening is refused and the widget's own
        // handler never hears of it, though the call is recorded.
        return m_AcceptOpen && CWidgetEventsTarget::OnOpen(event);
    }
    void OnClose(const IEvent& event) override
    {
        // Recorded before it is passed on, so calls the next handler causes come later in the
        // list.
        m_Calls->Add("OnClose");
        CWidgetEventsTarget::OnClose(event);
    }
    void OnEnable(const IEnableEvent& event) override
    {
        m_Calls->Add(event.IsEnabled() ? "OnEnable(1)" : "OnEnable(0)");
        CWidgetEventsTarget::OnEnable(event);
    }

    bool m_AcceptOpen = true;

private:
    SCalls* m_Calls;
};

// An opaque drawer of one colour that counts its drawing and keeps the bounds
// of each region it was asked to draw.
class CCountingDrawer : public Graphics::CColorDrawer
{
public:
    explicit CCountingDrawer(const Graphics::CColor& color) : CColorDrawer(color, true) {}

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override
    {
        ++m_Draws;
        // Drawing without a region stores a default rectangle, which keeps one entry in m_Regions
        // for each count in m_Draws.
        m_Regions.push_back(region != nullptr ? region->GetBounds() : Core::C2DRectangle());
        CColorDrawer::Draw(surface, region);
    }

    // Mutable because Draw is const and still has to count.
    mutable int m_Draws = 0;
    mutable std::vector<Core::C2DRectangle> m_Regions;
};

// A custom widget whose drawing, targets and events handler record what
// reaches them; with `ownTargets` false it keeps the embedded targets.
class CTestWidget : public CCustomWidget
{
public:
    // The next handler is asked of CWidget by name: the virtual GetEventsHandler() would return
    // m_Events itself, which would then forward to itself. The recorders keep the address of
    // m_Calls, which is declared before them and so destroyed after them.
    explicit CTestWidget(bool ownTargets = true)
        : CCustomWidget(false), m_Drawer(Graphics::CColor{255, 0, 0}), m_Mouse(m_Calls), m_Keyboard(m_Calls),
          m_Events(CWidget::GetEventsHandler(), m_Calls), m_OwnTargets(ownTargets)
    {
    }

    // Clearing m_Drawn makes this a widget without graphics.
    Graphics::I2DGraphics* GetGraphics() override { return m_Drawn ? &m_Drawer : nullptr; }
    // Records whatever m_OwnTargets says; that flag switches the mouse and keyboard targets alone.
    IWidgetEventsTarget& GetEventsHandler() override { return m_Events; }
    IMouseTarget& GetMouseTarget() override { return m_OwnTargets ? m_Mouse : CWidget::GetMouseTarget(); }
    IKeyboardTarget& GetKeyboardTarget() override
    {
        return m_OwnTargets ? m_Keyboard : CWidget::GetKeyboardTarget();
    }

    // The cast is unchecked: it relies on the native handle being a CView.
    Platform::Views::CView* View() const { return static_cast<Platform::Views::CView*>(GetNativeHandle()); }

    SCalls m_Calls;
    CCountingDrawer m_Drawer;
    CRecordingMouseTarget m_Mouse;
    CRecordingKeyboardTarget m_Keyboard;
    CRecordingEventsHandler m_Events;
    bool m_OwnTargets;
    bool m_Drawn = true;
};

// A borderless window 200 × 150 whose content view a widget adapter wraps,
// with input in framework coordinates of the content (top-left origin).
class CTestWindow
{
public:
    static constexpr int Height = 150;

    CTestWindow()
        : m_Window(Platform::Windows::CWindow::Create(Platform::Objects::SRect{{0, 0}, {200, Height}},
                                                      Platform::Windows::BorderlessWindowMask)),
          m_Input(*m_Window)
    {
        m_Window->MakeKeyAndOrderFront();
    }
    ~CTestWindow() { Platform::Objects::Release(m_Window); }
    // A copy would release the same window a second time.
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;

    IWidget& Content() { return *WrapNativeView(m_Window->GetContentView()); }
    Platform::Windows::CWindow& Window() { return *m_Window; }
    Platform::Windows::CInputSource& Input() { return m_Input; }
    /// A framework point of the content as the window's base coordinates.
    static Platform::Objects::SPoint At(int x, int y)
    {
        // Window coordinates grow upwards, so rows are mirrored: y 0 becomes 149 and y 149 becomes
        // 0. Pixel() takes its point unmirrored.
        return Platform::Objects::SPoint{static_cast<float>(x), static_cast<float>(Height - 1 - y)};
    }
    /// The pixel at a framework point of the content, 0xAARRGGBB.
    std::uint32_t Pixel(int x, int y) const { return m_Window->GetBackingStore().GetPixel(x, y); }
    // Works on the run loop of the calling thread, not on one window, hence static.
    static void RunUntilIdle()
    {
        Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
    }

private:
    // Must stay declared before m_Input, which is built from *m_Window; in the other order it
    // would read an unset pointer.
    Platform::Windows::CWindow* m_Window;
    Platform::Windows::CInputSource m_Input;
};

} // namespace Orvex::GUI::Testing
