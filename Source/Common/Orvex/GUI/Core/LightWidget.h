#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/2WaysIterator.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/WidgetBase.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace Orvex::Graphics {
class IBitmap;
class IDrawSurface;
class ISimple2DRegion;
} // namespace Orvex::Graphics

namespace Orvex::GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

/// A windowless widget: a position in its parent, a drawing, flags and a list
/// of child light widgets in z order (first child painted first, the last one
/// on top). A whole tree is hosted by one native widget, which paints it and
/// routes input into it; the top-level widget of the tree holds that host and
/// its input manager, every other widget reaches them through its parent.
/// Positions are whole pixels in the parent's coordinates (the host's for a
/// top-level widget), origin at the top-left corner, y downwards.
/// Thread: the GUI thread of the host. Real-time safe: no.
/// Ownership: a parent owns the children added as owned and destroys them with
/// itself; borrowed children outlive their parent's hold on them. Host and
/// input manager are borrowed.
class ILightWidget : public virtual IWidgetBase
{
public:
    /// The native widget hosting the tree: the parent's host when there is a
    /// parent, else the stored one; null when none.
    virtual IWidget* GetHost() const = 0;
    /// The host's input manager, found as `GetHost` finds the host.
    virtual IInputManager* GetInputManager() const = 0;
    /// Makes the widget top-level: it leaves its parent, then stores `host` and
    /// `inputManager` (both may be null).
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() const = 0;
    /// Moves the widget into `parent`'s children (null: into none), owned or
    /// borrowed; host and input manager are then reached through the parent.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    /// Puts `child` on top of the children, or, when it is one already, only
    /// changes whether it is owned.
    virtual void AddChild(ILightWidget& child, bool owned) = 0;
    /// Takes `child` out of the children, leaving it alive; returns whether it
    /// was owned (the caller owns it now), false when it was not a child.
    virtual bool RemoveChild(ILightWidget& child) = 0;
    /// Takes out every child, destroying the owned ones.
    virtual void RemoveAllChildren() = 0;
    /// A new iterator over the children, bottom-most first, standing past the
    /// end. Ownership: the caller's; the children stay the widget's. Valid while
    /// the children do not change.
    virtual Containers::I2WaysIterator<ILightWidget>* GetChildren() = 0;
    /// The widget's own drawing, without its children. Ownership: the widget's.
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetGraphics() const = 0;
    /// The drawing of the widget together with its visible children, clipped
    /// to each child's drawing; its size is the widget's drawing's.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    /// Where the host delivers keys and focus changes for this widget.
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    /// Where the host delivers mouse events for this widget, in its coordinates.
    virtual IMouseTarget& GetMouseTarget() = 0;
    /// The display state (disabled, normal, focused, mouse over), notifying
    /// its listeners only when it changes.
    virtual Core::TIConstValue<EWidgetState>& GetState() = 0;
    /// Whether the widget keeps an off-screen 32-bit copy of itself and its
    /// children, repainted only after something inside was invalidated. Turning
    /// it off frees the copy at once.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
};

/// The base of every light widget: all of `ILightWidget` except the drawing.
///
/// A concrete widget owns or holds a drawing, returns it from GetGraphics
/// (with `using CLightWidget::GetGraphics;` beside it, which keeps the const
/// form visible), calls ConnectGraphics at the end of its constructor and
/// DisconnectGraphics first thing in its destructor; it usually puts its own
/// input handlers in place by overriding GetDefaultMouseTarget and
/// GetDefaultKeyboardTarget.
///
/// Invalidation climbs the tree: an area is moved into the parent, clipped to
/// it and reduced by the opaque visible siblings above before it reaches the
/// host. A widget that is destroyed or leaves its tree first has the input
/// manager forget it, so that focus, capture and hover never point at it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as `ILightWidget`; the widget keeps its own cursor clone and,
/// when buffered or translucent, one off-screen bitmap.
class CLightWidget : public virtual ILightWidget
{
public:
    /// Draws the widget with its visible children, in z order, each clipped to
    /// its own drawing; through a 32-bit bitmap when the widget is buffered or
    /// its opacity byte is below 255.
    class CRecursiveGraphics : public virtual Graphics::I2DGraphics
    {
    public:
        explicit CRecursiveGraphics(CLightWidget& widget);
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;
        ~CRecursiveGraphics() override;

        /// `surface` has its origin at the widget's top-left corner; `region`
        /// (null: everything) is in the widget's coordinates.
        void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
        /// The widget's drawing, else any child's recursive graphics.
        bool HitTest(const Core::C2DPoint& point) const override;
        Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() override;
        bool IsTransparent() const override;
        Core::C2DSize GetSize() const override;
        void SetSize(const Core::C2DSize& size) override;
        Core::IEventProvider& GetSizeEventProvider() override;

        void SetBuffered(bool buffered);
        bool IsBuffered() const { return m_Buffered; }

    private:
        void OnAreaInvalidated(const Core::C2DRectangle& area);
        void DrawThroughBuffer(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region,
                               const Graphics::ISimple2DRegion& paintRegion, int opacityByte) const;

        CLightWidget& m_Widget;
        Core::TArgEventProvider<const Core::C2DRectangle&> m_Redraw;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_AreaCommand;
        bool m_Buffered = false;
        mutable std::unique_ptr<Graphics::IBitmap> m_Buffer;
        mutable bool m_Dirty = true;
    };

    /// Takes the mouse for its widget: keeps the mouse-over flag and the
    /// state, takes the focus on a press, and passes every event on to the
    /// widget's default mouse target and its events listeners.
    class CLightMouseTarget : public IMouseTarget
    {
    public:
        explicit CLightMouseTarget(CLightWidget& widget) : m_Widget(widget) {}

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnLeftClick(const IMouseEvent& event) override;
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent& event) override;
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseHover(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

        bool IsMouseOver() const { return m_MouseOver; }
        bool AcceptsFocus() const { return m_AcceptsFocus; }
        void SetAcceptsFocus(bool accepts) { m_AcceptsFocus = accepts; }

    private:
        void OnButtonDown(void (IMouseTarget::*operation)(const IMouseEvent&), const IMouseEvent& event);
        void SetMouseOver(bool over);
        template <class Event>
        void Forward(void (IMouseTarget::*operation)(const Event&), const Event& event);

        CLightWidget& m_Widget;
        bool m_MouseOver = false;
        bool m_AcceptsFocus = false;
    };

    /// Takes keys and focus changes for its widget: keeps the state and
    /// passes every event on to the widget's default keyboard target and its
    /// events listeners.
    class CLightKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& widget) : m_Widget(widget) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnKeyEvent(const IKeyEvent& event) override;
        bool AcceptsKey(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        void OnFocusLost(const IEvent& event) override;

    private:
        void OnFocusChanged(void (IKeyboardTarget::*operation)(const IEvent&), const IEvent& event);
        template <class Event>
        void Forward(void (IKeyboardTarget::*operation)(const Event&), const Event& event);

        CLightWidget& m_Widget;
    };

    /// Visible, enabled, hit-testable, at (0, 0), opaque, state normal, with
    /// the arrow cursor; no parent, host or children.
    CLightWidget();
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;
    /// Has the input manager forget the widget, leaves the parent, takes out
    /// the children (destroying the owned ones).
    ~CLightWidget() override;

    // ILightWidget
    IWidget* GetHost() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override;
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget& child, bool owned) override;
    bool RemoveChild(ILightWidget& child) override;
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget>* GetChildren() override;
    Graphics::I2DGraphics& GetGraphics() override = 0;
    const Graphics::I2DGraphics& GetGraphics() const override;
    Graphics::I2DGraphics& GetRecursiveGraphics() override;
    IKeyboardTarget& GetKeyboardTarget() override;
    IMouseTarget& GetMouseTarget() override;
    Core::TIConstValue<EWidgetState>& GetState() override;
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override;

    // IEnable
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    /// Does not invalidate: a drawing that looks different when disabled
    /// follows the state value.
    void SetEnabled(bool enabled) override;

    // IObject
    void* GetNativeWindow() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    /// The own flag and a really visible host; the parents' flags are not
    /// consulted (a hidden parent stops drawing, invalidation and hit testing).
    bool IsReallyVisible() const override;
    Core::IEventProvider& GetVisibilityEventProvider() override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusEventProvider() override;
    /// Stored as given, not clamped; a NaN changes nothing.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityEventProvider() override;
    Core::TIArgEventProvider<const IEvent&>& GetEventsProvider() override;

    // IWidgetBase
    void SetAcceptsFocus(bool accepts) override;
    bool AcceptsFocus() const override;
    bool IsMouseOver() const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override;
    Core::IEventProvider& GetMouseOverEventProvider() override;
    void SetHitTestEnabled(bool enabled) override;
    bool IsHitTestEnabled() const override;
    void Invalidate(const Core::C2DRectangle& rectangle) override;
    void InvalidateAll() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() override;
    Core::C2DPoint GetAbsolutePosition() const override;

    /// The top-left corner on the screen; (0, 0) without a host.
    virtual Core::C2DPoint GetScreenPosition() const;
    /// Notified after every invalidation that was not dropped.
    virtual Core::IEventProvider& GetInvalidatedEventProvider();
    /// Notified with the rectangle of every invalidation that was not
    /// dropped, in the widget's coordinates.
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidatedAreaEventProvider();
    /// The drawing's size.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    /// Never notified by the widget: the drawing's own size event tells of
    /// size changes.
    Core::IEventProvider& GetSizeEventProvider() override;
    /// Where the light mouse and keyboard targets pass events on: targets that
    /// do nothing, unless a concrete widget overrides these.
    virtual IKeyboardTarget& GetDefaultKeyboardTarget();
    virtual IMouseTarget& GetDefaultMouseTarget();

    /// Moves a point in the widget's coordinates to the screen's, in place;
    /// without a host the point stays.
    void ClientToScreen(Core::C2DPoint& point) const;
    /// The widget's rectangle in its host's coordinates, clipped by every
    /// ancestor.
    Core::C2DRectangle GetHostRect() const;

protected:
    /// A redraw request of the drawing invalidates that area of the widget, a
    /// size change all of it.
    void ConnectGraphics();
    /// Stops listening to the drawing and keeps its last size, which the
    /// widget reports from then on: the drawing may be gone by the time the
    /// base destructor leaves the parent.
    void DisconnectGraphics();

private:
    using CChildren = std::list<Core::TOwnership<ILightWidget>>;

    /// The child's entry, or the end; by the index, as a skin may put tens of
    /// thousands of widgets side by side in one parent.
    CChildren::iterator FindChild(const ILightWidget& child);
    /// The drawing, then each visible child clipped to its own drawing.
    void PaintDirectly(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region) const;
    void UpdateState();
    /// Has the input manager forget the widget, unless it is only being
    /// brought to the front of its siblings.
    void LeaveInputManager();
    void InvalidateIfReallyVisible();

    CChildren m_Children;
    /// Every entry of `m_Children`, by its widget.
    std::unordered_map<const ILightWidget*, CChildren::iterator> m_ChildIndex;
    bool m_Visible = true;
    bool m_Enabled = true;
    bool m_HitTestEnabled = true;
    Core::C2DPoint m_Position;
    float m_Opacity = 1.0f;
    Core::TValue<EWidgetState> m_State;
    std::unique_ptr<ICursor> m_Cursor;
    ILightWidget* m_Parent = nullptr;
    IWidget* m_Host = nullptr;
    IInputManager* m_InputManager = nullptr;

    Core::CEventProvider m_VisibilityEvents;
    Core::CEventProvider m_EnableEvents;
    Core::CEventProvider m_InvalidatedEvents;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_InvalidatedAreaEvents;
    Core::CEventProvider m_SizeEvents;
    Core::CEventProvider m_MouseOverEvents;
    Core::CEventProvider m_FocusEvents;
    Core::CEventProvider m_OpacityEvents;
    Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvents;
    Core::TArgEventProvider<const IEvent&> m_Events;

    CKeyboardTarget m_DefaultKeyboardTarget{nullptr};
    CMouseTarget m_DefaultMouseTarget{nullptr};
    CLightMouseTarget m_LightMouseTarget{*this};
    CLightKeyboardTarget m_LightKeyboardTarget{*this};
    CRecursiveGraphics m_RecursiveGraphics{*this};
    Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_InvalidateCommand;
    Core::TCommand<CLightWidget> m_ResizeCommand;

    bool m_BringingToFront = false;
    bool m_GraphicsDisconnected = false;
    Core::C2DSize m_SizeAfterDisconnect;
};

} // namespace Orvex::GUI
