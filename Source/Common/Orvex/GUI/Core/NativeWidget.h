#pragma once

#include "Orvex/GUI/Core/CreatableWidget.h"
#include "Orvex/GUI/Core/NativeKeyboardTarget.h"
#include "Orvex/GUI/Core/NativeMouseTarget.h"
#include "Orvex/GUI/Core/NativeWidgetBase.h"
#include "Orvex/GUI/Core/NativeWidgetEventsHandler.h"

#include <cstdint>
#include <memory>

namespace Orvex::Graphics {
class I2DGraphics;
class IBitmap;
} // namespace Orvex::Graphics

namespace Orvex::GUI {

class IMouseEvent;
class IWindowCreateEvent;

namespace Private {
class COSXNativeDrawEvent;
}

/// The native widget that makes its own view: a view of a class derived at run
/// time from a desktop view class, under a parent; painted through
/// "drawRect:" with the widget's graphics on a draw surface (directly, or in
/// draw mode 2 through a cached bitmap of the widget's size, of which only the
/// rectangles being drawn are copied); every input event of the view turned
/// into calls of its mouse and keyboard targets with framework coordinates
/// (top-left origin, whole pixels); opening, closing, sizes, moves, enabling
/// and unhandled messages reported to its events handler.
///
/// A derived widget replaces the graphics, the events handler or a target by
/// overriding the operation that returns it; the embedded ones give
/// everything back to the view's own class. `Open` makes the view (most
/// widgets through OpenInWidget).
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget owns its cached bitmap; graphics and targets that
/// derived widgets return stay theirs.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    /// Closed, with a cursor over the system arrow.
    CWidget();
    ~CWidget() override;

    bool Create(ILightWidget& parent) override { return CreateInLightWidget(parent); }
    bool Create(IWindow& parent) override { return CreateInWindow(parent); }
    bool Create(IWidget& parent) override { return Open(parent); }

    bool IsTransparent() const override;
    void ReservedHook() override {}
    void SetDrawMode(int mode) override;
    /// While closed the graphics take the size first.
    void SetSize(const Core::C2DSize& size) override;
    /// Makes the view under the parent's view; every concrete widget says how.
    virtual bool Open(IWidget& parent) = 0;

protected:
    /// Inside the native widget that hosts the light widget, at its position:
    /// false when it has no host.
    virtual bool CreateInLightWidget(ILightWidget& parent);
    /// In the window's content widget, then (made or not) the window's
    /// content widget itself, not owned; false when the window has none.
    virtual bool CreateInWindow(IWindow& parent);
    /// Whether a point of the widget (framework coordinates) belongs to it.
    virtual bool HitTestPoint(const Core::C2DPoint& point);
    virtual bool OnOpen(const IWindowCreateEvent& event);
    /// "drawRect:".
    virtual void Draw(Private::COSXNativeDrawEvent& event);
    virtual void OnViewNativeEvent(Private::COSXNativeEvent& event);
    /// What the widget draws; null (the view's own class draws).
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    virtual IWidgetEventsTarget& GetEventsHandler() { return m_EventsHandler; }
    virtual IMouseTarget& GetMouseTarget() { return m_MouseTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_KeyboardTarget; }

    /// Makes the view: a new instance of the view class for `superclass` and
    /// `name` with the widget's stored position, size, visibility and
    /// enabled state, added to `parentView`, opened (OnOpen) and followed.
    /// An open widget is closed first. False, and the widget closed, when the
    /// parent is no view or OnOpen refuses.
    bool CreateNativeView(Platform::Objects::id parentView, Platform::Objects::Class superclass, const char* name);
    /// A plain view ("NSView", "CWidget") under `parentView`.
    bool OpenInView(Platform::Objects::id parentView);
    bool OpenInWidget(IWidget& parent);

    Platform::Objects::Class BuildViewClass(Platform::Objects::Class superclass, const char* className) override;
    void OnNSEvent(Private::COSXNativeNSEvent& event) override;
    void OnMouseTracking(Private::COSXNativeNSEvent& event) override;
    void OnClose(Private::COSXNativeEvent& event) override;
    void OnFrameChanged() override;
    void OnHitTest(Private::COSXNativeHitTestEvent& event) override;
    void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnEnableChanged(Private::COSXNativeBoolEvent& event) override;

private:
    friend struct CWidgetMethods;

    using TMouseOperation = void (IMouseTarget::*)(const IMouseEvent&);

    bool UsesEmbeddedTargets();
    void OnButtonUp(Private::COSXNativeNSEvent& event, bool& buttonDown, TMouseOperation up, TMouseOperation click,
                    TMouseOperation doubleClick);
    void OnModifierChange(Private::COSXNativeNSEvent& event, unsigned int flags, unsigned int bit, int keyCode);
    /// The cached bitmap of `size`: the part of the widget its window shows,
    /// as nothing past that is drawn and a widget may be far larger than its
    /// window. Null for an empty size.
    Graphics::IBitmap* GetCachedBitmap(const Core::C2DSize& size);

    CNativeWidgetEventsHandler m_EventsHandler;
    CNativeMouseTarget m_MouseTarget;
    CNativeKeyboardTarget m_KeyboardTarget;
    bool m_RightButtonDown = false;
    bool m_LeftButtonDown = false;
    bool m_MiddleButtonDown = false;
    std::uint32_t m_LastModifierFlags = 0;
    std::unique_ptr<Graphics::IBitmap> m_CachedBitmap;
    int m_DrawMode = 1;
};

} // namespace Orvex::GUI
