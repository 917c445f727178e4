/*
 * Draws one image for each state of a pushable widget, using the state's numeric value as the
 * image index. A listener on the state keeps that index current, and the drawer does the painting
 * and hit testing.
 */
#include "Orvex/SkinWidgets/PushableImageWidgetGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_State(state)
{
    m_Drawer.GetCatalog().SetCount(StatesCount);
    m_State.GetValueChangedEventProvider().AddListener(m_StateListener);
    // The listener reports changes only, so the state at construction is picked up here.
    OnStateChanged();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The state is borrowed and may live on, so it must not keep a listener that is about to be
    // destroyed.
    m_State.GetValueChangedEventProvider().RemoveListener(&m_StateListener);
}

void CPushableImageWidgetGraphics::SetImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
{
    if (state >= 0 && state < StatesCount)
        m_Drawer.GetCatalog().SetImage(state, image, mask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int state, Graphics::ISharedImage& image,
                                                 Graphics::ISharedBitmap* mask, unsigned char opacity)
{
    if (state >= 0 && state < StatesCount)
        m_Drawer.GetCatalog().SetAlphaImage(state, image, mask, opacity);
}

void CPushableImageWidgetGraphics::UpdateSize()
{
    // The drawer takes its size from the images, so they are set first; SetSize then gives the
    // base class the same size.
    m_Drawer.FitToImages();
    SetSize(m_Drawer.GetSize());
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface,
                                        const Graphics::ISimple2DRegion* region) const
{
    m_Drawer.Draw(surface, region);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CPushableImageWidgetGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CPushableImageWidgetGraphics::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    m_Drawer.SetSize(size);
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
    // The enumeration's values must match the indices passed to SetImage and SetAlphaImage;
    // reordering them would show the wrong image.
    m_Drawer.SetImageIndex(static_cast<int>(m_State.GetValue()));
}

} // namespace Orvex::DataModel::GUIWidgets
