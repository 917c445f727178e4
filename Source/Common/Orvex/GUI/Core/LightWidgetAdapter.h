#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/GUI/Core/InputManager.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"

namespace Orvex::GUI {

class ILightWidget;

/// The native widget that hosts a tree of light widgets: one plain view that
/// paints the tree (through the native widget's cached bitmap, with no
/// background of its own) and routes input into it.
///
/// The adapter's size follows the size of the root's drawing and its enabled
/// state the root's, both ways. Mouse events go to the light widget under the
/// mouse, top-most first, or to the one that captured the mouse with a press,
/// in that widget's coordinates; a click goes to the widget that got the
/// press, wherever the button is released. Keys and the wheel go to the light
/// widget with the keyboard focus; without one the wheel goes on to the
/// view's own handling, which hands it to the superview, so that a scroll
/// view around the adapter scrolls. The mouse entering a light widget that
/// accepts the focus gives it the focus while the window is key, and so does
/// the window becoming key while the mouse is over it: the wheel and the keys
/// act on the control under the pointer. The window stopping being key (the
/// desktop gave its keyboard to another program or window) takes the focus
/// from the tree: until the window is key again, the wheel turns no control.
/// A light widget that leaves the tree or is
/// destroyed is forgotten as focus, capture and widget under the mouse.
///
/// Thread: the GUI thread that made the adapter. Real-time safe: no.
/// Ownership: the root is owned when the constructor says so; focus, capture
/// and the widget under the mouse are borrowed widgets of the tree. A borrowed
/// root is made top-level without a host again when the adapter goes.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    /// Keyboard focus and mouse capture among the tree's widgets. The focus
    /// drives the view's own keyboard focus: the view takes it while a light
    /// widget has the focus.
    class CInputManager : public IInputManager
    {
    public:
        explicit CInputManager(CLightWidgetAdapter& adapter) : m_Adapter(adapter) {}

        /// Tells the widget losing the focus, then the one gaining it (again
        /// when it had it already) once the view has the keyboard focus.
        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() override { return m_Focus; }
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() override { return m_Capture; }
        bool IsCaptured(ILightWidget* widget) override { return widget == m_Capture; }
        void Forget(ILightWidget& widget) override;

        /// The view lost the keyboard focus: the focus widget is told and the
        /// focus is none, without asking the view for anything.
        void LoseFocus();

    private:
        CLightWidgetAdapter& m_Adapter;
        ILightWidget* m_Focus = nullptr;
        ILightWidget* m_Capture = nullptr;
    };

    /// Finds the light widget for each mouse event and delivers the event in
    /// that widget's coordinates; keeps the widget the mouse is over.
    class CMouseTarget : public IMouseTarget
    {
    public:
        /// `platform`: the native widget's own target, which gives events
        /// back to the view's class.
        CMouseTarget(ILightWidget& root, CInputManager& inputManager, IMouseTarget& platform)
            : m_Root(root), m_InputManager(inputManager), m_Platform(platform)
        {
        }
        CMouseTarget(const CMouseTarget&) = delete;
        CMouseTarget& operator=(const CMouseTarget&) = delete;

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        /// Ignored: the adapter makes its clicks from the button ups.
        void OnLeftClick(const IMouseEvent&) override {}
        void OnLeftDoubleClick(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnRightButtonUp(const IMouseEvent& event) override;
        void OnRightClick(const IMouseEvent&) override {}
        void OnRightDoubleClick(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseMove(const IMouseEvent& event) override;
        void OnMouseHover(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        /// To the focus widget, untranslated; without one to the platform.
        void OnMouseWheel(const IMouseWheelEvent& event) override;

        /// The light widget the mouse is recorded as being over; null for none.
        ILightWidget* GetHover() const { return m_Hover; }
        /// Drops the widget under the mouse when it is `widget` or lies
        /// inside it.
        void Forget(const ILightWidget& widget);

    private:
        using TOperation = void (IMouseTarget::*)(const IMouseEvent&);

        /// The capture, else the widget under the mouse.
        ILightWidget* GetTargetWidget(const IMouseEvent& event);
        /// Calls `operation` on the widget with the event in its coordinates.
        void Deliver(ILightWidget& widget, TOperation operation, const IMouseEvent& event);
        void DeliverLeave(ILightWidget& widget, const IMouseEvent& event);
        bool HitsWidget(const ILightWidget& widget, const IMouseEvent& event) const;
        void OnButtonDown(TOperation down, const IMouseEvent& event);
        void OnButtonUp(TOperation up, TOperation click, const IMouseEvent& event);
        /// The widget under the mouse, if any, gets the leave; none is then.
        void LeaveHover(const IEvent& event);

        ILightWidget& m_Root;
        ILightWidget* m_Hover = nullptr;
        CInputManager& m_InputManager;
        IMouseTarget& m_Platform;
    };

    /// Passes keys and focus changes to the focus widget.
    class CKeyboardTarget : public IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(CInputManager& inputManager) : m_InputManager(inputManager) {}

        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnKeyEvent(const IKeyEvent& event) override;
        /// The focus widget's answer; false without a focus, which leaves the
        /// key to the view's own class.
        bool AcceptsKey(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        /// The view lost the keyboard focus: so does the focus widget.
        void OnFocusLost(const IEvent& event) override;

    private:
        /// Calls `operation` on the focus widget's keyboard target, if any.
        template <class TEvent>
        void ToFocus(void (IKeyboardTarget::*operation)(const TEvent&), const TEvent& event);

        CInputManager& m_InputManager;
    };

    /// Makes `root` the top-level widget of its tree with this adapter as host
    /// and takes the size and enabled state of the root. Closed.
    CLightWidgetAdapter(ILightWidget& root, bool owned);
    CLightWidgetAdapter(const CLightWidgetAdapter&) = delete;
    CLightWidgetAdapter& operator=(const CLightWidgetAdapter&) = delete;
    /// Destroys an owned root; a borrowed one is left without host.
    ~CLightWidgetAdapter() override;

    /// On the root and on the adapter: without it the view takes no mouse.
    void SetHitTestEnabled(bool enabled) override;
    /// The root keeps a clone.
    void SetCursor(const ICursor* cursor) override;
    /// The cursor of the light widget under the mouse; null for none.
    ICursor* GetCursor() override;
    /// A plain view under the parent's view.
    bool Open(IWidget& parent) override;

    /// The root's drawing takes the view's new size.
    void OnSize(const ISizeEvent& event) override;
    /// The root takes the view's enabled state.
    void OnEnable(const IEnableEvent& event) override;

    /// The root light widget. Ownership: as the constructor was told.
    ILightWidget& GetLightWidget() { return *m_Root.Get(); }

protected:
    /// Where a light widget takes the mouse, and only while hit testing is on.
    bool HitTestPoint(const Core::C2DPoint& point) override;
    /// The light widget under the mouse takes the focus when it accepts it.
    void OnWindowBecameKey() override;
    /// No light widget keeps the focus: the view no longer has the keyboard.
    void OnWindowResignedKey() override;
    /// The root with its children.
    Graphics::I2DGraphics* GetGraphics() override;
    IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardTarget; }

private:
    void TakeRootSize();
    void TakeRootEnabled();

    Core::TOwnership<ILightWidget> m_Root;
    CInputManager m_InputManager{*this};
    CMouseTarget m_MouseTarget;
    CKeyboardTarget m_KeyboardTarget{m_InputManager};
    Core::TCommand<CLightWidgetAdapter> m_SizeCommand;
    Core::TCommand<CLightWidgetAdapter> m_EnableCommand;
};

} // namespace Orvex::GUI
