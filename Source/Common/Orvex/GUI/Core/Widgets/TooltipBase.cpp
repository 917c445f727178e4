/*
 * Gives a widget or light widget a native tooltip rectangle and supplies the tip's text on
 * request. Create records the target, places the rectangle through AddRect and listens for size
 * changes, each of which makes Refresh place it anew. When the desktop wants the tip, it calls the
 * owner object's method, which gets the tooltip from the rectangle's user data and lets TextAt
 * test the point and read the text. The tag, the held view and the watched widget describe the
 * current placement, and RemoveRect and Unwatch must clear them before the tooltip goes.
 */
#include "Orvex/GUI/Core/Widgets/TooltipBase.h"

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Orvex/GUI/Core/WidgetRoot.h"
#include "Orvex/GUI/Core/Window.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Views/View.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;

namespace {

constexpr const char* TooltipIvar = "m_CallbackDataMember";

// An object that is no view becomes null instead of a wrongly typed pointer.
Platform::Views::CView* AsView(id object)
{
    return IsKindOfClass(object, Platform::Views::CView::GetClass()) ? static_cast<Platform::Views::CView*>(object)
                                                                     : nullptr;
}

} // namespace

Class CTooltipBase::GetOwnerClass()
{
    Core::CCharString name;
    name.Attach(OSXGUIUtils::MakeUniqueClassName("CTooltipBase_COSXTooltipOwner"));
    if (Class existing = GetClass(name))
        return existing;
    Class made = OSXGUIUtils::AllocateObjCClass(name, GetClassName(CObject::GetRootClass()));
    AddTypedMethod(made, RegisterSelector("view:stringForToolTip:point:userData:"), &StringForToolTip);
    OSXGUIUtils::AddPointerIvar(made, TooltipIvar, "^{CTooltipBase}");
    OSXGUIUtils::RegisterObjCClass(made);
    return made;
}

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>& text)
    : m_Text(text), m_Font(new Graphics::CFont()), m_TextListener(this, &CTooltipBase::TextChanged),
      m_SizeListener(this, &CTooltipBase::Refresh), m_DestroyListener(this, &CTooltipBase::TargetDestroyed)
{
    m_Owner = CreateInstance(GetOwnerClass());
    if (m_Owner != nullptr)
        SetInstanceVariable(m_Owner, TooltipIvar, this);
    m_Text.GetValueChangedEventProvider().AddListener(m_TextListener);
}

// The rectangle refers to the owner object and to this tooltip without keeping either alive, so
// Detach removes it before the owner is released.
CTooltipBase::~CTooltipBase()
{
    m_Text.GetValueChangedEventProvider().RemoveListener(&m_TextListener);
    delete m_Font;
    Detach();
    Release(m_Owner);
}

// Detaching first leaves one target at a time. The result is true even if AddRect obtained no tag;
// the size listener gives it another try later.
bool CTooltipBase::Create(IWidget& parent)
{
    Detach();
    m_Widget = &parent;
    AddRect();
    parent.GetSizeEventProvider().AddListener(m_SizeListener);
    return true;
}

bool CTooltipBase::Create(ILightWidget& parent)
{
    Detach();
    m_LightWidget = &parent;
    AddRect();
    parent.GetSizeEventProvider().AddListener(m_SizeListener);
    // False means that no rectangle was placed, not that the tooltip is detached. The light widget
    // and its size listener stay, so a later size change can still place one. Only the host's
    // destruction is watched, so the light widget itself must live until Detach.
    return m_Tag != -1;
}

bool CTooltipBase::Create(IWindow& parent)
{
    IWidget* content = parent.GetContentWidget();
    // Without a content widget the earlier attachment stays as it was, because Detach is reached
    // only through the other Create.
    return content != nullptr && Create(*content);
}

void CTooltipBase::Detach()
{
    if (m_Widget != nullptr)
        m_Widget->GetSizeEventProvider().RemoveListener(&m_SizeListener);
    if (m_LightWidget != nullptr)
        m_LightWidget->GetSizeEventProvider().RemoveListener(&m_SizeListener);
    // Done before the view is released, so that a widget destroyed by that release no longer calls
    // TargetDestroyed.
    Unwatch();
    // Giving the view back may destroy a widget that wraps it: last.
    RemoveRect();
    m_Widget = nullptr;
    m_LightWidget = nullptr;
}

void CTooltipBase::Refresh()
{
    RemoveRect();
    AddRect();
}

void CTooltipBase::TargetDestroyed()
{
    // For a light widget the watched object is its host, so m_Widget is null already and
    // m_LightWidget stays set.
    if (m_Widget != nullptr && dynamic_cast<CWidgetRoot*>(m_Widget) == m_Watched)
        m_Widget = nullptr;
    m_Watched = nullptr;
    RemoveRect();
}

void CTooltipBase::Watch(IWidget* widget)
{
    auto* root = dynamic_cast<CWidgetRoot*>(widget);
    // Refresh comes through here at each size change. Returning early for the same widget avoids
    // needless removal and adding of the listener.
    if (root == m_Watched)
        return;
    Unwatch();
    m_Watched = root;
    if (root != nullptr)
        root->GetDestroyEventProvider().AddListener(m_DestroyListener);
}

void CTooltipBase::Unwatch()
{
    if (m_Watched != nullptr)
        m_Watched->GetDestroyEventProvider().RemoveListener(&m_DestroyListener);
    m_Watched = nullptr;
}

// Expects no rectangle to be present: the callers run Detach or RemoveRect first, since a second
// tag would overwrite the first and the held view would never be released. The area is in the
// widget's coordinates, so a 200 × 100 widget gives a rectangle of that size at (0, 0), which
// RectToView then converts for the view.
void CTooltipBase::AddRect()
{
    IWidget* widget = m_Widget;
    Core::C2DRectangle area(0, 0, 0, 0);
    if (widget != nullptr)
    {
        const Core::C2DSize size = widget->GetSize();
        area = Core::C2DRectangle(0, 0, size.width, size.height);
    }
    else if (m_LightWidget != nullptr && (widget = m_LightWidget->GetHost()) != nullptr)
    {
        const auto* concrete = dynamic_cast<const CLightWidget*>(m_LightWidget);
        // Other kinds of light widget offer no host rectangle, so their position and size are used
        // without clipping.
        area = concrete != nullptr
                   ? concrete->GetHostRect()
                   : Core::C2DRectangle(m_LightWidget->GetAbsolutePosition(), m_LightWidget->GetSize());
    }
    if (widget == nullptr)
        return;
    Watch(widget);
    id view = static_cast<id>(widget->GetNativeHandle());
    const int tag =
        Platform::Tooltips::AddToolTipRect(AsView(view), OSXGUIUtils::RectToView(view, area), m_Owner, this);
    // Zero means that no rectangle was added; m_Tag then keeps -1, its own mark for none.
    if (tag == 0)
        return;
    m_Tag = tag;
    m_View = Retain(view);
}

void CTooltipBase::RemoveRect()
{
    id view = m_View;
    if (m_Tag != -1)
        Platform::Tooltips::RemoveToolTip(AsView(view), m_Tag);
    // The members are cleared before the release because it may destroy the widget and so lead
    // back here through TargetDestroyed. That nested call then finds nothing left to remove.
    m_Tag = -1;
    m_View = nullptr;
    Release(view);
}

id CTooltipBase::StringForToolTip(id, SEL, id view, int, SPoint point, void* userData)
{
    auto* tooltip = static_cast<CTooltipBase*>(userData);
    return tooltip != nullptr ? tooltip->TextAt(view, point) : nullptr;
}

// A null result shows no tip. A light widget is tested twice, first against its rectangle and then
// by its own HitTest, which takes a point relative to its origin: with the origin at (10, 20), the
// point (15, 26) becomes (5, 6).
id CTooltipBase::TextAt(id view, SPoint point) const
{
    Core::C2DPoint at = OSXGUIUtils::PointFromView(view, point);
    bool hit = false;
    if (m_Widget != nullptr)
        hit = m_Widget->HitTest(at);
    if (m_LightWidget != nullptr)
    {
        const Core::C2DPoint origin = m_LightWidget->GetAbsolutePosition();
        const Core::C2DRectangle area(origin, m_LightWidget->GetSize());
        hit = at.IsInside(area);
        if (hit)
        {
            at = Core::C2DPoint(at.x - origin.x, at.y - origin.y);
            hit = m_LightWidget->HitTest(at);
        }
    }
    if (!hit)
        return nullptr;
    // A new string is made for each request, so the tip has the text of that moment. It is
    // autoreleased because the caller does not own what it gets.
    CString* text = OSXGUIUtils::CreateNSString(m_Text.GetValue());
    Autorelease(text);
    return text;
}

void CTooltipBase::TextChanged()
{
    // The desktop reads the text when it shows the tip.
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    // Cloning before deleting keeps this correct even when the argument is the font held now.
    Graphics::IFont* clone = font.Clone();
    delete m_Font;
    m_Font = clone;
}

void CTooltipBase::SetBackgroundColor(const Graphics::CColor&)
{
}
void CTooltipBase::SetTextColor(const Graphics::CColor&)
{
}
void CTooltipBase::SetDelay(int)
{
}
void CTooltipBase::SetShowTime(int)
{
}
void CTooltipBase::SetShowOnClick(bool)
{
}

Graphics::CColor CTooltipBase::GetBackgroundColor() const
{
    return Graphics::CColor{};
}

Graphics::CColor CTooltipBase::GetTextColor() const
{
    return Graphics::CColor{};
}

} // namespace Orvex::GUI::Widgets
