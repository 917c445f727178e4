/*
 * Backs a widget with a native view and turns that view's messages into widget events.
 * CreateNativeView makes the view, ties it to the widget through instance variables, adds it to
 * its parent and lets OnOpen accept or refuse it. From then on drawing runs from CWidgetMethods to
 * Draw, input from OnNSEvent and OnMouseTracking to the current mouse and keyboard targets, and
 * opening, closing, size and enabled changes to the events handler. Button and modifier states are
 * remembered between events, because clicks and modifier key presses are worked out by comparing
 * an event with what came before.
 */
#include "Orvex/GUI/Core/NativeWidget.h"

#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/Private/Event.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXEnableEvent.h"
#include "Orvex/GUI/Core/Private/OSXKeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXOpenEvent.h"
#include "Orvex/GUI/Core/Private/OSXPositionEvent.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/Private/OSXSizeEvent.h"
#include "Orvex/GUI/Core/Private/OSXViews.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/GUI/Core/Window.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex::GUI {

using namespace Platform::Objects;
using namespace OSXGUIUtils;
using Platform::Views::CView;
using Private::COSXNativeBoolEvent;
using Private::COSXNativeBoolReturnEvent;
using Private::COSXNativeDrawEvent;
using Private::COSXNativeEvent;
using Private::COSXNativeHitTestEvent;
using Private::COSXNativeNSEvent;

namespace {

constexpr const char* WidgetIvar = "m_GUIWidgetMember";
constexpr int CachedBitmapDepthCode = 24;

// The widget of a view of a creatable widget's class; null once the view is
// taken off its widget (which clears the widget-base variable).
CWidget* WidgetOfView(id view)
{
    if (GetPointerVariable(view, WidgetBaseIvar) == nullptr)
        return nullptr;
    return static_cast<CWidget*>(GetPointerVariable(view, WidgetIvar));
}

} // namespace

// The methods the creatable-widget set adds to view classes.
struct CWidgetMethods
{
    // A view already taken off its widget draws nothing.
    static void DrawRect(id self, SEL selector, SRect rect)
    {
        CWidget* widget = WidgetOfView(self);
        if (widget == nullptr)
            return;
        COSXNativeDrawEvent native(self, selector, rect);
        widget->Draw(native);
    }

    static BOOL IsOpaque(id self, SEL selector)
    {
        CWidget* widget = WidgetOfView(self);
        if (widget == nullptr)
        {
            // The widget is gone, so the superclass of the view's class answers instead.
            COSXNativeBoolReturnEvent native(self, selector);
            native.CallSuper(GetSuperclass(GetObjectClass(self)));
            return native.GetResult();
        }
        // The platform may skip drawing what lies behind an opaque view, so a see-through widget
        // has to answer NO.
        return widget->IsTransparent() ? NO : YES;
    }

    static void ViewDidMoveToWindow(id self, SEL selector)
    {
        COSXNativeEvent native(self, selector);
        CWidget* widget = WidgetOfView(self);
        if (widget == nullptr)
            native.CallSuper(GetSuperclass(GetObjectClass(self)));
        else
            widget->OnViewNativeEvent(native);
    }

    // YES lets the click that activates an inactive window also reach the view as a press.
    static BOOL AcceptsFirstMouse(id self, SEL, id) { return GetWidgetBaseFromView(self) != nullptr ? YES : NO; }
};

CWidget::CWidget() : m_EventsHandler(*this), m_MouseTarget(*this), m_KeyboardTarget(*this)
{
    std::unique_ptr<ICursor> arrow(CResourcesManager::CreateCursor(NormalCursor));
    CWidgetRoot::SetCursor(arrow.get());
}

CWidget::~CWidget() = default;

// Decides in three steps: an opacity below 1 is transparent whatever is drawn, then the graphics
// answers if there is one, and a widget without graphics follows the native superclass.
bool CWidget::IsTransparent() const
{
    if (GetOpacity() < 1.0f)
        return true;
    CWidget& self = const_cast<CWidget&>(*this);
    if (Graphics::I2DGraphics* graphics = self.GetGraphics())
        return graphics->IsTransparent();
    // The superclass is asked, not the view: the view's own isOpaque is answered through this
    // method, so asking it would recurse without end.
    COSXNativeBoolReturnEvent opaque(GetView(), RegisterSelector("isOpaque"));
    opaque.CallSuper(GetRecordedSuperclass());
    return opaque.GetResult() == NO;
}

void CWidget::SetDrawMode(int mode)
{
    if (mode == m_DrawMode)
        return;
    m_DrawMode = mode;
    // Draw uses the bitmap in mode 2 alone, so leaving that mode frees it; coming back makes a new
    // one at the next drawing.
    if (mode != 2)
        m_CachedBitmap.reset();
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    if (!IsOpen())
        if (Graphics::I2DGraphics* graphics = GetGraphics())
            graphics->SetSize(size);
    CWidgetRoot::SetSize(size);
}

bool CWidget::CreateInLightWidget(ILightWidget& parent)
{
    IWidget* host = parent.GetHost();
    if (host == nullptr)
        return false;
    // The native view is created in the host, not in the light widget, so it takes the light
    // widget's absolute position to lie over it.
    Move(parent.GetAbsolutePosition());
    return Create(*host);
}

bool CWidget::CreateInWindow(IWindow& parent)
{
    IWidget* content = parent.GetContentWidget();
    // Creation comes first because it needs the present content widget as parent, which the next
    // call replaces. The result tells of the creation alone.
    const bool created = content != nullptr && Create(*content);
    parent.SetContentWidget(this, false);
    return created;
}

// An opaque widget is hit at every point. A transparent one leaves the decision to its graphics,
// and counts as hit when it has none.
bool CWidget::HitTestPoint(const Core::C2DPoint& point)
{
    if (!IsHitTestEnabled())
        return false;
    if (!IsTransparent())
        return true;
    Graphics::I2DGraphics* graphics = GetGraphics();
    return graphics == nullptr || graphics->HitTest(point);
}

bool CWidget::OnOpen(const IWindowCreateEvent& event)
{
    return GetEventsHandler().OnOpen(event);
}

void CWidget::OnViewNativeEvent(COSXNativeEvent& event)
{
    GetEventsHandler().OnNativeEvent(Private::CEvent(event));
}

bool CWidget::OpenInView(id parentView)
{
    return CreateNativeView(parentView, CView::GetClass(), "CWidget");
}

bool CWidget::OpenInWidget(IWidget& parent)
{
    return OpenInView(ToNativeObject(parent.GetNativeHandle()));
}

// Owns one reference to the view from CreateInstance on and gives it up on each way out; after
// AddSubview the parent's reference keeps the view alive. False means that no view could be made,
// that there was no parent, or that the widget did not stay open.
bool CWidget::CreateNativeView(id parentView, Class superclass, const char* name)
{
    // An open widget gives up its old view first, so it is never tied to two.
    if (IsOpen())
        Close();
    const Core::C2DPoint position = GetViewPosition();
    const Core::C2DSize size = GetSize();
    Class cls = GetViewClass(superclass, name);
    CView* parent = AsNSView(parentView);
    CView* view = AsNSView(CreateInstance(cls));
    if (view == nullptr)
        return false;
    view->InitWithFrame(RectToView(parent, Core::C2DRectangle(position, size)));
    if (parent == nullptr)
    {
        // The view never reaches the widget: it goes before it is known.
        Release(view);
        SetRecordedSuperclass(nullptr);
        return false;
    }
    // Both variables are set before AddSubview, because joining a parent that is in a window sends
    // viewDidMoveToWindow at once, and that method looks the widget up through them.
    SetWidgetObject(view, this);
    SetInstanceVariable(view, WidgetIvar, this);
    view->SetHidden(!IsVisible());
    parent->AddSubview(view);

    SetView(view);
    // The enabled state goes to the view once the widget holds it, so that the
    // view's own class takes it too: a widget disabled while closed opens
    // disabled.
    SetViewEnabled(view, IsEnabled());
    SetOpacity(GetOpacity());
    BindInvokerToCurrentThread();

    if (!OnOpen(Private::COSXOpenEvent(Core::C2DRectangle(position, size))))
    {
        // OnOpen refused: Close takes the view off the widget before the last reference held here
        // goes.
        Close();
        Release(view);
        return false;
    }
    InstallNotifications();
    // The size is read again because OnOpen may have changed it; the frame handler and the size
    // listeners then hear of the geometry as it stands after opening.
    SetLastSize(GetSize());
    OnViewFrameChanged();
    GetSizeProvider().Notify();
    Release(view);
    // Not simply true: the handlers and listeners just called may have closed the widget again.
    return IsOpen();
}

// Adds this class's methods and variables to what the base class built. The runtime takes new
// instance variables only until a class is registered, so they have to be added here and not when
// a view is made.
Class CWidget::BuildViewClass(Class superclass, const char* className)
{
    Class cls = CWidgetBase::BuildViewClass(superclass, className);
    if (cls == nullptr)
        return nullptr;
    AddRectArgMethod(cls, RegisterSelector("drawRect:"), &CWidgetMethods::DrawRect);
    AddBoolMethod(cls, RegisterSelector("isOpaque"), &CWidgetMethods::IsOpaque);
    AddVoidMethod(cls, RegisterSelector("viewDidMoveToWindow"), &CWidgetMethods::ViewDidMoveToWindow);
    AddObjectArgBoolMethod(cls, RegisterSelector("acceptsFirstMouse:"), &CWidgetMethods::AcceptsFirstMouse);
    AddPointerIvar(cls, WidgetBaseIvar, "^{CWidgetBase=}");
    AddPointerIvar(cls, WidgetIvar, "^{CWidget=}");
    return cls;
}

void CWidget::OnNSEvent(COSXNativeNSEvent& event)
{
    Platform::Events::CEvent* nsEvent = AsNSEvent(event.GetNSEvent());
    const int clickCount = nsEvent->GetClickCount();
    switch (nsEvent->GetType())
    {
    case Platform::Events::LeftMouseDown:
    {
        // Set before the event is built, so the press event counts its own button as held.
        m_LeftButtonDown = true;
        const Private::COSXMouseEvent mouse(event, m_LeftButtonDown, m_MiddleButtonDown, m_RightButtonDown);
        // The second press of a double click is not reported, but the flag is set for it all the
        // same: OnButtonUp needs it to send the double click.
        if (clickCount < 2)
            GetMouseTarget().OnLeftButtonDown(mouse);
        break;
    }
    case Platform::Events::LeftMouseUp:
        OnButtonUp(event, m_LeftButtonDown, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick,
                   &IMouseTarget::OnLeftDoubleClick);
        break;
    case Platform::Events::RightMouseDown:
    {
        const Private::COSXMouseEvent mouse(event, m_LeftButtonDown, m_MiddleButtonDown, m_RightButtonDown);
        m_RightButtonDown = true;
        if (clickCount < 2)
            GetMouseTarget().OnRightButtonDown(mouse);
        break;
    }
    case Platform::Events::RightMouseUp:
        OnButtonUp(event, m_RightButtonDown, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick,
                   &IMouseTarget::OnRightDoubleClick);
        break;
    case Platform::Events::LeftMouseDragged:
    case Platform::Events::RightMouseDragged:
    case Platform::Events::OtherMouseDragged:
    {
        const Private::COSXMouseEvent mouse(event, m_LeftButtonDown, m_MiddleButtonDown, m_RightButtonDown);
        GetMouseTarget().OnMouseDrag(mouse);
        break;
    }
    case Platform::Events::KeyDown:
    case Platform::Events::KeyUp:
    {
        const Private::COSXKeyEvent key(event);
        // A key goes either to the platform or to the target, not to both.
        if (!GetKeyboardTarget().AcceptsKey(key))
            DefaultProcess(event);
        else if (nsEvent->GetType() == Platform::Events::KeyDown)
            GetKeyboardTarget().OnKeyDown(key);
        else
            GetKeyboardTarget().OnKeyUp(key);
        break;
    }
    case Platform::Events::FlagsChanged:
    {
        const unsigned int flags = nsEvent->GetModifierFlags();
        // This event tells neither which key changed nor whether it went down, so each of the two
        // modifiers is compared with the remembered flags. These are updated after both
        // comparisons; updating earlier would hide a change from the second.
        OnModifierChange(event, flags, Platform::Events::AlternateKeyMask, OptionKeyCode);
        OnModifierChange(event, flags, Platform::Events::ShiftKeyMask, ShiftKeyCode);
        m_LastModifierFlags = flags;
        // The platform gets the event even when a target took the key.
        DefaultProcess(event);
        break;
    }
    case Platform::Events::ScrollWheel:
        GetMouseTarget().OnMouseWheel(Private::COSXMouseWheelEvent(event));
        break;
    default:
        if (IsOpen())
            DefaultProcess(event);
        break;
    }
}

// Sends the release, then a click or double click if the press was seen here. A double click runs:
// press with count 1, release and click, unreported press with count 2, release and double click.
// A third release in the run, with count 3, sends the release alone, while a count of 0 still
// makes a click. `buttonDown` is the member flag of the button released.
void CWidget::OnButtonUp(COSXNativeNSEvent& event, bool& buttonDown, TMouseOperation up, TMouseOperation click,
                         TMouseOperation doubleClick)
{
    // A release of a press made elsewhere is no click.
    const bool wasDown = buttonDown;
    // Cleared before the event is built, so the release event no longer counts its own button as
    // held.
    buttonDown = false;
    const Private::COSXMouseEvent mouse(event, m_LeftButtonDown, m_MiddleButtonDown, m_RightButtonDown);
    // Fetched once, so the click goes to the target that got the release even if its handler sets
    // another.
    IMouseTarget& target = GetMouseTarget();
    (target.*up)(mouse);
    const int clickCount = AsNSEvent(event.GetNSEvent())->GetClickCount();
    if (wasDown && clickCount < 2)
        (target.*click)(mouse);
    else if (wasDown && clickCount == 2)
        (target.*doubleClick)(mouse);
}

void CWidget::OnModifierChange(COSXNativeNSEvent& event, unsigned int flags, unsigned int bit, int keyCode)
{
    // An unchanged bit means that another modifier caused the event: pressing Shift sends nothing
    // for Option. A changed bit is a press when it is now set and a release when it is now clear.
    if ((flags & bit) == (m_LastModifierFlags & bit))
        return;
    const Private::COSXModifierKeyEvent key(event, keyCode);
    if (!GetKeyboardTarget().AcceptsKey(key))
        return;
    if ((flags & bit) != 0)
        GetKeyboardTarget().OnKeyDown(key);
    else
        GetKeyboardTarget().OnKeyUp(key);
}

// Derives entering and leaving from HitTestPoint rather than from the view's bounds, so moving
// from a drawn part to a part that is not hit sends a leave although the mouse is still over the
// view.
void CWidget::OnMouseTracking(COSXNativeNSEvent& event)
{
    Platform::Events::CEvent* nsEvent = AsNSEvent(event.GetNSEvent());
    if (nsEvent == nullptr)
        return;
    if (nsEvent->GetType() == Platform::Events::MouseMoved)
    {
        const Private::COSXMouseEvent mouse(event, m_LeftButtonDown, m_MiddleButtonDown, m_RightButtonDown);
        if (HitTestPoint(mouse.GetPosition()))
        {
            if (!IsMouseOver())
            {
                // The flag changes before anyone is told, so a handler that asks IsMouseOver gets
                // the new state. The first move onto the widget sends the enter, then the
                // notification, then the move itself.
                SetMouseOverFlag(true);
                GetMouseTarget().OnMouseEnter(mouse);
                GetMouseOverProvider().Notify();
            }
            GetMouseTarget().OnMouseMove(mouse);
        }
        else if (IsMouseOver())
        {
            SetMouseOverFlag(false);
            GetMouseTarget().OnMouseLeave(mouse);
            GetMouseOverProvider().Notify();
        }
    }
    else if (nsEvent->GetType() == Platform::Events::MouseExited && IsMouseOver())
    {
        // Reached only while the flag is set, so a mouse that already left the hit part does not
        // send a second leave when it exits the view.
        SetMouseOverFlag(false);
        GetMouseTarget().OnMouseLeave(Private::CEvent(event));
        GetMouseOverProvider().Notify();
    }
}

void CWidget::OnClose(COSXNativeEvent& event)
{
    // The handler hears of the closing before the base class carries out its part.
    GetEventsHandler().OnClose(Private::CEvent(event));
    CWidgetBase::OnClose(event);
}

// Sends both a size and a move event, whichever of the two changed. The position comes from the
// view's frame, rounded to whole pixels, or is (0, 0) without a view.
void CWidget::OnFrameChanged()
{
    GetEventsHandler().OnSize(Private::COSXSizeEvent(GetSize()));
    const CView* view = AsNSView(GetView());
    const SPoint origin = view != nullptr ? view->GetFrame().origin : SPoint{0.0f, 0.0f};
    GetEventsHandler().OnMove(
        Private::COSXPositionEvent(Core::C2DPoint(RoundToInt(origin.x), RoundToInt(origin.y))));
}

void CWidget::OnHitTest(COSXNativeHitTestEvent& event)
{
    // The platform searches first. Its result is changed only if it is this very view; a subview
    // that was found, or a miss, stands.
    DefaultProcess(event);
    CView* view = AsNSView(GetView());
    if (view == nullptr || event.GetResult() != view)
        return;
    const auto* arguments = static_cast<const Private::SHitTestArguments*>(event.GetArguments());
    // The point of a hit test comes in the superview's coordinates, so it is converted before the
    // widget's shape is asked.
    const SPoint local = view->ConvertPointFromView(arguments->point, view->GetSuperview());
    // A null result makes the view let the point through, and the search goes on with what lies
    // behind it.
    if (!HitTestPoint(PointFromView(view, local)))
        static_cast<Private::SHitTestArguments*>(event.GetArguments())->result = nullptr;
}

// True until either target is replaced. A replaced mouse target alone is enough to make the widget
// accept the focus in the methods below.
bool CWidget::UsesEmbeddedTargets()
{
    return &GetMouseTarget() == &m_MouseTarget && &GetKeyboardTarget() == &m_KeyboardTarget;
}

void CWidget::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    if (UsesEmbeddedTargets())
        DefaultProcess(event);
    else
        event.SetResult(YES);
}

void CWidget::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    // The target is told in both cases; with a replaced target the answer is then YES whatever the
    // handling left in the event.
    GetKeyboardTarget().OnFocusGained(Private::CEvent(event));
    if (!UsesEmbeddedTargets())
        event.SetResult(YES);
}

void CWidget::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusLost(Private::CEvent(event));
    if (!UsesEmbeddedTargets())
        event.SetResult(YES);
}

void CWidget::OnEnableChanged(COSXNativeBoolEvent& event)
{
    CWidgetBase::OnEnableChanged(event);
    GetEventsHandler().OnEnable(Private::COSXEnableEvent(event));
}

// The bitmap belongs to the widget and is valid until the next call with another size or until the
// draw mode leaves 2. An empty size gives null.
Graphics::IBitmap* CWidget::GetCachedBitmap(const Core::C2DSize& size)
{
    if (m_CachedBitmap != nullptr && m_CachedBitmap->GetSize() != size)
        m_CachedBitmap.reset();
    if (m_CachedBitmap == nullptr && size.width > 0 && size.height > 0)
        m_CachedBitmap = std::make_unique<Graphics::CDIBBitmap>(size, CachedBitmapDepthCode);
    return m_CachedBitmap.get();
}

// Draws in coordinates with the origin at the top left, either straight to the view's context or,
// in mode 2, into the cached bitmap and from there to the rectangles being redrawn. Without
// graphics, view or current context the platform's own drawing is used.
void CWidget::Draw(COSXNativeDrawEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    CView* view = AsNSView(GetView());
    Platform::Views::CGraphicsContext* current = Platform::Views::CGraphicsContext::GetCurrentContext();
    if (graphics == nullptr || view == nullptr || current == nullptr)
    {
        DefaultProcess(event);
        return;
    }
    // Each way out from here on has to restore the state, or the flip below would leak into later
    // drawing.
    current->SaveGraphicsState();
    Platform::Drawing::CContext* port = current->GetGraphicsPort();
    if (!view->IsFlipped())
    {
        // Turns the y axis over: in a view 100 high, y = 10 from the top lands at 90 from the
        // bottom. The text matrix is mirrored too, as glyphs would otherwise come out upside down.
        Platform::Drawing::SAffineTransform textMatrix;
        textMatrix.d = -1.0;
        port->SetTextMatrix(textMatrix);
        port->TranslateCTM(0.0, view->GetBounds().size.height);
        port->ScaleCTM(1.0, -1.0);
    }
    // This extra reference goes along with the surface. It is released just below if no surface is
    // made, otherwise at the end, after the surface has given the context back.
    port->Retain();
    std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(Graphics::CreateDrawSurface(port));
    if (surface == nullptr)
    {
        port->Release();
        current->RestoreGraphicsState();
        return;
    }
    Graphics::CSimple2DRegion region(Core::C2DRectangle(Core::C2DPoint(0, 0), Core::C2DSize(0, 0)));
    std::vector<Core::C2DRectangle> rects;
    for (const SRect& rect : view->GetRectsBeingDrawn())
    {
        rects.push_back(RectFromView(view, rect));
        region.AddRectangle(rects.back());
    }
    Graphics::IBitmap* bitmap = nullptr;
    Core::C2DPoint origin(0, 0);
    if (m_DrawMode == 2)
    {
        // Only the part shown is drawn, and a rectangle being drawn, rounded
        // as this one is, may reach a pixel past it each way.
        const Core::C2DRectangle shown = RectFromView(view, view->GetVisibleRect());
        const Core::C2DSize size = GetSize();
        // With a widget 200 wide and a shown part at x = 20, 50 wide, the bitmap starts at 19 and
        // ends at min(200, 71), so it is 52 wide. At the left edge it starts at 0, not at -1.
        origin = Core::C2DPoint(std::max(0, shown.x - 1), std::max(0, shown.y - 1));
        bitmap = GetCachedBitmap(Core::C2DSize(std::min(size.width, shown.x + shown.width + 1) - origin.x,
                                               std::min(size.height, shown.y + shown.height + 1) - origin.y));
    }
    if (bitmap != nullptr)
    {
        // The bitmap still holds the previous drawing, which would show through wherever a
        // transparent widget paints nothing.
        if (IsTransparent())
            bitmap->Clear();
        std::unique_ptr<Graphics::IDrawSurface> bitmapSurface(bitmap->CreateSurface(0));
        if (bitmapSurface != nullptr)
        {
            // The graphics draws in widget coordinates, so these are shifted until the shown part
            // starts at the bitmap's corner: with an origin of 19, x = 19 lands at 0.
            bitmapSurface->Translate(Core::C2DPoint(-origin.x, -origin.y));
            graphics->Draw(*bitmapSurface, &region);
        }
        // The drawing surface is let go before the bitmap is read.
        bitmapSurface.reset();
        // Only the rectangles being redrawn are copied. The source is shifted by the origin and
        // the target is not: x = 30 is read at 11 when the origin is 19.
        for (const Core::C2DRectangle& rect : rects)
            surface->DrawBitmapWithOpacity(*bitmap, Core::C2DPoint(rect.x - origin.x, rect.y - origin.y),
                                           Core::C2DPoint(rect.x, rect.y), rect.GetSize(), 255);
    }
    else if (m_DrawMode != 2)
    {
        // Mode 2 without a bitmap has nothing visible to show, so it does not come here and draws
        // nothing.
        graphics->Draw(*surface, &region);
    }
    // The context is detached and its reference released first, then the surface is destroyed, and
    // the saved state is restored last.
    Platform::Drawing::ReleaseIfAny(surface->DetachNativeContext());
    surface.reset();
    current->RestoreGraphicsState();
}

} // namespace Orvex::GUI
