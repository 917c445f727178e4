/*
 * Turns a requested index into the walk's position: each move checks it against a fresh count of
 * the view's subviews and ends the walk when it falls outside.
 */
#include "Orvex/GUI/Core/WidgetIterator.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Platform/Views/View.h"

namespace Orvex::GUI {

using Platform::Views::CView;

void CWidgetIterator::Last()
{
    const CView* view = OSXGUIUtils::AsNSView(OSXGUIUtils::ToNativeObject(m_Widget->GetNativeHandle()));
    // Without subviews this is 0 - 1 = -1, which MoveTo treats as the end, as it does for a
    // missing view.
    MoveTo(view != nullptr ? static_cast<int>(view->GetSubviews().size()) - 1 : -1);
}

void CWidgetIterator::MoveTo(int index)
{
    // The index is kept even when out of range: after Next runs past three children it is 3, and
    // Previous then reaches the last child, 2.
    m_Index = index;
    const CView* view = OSXGUIUtils::AsNSView(OSXGUIUtils::ToNativeObject(m_Widget->GetNativeHandle()));
    const int count = view != nullptr ? static_cast<int>(view->GetSubviews().size()) : 0;
    m_Current =
        index >= 0 && index < count ? WrapNativeView(view->GetSubviews()[static_cast<std::size_t>(index)]) : nullptr;
}

} // namespace Orvex::GUI
