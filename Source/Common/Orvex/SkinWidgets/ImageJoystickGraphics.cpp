/*
 * Turns two parameter positions into the place of a thumb image and repaints it as they change.
 * Position and size events lead to OnThumbMoved, state events to OnStateChanged. GetThumbOrigin is
 * the single source of the thumb's place, used by drawing, hit testing and repainting alike.
 * m_ThumbOrigin remembers the last place handled, because by the time a move is notified the old
 * one can no longer be computed.
 */
#include "Orvex/SkinWidgets/ImageJoystickGraphics.h"

#include "Orvex/Graphics/Core/Simple2DRegion.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

constexpr int NormalState = PushableWidget::Normal;

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& stateValue,
                                               Controls::IParamViewer& x, Controls::IParamViewer& y)
    : m_StateValue(stateValue), m_X(x), m_Y(y)
{
    // One command serves both axes and the drawer's own size, since each of them shifts the thumb
    // in the same way.
    m_X.GetPositionChangedEventProvider().AddListener(m_MoveCommand);
    m_Y.GetPositionChangedEventProvider().AddListener(m_MoveCommand);
    GetSizeEventProvider().AddListener(m_MoveCommand);
    m_StateValue.GetValueChangedEventProvider().AddListener(m_StateCommand);
    // Gives the first move a rectangle to erase.
    m_ThumbOrigin = GetThumbOrigin();
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // The viewers and the state value outlive this drawer, so they must not keep pointers to its
    // member commands.
    m_X.GetPositionChangedEventProvider().RemoveListener(&m_MoveCommand);
    m_Y.GetPositionChangedEventProvider().RemoveListener(&m_MoveCommand);
    GetSizeEventProvider().RemoveListener(&m_MoveCommand);
    m_StateValue.GetValueChangedEventProvider().RemoveListener(&m_StateCommand);
}

void CImageJoystickGraphics::SetHMargin(int pixels)
{
    if (pixels == m_HMargin)
        return;
    m_HMargin = pixels;
    m_MarginsChanged.Notify();
    RequestRedraw();
    // The thumb is now drawn at its new place: that is what the next move erases.
    m_ThumbOrigin = GetThumbOrigin();
}

void CImageJoystickGraphics::SetVMargin(int pixels)
{
    if (pixels == m_VMargin)
        return;
    m_VMargin = pixels;
    m_MarginsChanged.Notify();
    RequestRedraw();
    // The thumb is now drawn at its new place: that is what the next move erases.
    m_ThumbOrigin = GetThumbOrigin();
}

void CImageJoystickGraphics::SetImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
{
    m_Images.SetImage(state, image, mask);
}

void CImageJoystickGraphics::SetAlphaImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                                           unsigned char opacity)
{
    m_Images.SetAlphaImage(state, image, mask, opacity);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbMiddle() const
{
    const Core::C2DSize thumb = m_Images.GetImageSize(NormalState);
    return Core::C2DPoint(thumb.width / 2, thumb.height / 2);
}

// The margins shrink the travel, the centre is rounded to a whole pixel, and half the thumb is
// taken off to get its corner. With width 100, margin 10, a thumb 21 wide and X at 0.25, the
// travel is 80, int(20.5) is 20, and the origin is 20 + 10 - 10 = 20. Y is inverted because pixels
// count downwards: the same numbers vertically give int(60.5) = 60 and an origin of 60.
Core::C2DPoint CImageJoystickGraphics::GetThumbOrigin() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint middle = GetThumbMiddle();
    const float width = static_cast<float>(size.width - 2 * m_HMargin);
    const float height = static_cast<float>(size.height - 2 * m_VMargin);
    const int x = static_cast<int>(m_X.GetPosition() * width + 0.5f);
    const int y = static_cast<int>((1.0f - m_Y.GetPosition()) * height + 0.5f);
    return Core::C2DPoint(x + m_HMargin - middle.x, y + m_VMargin - middle.y);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const
{
    const Core::C2DPoint origin = GetThumbOrigin();
    Core::C2DRectangle thumb = GetThumbRectangle(origin);
    if (region != nullptr)
        thumb = thumb.Intersect(region->GetBounds());
    if (thumb.width <= 0 || thumb.height <= 0)
        return;
    // The source is relative to the thumb's corner, so clipping does not shift the picture: a
    // thumb at x = 20 clipped to start at x = 25 is read from column 5.
    const Core::C2DRectangle source(thumb.x - origin.x, thumb.y - origin.y, thumb.width, thumb.height);
    m_Images.Draw(GetState(), surface, source, Core::C2DPoint(thumb.x, thumb.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Images.HitTest(GetState(), point, Graphics::CImageCatalog::DrawerHitThreshold, GetThumbOrigin());
}

bool CImageJoystickGraphics::IsTransparent() const
{
    return true;
}

void CImageJoystickGraphics::OnThumbMoved()
{
    const Core::C2DPoint origin = GetThumbOrigin();
    // The old rectangle comes from the stored origin, which may be replaced only after this
    // request.
    RequestRedraw(GetThumbRectangle(m_ThumbOrigin));
    RequestRedraw(GetThumbRectangle(origin));
    m_ThumbOrigin = origin;
}

void CImageJoystickGraphics::OnStateChanged()
{
    // A state change swaps the image and leaves the thumb where it is, so m_ThumbOrigin stays
    // valid.
    RequestRedraw();
}

Core::C2DRectangle CImageJoystickGraphics::GetThumbRectangle(const Core::C2DPoint& origin) const
{
    const Core::C2DSize thumb = m_Images.GetImageSize(NormalState);
    return Core::C2DRectangle(origin.x, origin.y, thumb.width, thumb.height);
}

} // namespace Orvex::DataModel::GUIWidgets
