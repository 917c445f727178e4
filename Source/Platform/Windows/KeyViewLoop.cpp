#include "Platform/Windows/KeyViewLoop.h"

#include "Platform/Views/View.h"

#include <algorithm>

namespace Platform::Windows {

using Objects::SRect;
using Views::CView;

namespace {

struct SPlacedView
{
    CView* view;
    // In the window's base coordinates: y grows upwards.
    float top;
    float bottom;
    float left;
};

// The shown views of `views` in reading order: rows from the top, where a
// view joins the row of the top-most view left when their heights overlap
// (controls of one line are centred, not aligned at their tops), each row
// from the left.
std::vector<CView*> InReadingOrder(const std::vector<CView*>& views)
{
    std::vector<SPlacedView> placed;
    for (CView* view : views)
    {
        if (view->IsHidden())
            continue;
        const SRect frame = view->ConvertRectToView(view->GetBounds(), nullptr);
        placed.push_back(SPlacedView{view, frame.origin.y + frame.size.height, frame.origin.y, frame.origin.x});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const SPlacedView& a, const SPlacedView& b) { return a.top > b.top; });
    std::vector<CView*> ordered;
    for (auto row = placed.begin(); row != placed.end();)
    {
        const float rowBottom = row->bottom;
        const auto rowEnd = std::find_if(row + 1, placed.end(),
                                         [rowBottom](const SPlacedView& next) { return next.top <= rowBottom; });
        std::stable_sort(row, rowEnd, [](const SPlacedView& a, const SPlacedView& b) { return a.left < b.left; });
        for (auto inRow = row; inRow != rowEnd; ++inRow)
            ordered.push_back(inRow->view);
        row = rowEnd;
    }
    return ordered;
}

void CollectKeyViews(CView& view, std::vector<CView*>& loop)
{
    for (CView* subview : InReadingOrder(view.GetSubviews()))
    {
        if (subview->CanBecomeKeyView())
            loop.push_back(subview);
        CollectKeyViews(*subview, loop);
    }
}

} // namespace

CKeyViewLoop::~CKeyViewLoop()
{
    Forget();
}

void CKeyViewLoop::Recalculate(CView* content)
{
    Forget();
    m_Made = true;
    if (content == nullptr || content->IsHidden())
        return;
    if (content->CanBecomeKeyView())
        m_Views.push_back(content);
    CollectKeyViews(*content, m_Views);
    for (CView* view : m_Views)
        Objects::Retain(view);
}

const std::vector<CView*>& CKeyViewLoop::Get(CView* content)
{
    if (m_Autorecalculates || !m_Made)
        Recalculate(content);
    return m_Views;
}

void CKeyViewLoop::Forget()
{
    for (CView* view : m_Views)
        Objects::Release(view);
    m_Views.clear();
}

} // namespace Platform::Windows
