#include "Platform/Controls/ClipView.h"

#include "Platform/Objects/DesktopClassFactory.h"

#include <algorithm>

namespace Platform::Controls {

using namespace Objects;

Class CClipView::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CClipView>(Views::CView::GetClass(), "NSClipView");
    return cls;
}

CClipView* CClipView::Create(const SRect& frame)
{
    auto* view = static_cast<CClipView*>(CreateInstance(GetClass()));
    view->InitWithFrame(frame);
    return view;
}

Views::CView* CClipView::GetDocumentView() const
{
    return GetSubviews().empty() ? nullptr : GetSubviews().front();
}

void CClipView::SetDocumentView(Views::CView* view)
{
    if (view == GetDocumentView())
        return;
    if (Views::CView* previous = GetDocumentView())
        previous->RemoveFromSuperview();
    m_BoundsOrigin = SPoint{0.0f, 0.0f};
    if (view == nullptr)
        return;
    AddSubview(view);
    PlaceDocument();
}

void CClipView::ScrollToPoint(SPoint origin)
{
    Views::CView* document = GetDocumentView();
    if (document == nullptr)
        return;
    const SSize documentSize = document->GetFrame().size;
    const SSize size = GetFrame().size;
    m_BoundsOrigin.x = std::clamp(origin.x, 0.0f, std::max(documentSize.width - size.width, 0.0f));
    m_BoundsOrigin.y = std::clamp(origin.y, 0.0f, std::max(documentSize.height - size.height, 0.0f));
    PlaceDocument();
    SetNeedsDisplay(true);
}

SRect CClipView::GetDocumentVisibleRect()
{
    const SSize size = GetFrame().size;
    return SRect{m_BoundsOrigin, size};
}

void CClipView::PlaceDocument()
{
    // Both views share the sense of y (a flipped clip view holds a document
    // that may not be flipped, which the view conversions handle), so the
    // document sits at minus the scroll position.
    if (Views::CView* document = GetDocumentView())
        document->SetFrameOrigin(SPoint{-m_BoundsOrigin.x, -m_BoundsOrigin.y});
}

} // namespace Platform::Controls
