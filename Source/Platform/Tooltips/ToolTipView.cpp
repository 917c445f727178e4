/*
 * Measures one line of tooltip text and paints it in a box of matching size. SetText stores the
 * text, resizes the view and marks it for redrawing; DrawRect later paints the stored text over
 * the view's whole area, whatever rectangle it is handed.
 */
#include "Platform/Tooltips/ToolTipView.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <cmath>

namespace Platform::Tooltips {

using namespace Objects;

namespace {

constexpr Controls::SShade PaleYellow{1.0, 1.0, 0.88};

} // namespace

Class CToolTipView::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CToolTipView>(Views::CView::GetClass(), "OrvexToolTipView",
                                                                        {{"drawRect:", &DrawRect}});
    return cls;
}

CToolTipView* CToolTipView::Create()
{
    auto* view = static_cast<CToolTipView*>(CreateInstance(GetClass()));
    view->InitWithFrame(SRect{{0.0f, 0.0f}, {0.0f, 0.0f}});
    return view;
}

void CToolTipView::SetText(const std::string& text)
{
    m_Text = text;
    const Controls::SArea line = Controls::CControlPainter::MeasureLine(m_Text.c_str());
    const double margins = 2.0 * double{Padding};
    SetFrameSize(SSize{static_cast<float>(std::ceil(line.width + margins)),
                       static_cast<float>(std::ceil(line.height + margins))});
    // Asked for explicitly, since a new text can have the old one's size.
    SetNeedsDisplay(true);
}

void CToolTipView::DrawRect(id self, SEL, SRect)
{
    CToolTipView* view = Controls::AsInstance<CToolTipView>(self);
    if (view == nullptr)
        return;
    Controls::CControlPainter painter(*view);
    const Controls::SArea area = painter.GetArea();
    painter.Fill(0.0, 0.0, area.width, area.height, PaleYellow);
    painter.Frame(0.0, 0.0, area.width, area.height, Controls::Shades::Edge);
    painter.Text(view->m_Text.c_str(), double{Padding}, painter.CentredBaseline(0.0, area.height),
                 Controls::Shades::Text);
}

} // namespace Platform::Tooltips
