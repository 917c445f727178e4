/*
 * Wraps a native scroll view as a pane that scrolls one content widget. The line-scroll distances
 * are kept in members and may be set at any time, since Open applies them. The scroller flags and
 * the content's view are handed over only while the pane is open, so those calls belong after
 * Open. Open also replaces the scroll view's clip view, which has to happen before content is
 * attached.
 */
#include "Orvex/GUI/Core/Widgets/ScrollablePane.h"

#include "Orvex/GUI/Core/Private/OSXFlippedClass.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ScrollView.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

namespace {

Platform::Controls::CScrollView* ScrollViewOf(void* handle)
{
    return Platform::Controls::AsInstance<Platform::Controls::CScrollView>(ToNativeObject(handle));
}

} // namespace

// The qualified calls fetch CWidget's own targets, not an override; CWidget must therefore be
// constructed before these two bases.
CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget())
{
}

void CScrollablePane::SetHorizontalLineScroll(int pixels)
{
    m_HorizontalLineScroll = pixels;
    if (Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle()))
        view->SetHorizontalLineScroll(static_cast<float>(pixels));
}

void CScrollablePane::SetVerticalLineScroll(int pixels)
{
    m_VerticalLineScroll = pixels;
    if (Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle()))
        view->SetVerticalLineScroll(static_cast<float>(pixels));
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    if (Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle()))
        view->SetHasHorizontalScroller(has);
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    if (Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle()))
        view->SetHasVerticalScroller(has);
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    // With `owned` false the caller keeps the widget and must keep it alive while the pane shows
    // it.
    m_Content.Reset(content, owned ? Core::TOwnership<IWidget>::Owned : Core::TOwnership<IWidget>::Borrowed);
    // Only the content's present view is passed on, so the content needs its native view by now;
    // null content takes the document view away.
    if (Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle()))
        view->SetDocumentView(content != nullptr ? AsNSView(ToNativeObject(content->GetNativeHandle())) : nullptr);
}

bool CScrollablePane::Open(IWidget& parent)
{
    const bool opened = CreateNativeView(ToNativeObject(parent.GetNativeHandle()),
                                         Platform::Controls::CScrollView::GetClass(), "CScrollablePane");
    Platform::Controls::CScrollView* view = ScrollViewOf(GetNativeHandle());
    if (view == nullptr)
        return opened;
    // A flipped clip view shows the document's first row at the top.
    Platform::Controls::CClipView* plain = view->GetContentView();
    // The flipped class is derived from the actual class of the present clip view, not from a
    // fixed one. If no instance results, the plain clip view stays.
    auto* flipped = Platform::Controls::AsInstance<Platform::Controls::CClipView>(
        CreateInstance(GetFlippedClass(GetObjectClass(plain))));
    if (flipped != nullptr)
    {
        // The frame is read before the swap, because the scroll view may drop the plain clip view
        // once it is replaced.
        flipped->InitWithFrame(plain->GetFrame());
        view->SetContentView(flipped);
        // The scroll view retains its content view, so this gives up only the reference from the
        // creation.
        Release(flipped);
    }
    view->SetAutohidesScrollers(true);
    view->SetVerticalLineScroll(static_cast<float>(m_VerticalLineScroll));
    view->SetHorizontalLineScroll(static_cast<float>(m_HorizontalLineScroll));
    return opened;
}

} // namespace Orvex::GUI::Widgets
