/*
 * Lets light widgets be tested without a window: a host widget, an input manager, a drawing, a
 * widget that shows it and a mouse event, each reduced to plain state that a test sets and reads.
 * The host answers most questions with fixed values and ignores most setters, so what it reports
 * depends on its public fields alone. The input manager keeps plain pointers to widgets, which
 * Forget must clear while the parent links are still intact. The box widget owns its drawing and
 * ties the two together for exactly its own lifetime.
 */
#pragma once

#include "Orvex/GUI/Core/InputManager.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

#include <cstdlib>
#include <vector>

namespace Orvex::GUI::Testing {

/// A native widget that hosts a light widget tree: it records the rectangles
/// the tree invalidates and is really visible unless told otherwise.
class CTestHost : public virtual IWidget
{
public:
    // Grows in call order and is not emptied here, so a test clears it between steps.
    std::vector<Core::C2DRectangle> invalidated;
    // Drives IsReallyVisible only; IsVisible stays true either way.
    bool reallyVisible = true;
    // Reported by GetScreenPosition alone; the other position getters keep returning a default
    // point.
    Core::C2DPoint screenPosition{0, 0};

    void Invalidate(const Core::C2DRectangle& rectangle) override { invalidated.push_back(rectangle); }
    bool IsReallyVisible() const override { return reallyVisible; }
    Core::C2DPoint GetScreenPosition() const override { return screenPosition; }

    bool IsEnabled() const override { return true; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_Events; }
    void SetEnabled(bool) override {}
    Core::C2DSize GetSize() const override { return Core::C2DSize(); }
    Core::IEventProvider& GetSizeEventProvider() override { return m_Events; }
    void SetSize(const Core::C2DSize&) override {}
    void* GetNativeWindow() const override { return nullptr; }
    void SetVisible(bool) override {}
    bool IsVisible() const override { return true; }
    Core::IEventProvider& GetVisibilityEventProvider() override { return m_Events; }
    void SetPosition(const Core::C2DPoint&) override {}
    void Move(const Core::C2DPoint&) override {}
    Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    Core::IEventProvider& GetFocusEventProvider() override { return m_Events; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Core::IEventProvider& GetOpacityEventProvider() override { return m_Events; }
    Core::TIArgEventProvider<const IEvent&>& GetEventsProvider() override { return m_InputEvents; }
    void SetAcceptsFocus(bool) override {}
    bool AcceptsFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override { return m_PointEvents; }
    Core::IEventProvider& GetMouseOverEventProvider() override { return m_Events; }
    void SetHitTestEnabled(bool) override {}
    bool IsHitTestEnabled() const override { return true; }
    // Leaves the recorded list as it is, so a request to redraw everything does not show up there.
    void InvalidateAll() override {}
    void SetCursor(const ICursor*) override {}
    ICursor* GetCursor() override { return nullptr; }
    Core::C2DPoint GetAbsolutePosition() const override { return Core::C2DPoint(); }
    void Close() override {}
    Core::IEventProvider& GetCloseEventProvider() override { return m_Events; }
    bool IsOpen() const override { return true; }
    Core::C2DSize GetNativeSize() const override { return Core::C2DSize(); }
    Core::C2DRectangle GetClientRect() const override { return Core::C2DRectangle(); }
    // Light widgets never ask a host for its timers or its thread.
    System::ITimerProvider& GetTimerProvider() override { std::abort(); }
    // A reference has to be returned and the host has no such object, so a call ends the test
    // process on the spot.
    System::IThreadInvoker& GetThreadInvoker() override { std::abort(); }
    void* GetNativeHandle() const override { return nullptr; }
    void AdjustRect(Core::C2DRectangle&, bool) override {}
    IWidget* GetParentWidget() override { return nullptr; }
    void SetParentWidget(IWidget&) override {}
    // The host names no children, even when a light widget tree hangs below it.
    Containers::IIterator<IWidget>* NewChildrenIterator() override { return nullptr; }
    void PlaceAbove(IWidget&) override {}
    bool CanBecomeKeyView() const override { return false; }
    void SetCanBecomeKeyView(bool) override {}
    Core::C2DPoint GetViewPosition() const override { return Core::C2DPoint(); }
    void ReservedHook() override {}
    void SetDrawMode(int) override {}
    void SetDisplayAfterInvalidate(bool) override {}

private:
    // Shared by the enable, size, visibility, focus, opacity, mouse-over and close getters: a
    // notification sent through one of them reaches the listeners of all. The empty setters send
    // none themselves.
    Core::CEventProvider m_Events;
    Core::TArgEventProvider<const IEvent&> m_InputEvents;
    Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvents;
};

/// Focus, capture and hover as a host keeps them: focus changes are told to
/// the widgets' keyboard targets, and a forgotten widget is dropped from all
/// three when it is one of them or one of their ancestors.
class CTestInputManager : public IInputManager
{
public:
    // No method sets this; a test assigns it directly, and Forget clears it.
    ILightWidget* hover = nullptr;

    // The new focus is stored before anyone is told, so a target that asks GetFocus from
    // OnFocusLost already sees the new widget. Moving from A to B tells A of the loss, then B of
    // the gain, and returns A. Setting B again tells B of a gain once more but of no loss; null
    // only takes the focus away.
    ILightWidget* SetFocus(ILightWidget* widget) override
    {
        ILightWidget* old = m_Focus;
        m_Focus = widget;
        const Private::CDummyEvent event;
        if (old != nullptr && old != widget)
            old->GetKeyboardTarget().OnFocusLost(event);
        if (widget != nullptr)
            widget->GetKeyboardTarget().OnFocusGained(event);
        return old;
    }
    ILightWidget* GetFocus() override { return m_Focus; }
    // Swaps without telling either widget; null ends the capture.
    ILightWidget* SetCapture(ILightWidget* widget) override
    {
        ILightWidget* old = m_Capture;
        m_Capture = widget;
        return old;
    }
    ILightWidget* GetCapture() override { return m_Capture; }
    // Asked about null, this is true while nothing is captured.
    bool IsCaptured(ILightWidget* widget) override { return widget == m_Capture; }
    void Forget(ILightWidget& widget) override
    {
        // Goes through the addresses of the three pointers so that each can be reset in place. No
        // OnFocusLost is sent, so the widget being forgotten is not called back.
        for (ILightWidget** held : {&m_Focus, &m_Capture, &hover})
            if (IsWithin(*held, widget))
                *held = nullptr;
    }

private:
    static bool IsWithin(const ILightWidget* held, const ILightWidget& widget)
    {
        // Climbs from the held widget, itself included, to the root. With A the parent of B and B
        // held, forgetting A matches at the second step; with A held, forgetting B finds nothing
        // and A stays held. A null pointer is within no widget.
        for (; held != nullptr; held = held->GetParent())
            if (held == &widget)
                return true;
        return false;
    }

    // Not owned, like the capture and hover: a widget destroyed without Forget would leave its
    // pointer dangling.
    ILightWidget* m_Focus = nullptr;
    ILightWidget* m_Capture = nullptr;
};

/// A drawing that fills what it is asked to paint with one colour and counts
/// its paints; opaque and hit everywhere unless told otherwise.
class CBoxDrawer : public Graphics::C2DGraphicsBase
{
public:
    CBoxDrawer(const Graphics::CColor& color, const Core::C2DSize& size) : m_Color(color) { SetSize(size); }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override
    {
        // Counted before filling, so a call whose area turns out empty still counts as a paint.
        ++paints;
        surface.SetFillColor(m_Color);
        surface.FillRectangle(GetDrawArea(region));
    }
    // The point is ignored: the whole drawing is hit or none of it is.
    bool HitTest(const Core::C2DPoint&) const override { return hit; }
    bool IsTransparent() const override { return transparent; }
    /// A redraw request of a part of the drawing.
    void AskRedraw(const Core::C2DRectangle& area)
    {
        // Notify belongs to the concrete provider, hence the cast; it throws std::bad_cast if the
        // base ever hands out another kind. Nothing is painted here, only the listeners are told.
        dynamic_cast<Core::TArgEventProvider<const Core::C2DRectangle&>&>(GetRedrawEventProvider()).Notify(area);
    }

    // Mutable because Draw is const.
    mutable int paints = 0;
    bool hit = true;
    bool transparent = false;

private:
    Graphics::CColor m_Color;
};

/// A light widget over a box drawing, at a position.
class CBoxWidget : public CLightWidget
{
public:
    CBoxWidget(const Core::C2DRectangle& rectangle, const Graphics::CColor& color = Graphics::CColor{255, 0, 0})
        : drawer(color, rectangle.GetSize())
    {
        // The rectangle is split: one at (10, 20) of 30 × 40 puts the widget at (10, 20) and gives
        // the drawing only the size 30 × 40.
        SetPosition(Core::C2DPoint(rectangle.x, rectangle.y));
        // Has to wait for this body: the drawing is a member and does not exist yet while the base
        // is being constructed.
        ConnectGraphics();
    }
    // Members are destroyed before the base, so this is the last point at which both the drawing
    // and the widget are still whole.
    ~CBoxWidget() override { DisconnectGraphics(); }

    using CLightWidget::GetGraphics;
    // Declaring this alone would hide any other overload in the base, which is why the base's name
    // is brought in as well.
    Graphics::I2DGraphics& GetGraphics() override { return drawer; }

    // Public so that a test can read the paint count and change the hit and transparency answers.
    CBoxDrawer drawer;
};

/// A mouse event at a position with the left button held or not.
class CTestMouseEvent : public virtual IMouseEvent, public Private::CDummyEvent
{
public:
    explicit CTestMouseEvent(const Core::C2DPoint& position, bool buttonDown = false)
        : m_Position(position), m_ButtonDown(buttonDown)
    {
    }

    // Names the dummy event's version outright, so the answer is the same through whichever base
    // the event is reached.
    INativeEvent* GetNativeEvent() const override { return Private::CDummyEvent::GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierKeyDown(int) const override { return false; }
    // The button asked about is ignored: while the flag is set, every button counts as held.
    bool IsButtonDown(int) const override { return m_ButtonDown; }
    bool IsAnyButtonDown() const override { return m_ButtonDown; }

private:
    Core::C2DPoint m_Position;
    bool m_ButtonDown;
};

/// What an input manager holds a widget as: the focus, the capture or the
/// widget under the mouse.
enum class EHeld
{
    // In the test input manager, focus and capture are set through their methods, hover by
    // assigning the field.
    Focus,
    Capture,
    Hover
};

} // namespace Orvex::GUI::Testing
