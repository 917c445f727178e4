/*
 * Draws a parameter as a track with a thumb on it, for horizontal and vertical layouts. Viewer
 * events copy position and reverse flag into the track, and state events select one image set for
 * track and thumb. The layout is not stored: the origins and the natural size are computed on
 * demand from the track's size, margins and position and the two centres, so drawing and hit
 * testing agree. SetSize works the other way and derives the track's length from the size of the
 * drawing.
 */
#include "Orvex/SkinWidgets/GUISkinParamLinearMeterGraphics.h"

#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include <algorithm>
#include <memory>

namespace Orvex::DataModel::GUIWidgets {

namespace {

Core::C2DPoint Minus(const Core::C2DPoint& point, const Core::C2DPoint& origin)
{
    return Core::C2DPoint(point.x - origin.x, point.y - origin.y);
}

// A whole pixel of `length` × `ratio`, rounded half up in single precision.
int Pixels(int length, float ratio)
{
    return static_cast<int>(static_cast<float>(length) * ratio + 0.5f);
}

} // namespace

template <int SetsCount>
TGUISkinParamLinearMeterGraphics<SetsCount>::TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                                                              CWidgetState& stateValue)
    : m_Viewer(viewer), m_StateValue(stateValue)
{
    // The track is built with the same count, so one image index serves both.
    m_Thumb.GetCatalog().SetCount(SetsCount);
    m_Viewer.GetPositionChangedEventProvider().AddListener(m_PositionCommand);
    m_Viewer.GetReverseChangedEventProvider().AddListener(m_PositionCommand);
    m_StateValue.GetValueChangedEventProvider().AddListener(m_StateCommand);
}

template <int SetsCount>
TGUISkinParamLinearMeterGraphics<SetsCount>::~TGUISkinParamLinearMeterGraphics()
{
    // Viewer and state value outlive the drawing, so each of the three registrations is undone
    // here; the position command is registered with two events.
    m_Viewer.GetPositionChangedEventProvider().RemoveListener(&m_PositionCommand);
    m_Viewer.GetReverseChangedEventProvider().RemoveListener(&m_PositionCommand);
    m_StateValue.GetValueChangedEventProvider().RemoveListener(&m_StateCommand);
}

template <int SetsCount>
Core::C2DPoint TGUISkinParamLinearMeterGraphics<SetsCount>::GetTrackCenter() const
{
    const Core::C2DSize track = m_Track.GetSize();
    // For an even size the middle is the lower of the two central pixels: a width of 10 gives 4.
    return Core::C2DPoint(m_CenterOfTrack.x == -1 ? (track.width - 1) / 2 : m_CenterOfTrack.x,
                          m_CenterOfTrack.y == -1 ? (track.height - 1) / 2 : m_CenterOfTrack.y);
}

template <int SetsCount>
Core::C2DPoint TGUISkinParamLinearMeterGraphics<SetsCount>::GetThumbCenter() const
{
    const Core::C2DSize thumb = m_Thumb.GetMaxImageSize();
    return Core::C2DPoint(m_CenterOfThumb.x == -1 ? (thumb.width - 1) / 2 : m_CenterOfThumb.x,
                          m_CenterOfThumb.y == -1 ? (thumb.height - 1) / 2 : m_CenterOfThumb.y);
}

template <int SetsCount>
Core::C2DPoint TGUISkinParamLinearMeterGraphics<SetsCount>::GetTrackOrigin() const
{
    const Core::C2DPoint track = GetTrackCenter();
    const Core::C2DPoint thumb = GetThumbCenter();
    // At position 0 the thumb's centre lies on the track's pixel `before`, so a wider thumb pushes
    // the track inwards: centre 5 and margin 2 start the track at 3. Across the track, the larger
    // centre fixes the common line. A vertical track has position 1 at the top, hence the margin
    // after.
    if (m_Track.IsHorizontal())
        return Core::C2DPoint(std::max(0, thumb.x - m_Track.GetMarginBefore()),
                              std::max(track.y, thumb.y) - track.y);
    return Core::C2DPoint(std::max(track.x, thumb.x) - track.x, std::max(0, thumb.y - m_Track.GetMarginAfter()));
}

template <int SetsCount>
Core::C2DPoint TGUISkinParamLinearMeterGraphics<SetsCount>::GetThumbOrigin() const
{
    const Core::C2DPoint track = GetTrackCenter();
    const Core::C2DPoint thumb = GetThumbCenter();
    const Core::C2DPoint origin = GetTrackOrigin();
    const Core::C2DSize size = m_Track.GetSize();
    const int before = m_Track.GetMarginBefore();
    const int after = m_Track.GetMarginAfter();
    const float position = m_Track.GetPosition();
    // The last -1 puts the centre on the final usable pixel at position 1. With a track of 100,
    // margins 2 and 3, thumb centre 5 and track origin 3, the travel is 94, and the thumb's left
    // edge goes from 0 through 47 to 94. Vertically the position is inverted because y grows
    // downwards.
    if (m_Track.IsHorizontal())
        return Core::C2DPoint(origin.x + before - thumb.x + Pixels(size.width - after - before - 1, position),
                              std::max(track.y, thumb.y) - thumb.y);
    return Core::C2DPoint(std::max(track.x, thumb.x) - thumb.x,
                          origin.y + after - thumb.y + Pixels(size.height - after - before - 1, 1.0f - position));
}

template <int SetsCount>
Core::C2DSize TGUISkinParamLinearMeterGraphics<SetsCount>::GetNaturalSize() const
{
    const Core::C2DPoint track = GetTrackCenter();
    const Core::C2DPoint thumb = GetThumbCenter();
    const Core::C2DSize size = m_Track.GetSize();
    const Core::C2DSize largest = m_Thumb.GetMaxImageSize();
    const int before = m_Track.GetMarginBefore();
    const int after = m_Track.GetMarginAfter();
    // Along the track, the thumb's overhang at both ends is added: a track of 100 with margins 2
    // and 3 and a thumb of 11 centred at 5 needs 100 + 3 + 2 = 105. Across it, the larger extents
    // on either side of the common centre line are summed.
    if (m_Track.IsHorizontal())
        return Core::C2DSize(largest.width == 0 ? size.width
                                                : size.width + std::max(0, thumb.x - before) +
                                                      std::max(0, largest.width - 1 - thumb.x - after),
                             std::max(track.y, thumb.y) + std::max(size.height - track.y, largest.height - thumb.y));
    return Core::C2DSize(std::max(track.x, thumb.x) + std::max(size.width - track.x, largest.width - thumb.x),
                         largest.height == 0 ? size.height
                                             : size.height + std::max(0, thumb.y - after) +
                                                   std::max(0, largest.height - 1 - thumb.y - before));
}

template <int SetsCount>
void TGUISkinParamLinearMeterGraphics<SetsCount>::OnPositionChanged()
{
    m_Track.SetPosition(m_Viewer.GetPosition());
    m_Track.SetReverse(m_Viewer.IsReverse());
    RequestRedraw();
}

template <int SetsCount>
void TGUISkinParamLinearMeterGraphics<SetsCount>::OnStateChanged()
{
    // The index comes from the derived class, so this must not run before that class is under
    // construction.
    const int index = GetImageIndexForState(m_StateValue.GetValue());
    m_Track.SetImageIndex(index);
    m_Thumb.SetImageIndex(index);
    RequestRedraw();
}

template <int SetsCount>
void TGUISkinParamLinearMeterGraphics<SetsCount>::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    const Core::C2DPoint thumb = GetThumbCenter();
    const Core::C2DSize thumbSize = m_Thumb.GetSize();
    const Core::C2DSize track = m_Track.GetSize();
    const int before = m_Track.GetMarginBefore();
    const int after = m_Track.GetMarginAfter();
    if (m_Track.IsHorizontal())
    {
        // The reverse of the sum in GetNaturalSize: with the same thumb and margins, a width of
        // 105 leaves 100 for the track. A width of 4 would give -1 and is held at 0.
        const int width = thumbSize.width == 0 ? size.width
                                               : size.width - std::max(0, thumb.x - before) -
                                                     std::max(0, thumbSize.width - 1 - thumb.x - after);
        m_Track.SetSize(Core::C2DSize(std::max(0, width), track.height));
        return;
    }
    const int height = thumbSize.height == 0 ? size.height
                                             : size.height - std::max(0, thumb.y - after) -
                                                   std::max(0, thumbSize.height - 1 - thumb.y - before);
    m_Track.SetSize(Core::C2DSize(track.width, std::max(0, height)));
}

template <int SetsCount>
void TGUISkinParamLinearMeterGraphics<SetsCount>::Draw(Graphics::IDrawSurface& surface,
                                                       const Graphics::ISimple2DRegion* region) const
{
    const Core::C2DPoint trackOrigin = GetTrackOrigin();
    // The caller's region is const and Offset changes its object, so a copy is moved into the
    // track's own coordinates.
    const std::unique_ptr<Graphics::ISimple2DRegion> trackRegion(
        region != nullptr ? region->Clone() : new Graphics::CSimple2DRegion(GetDrawArea(nullptr)));
    trackRegion->Offset(Core::C2DPoint(-trackOrigin.x, -trackOrigin.y));
    surface.SaveState();
    surface.Translate(trackOrigin);
    m_Track.Draw(surface, trackRegion.get());
    surface.RestoreState();

    // Drawn after the track so that the thumb lies on top of it.
    surface.SaveState();
    surface.Translate(GetThumbOrigin());
    m_Thumb.Draw(surface, nullptr);
    surface.RestoreState();
}

template <int SetsCount>
bool TGUISkinParamLinearMeterGraphics<SetsCount>::HitTest(const Core::C2DPoint& point) const
{
    return m_Track.HitTest(Minus(point, GetTrackOrigin())) || m_Thumb.HitTest(Minus(point, GetThumbOrigin()));
}

template <int SetsCount>
bool TGUISkinParamLinearMeterGraphics<SetsCount>::IsTransparent() const
{
    const Core::C2DSize natural = GetNaturalSize();
    const Core::C2DSize track = m_Track.GetSize();
    // A natural size beyond the track's means the thumb sticks out, which leaves areas beside the
    // track that nothing paints.
    return m_Track.IsTransparent() || natural.width > track.width || natural.height > track.height;
}

// The member definitions are in this source file, so another count of sets needs its own
// instantiation here.
template class TGUISkinParamLinearMeterGraphics<2>;
template class TGUISkinParamLinearMeterGraphics<4>;

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                                                     CWidgetState& stateValue)
    : TGUISkinParamLinearMeterGraphics<2>(viewer, stateValue)
{
    // The initial state is read here because GetImageIndexForState is still pure virtual while the
    // base constructor runs.
    OnStateChanged();
    OnPositionChanged();
}

// The state's number is itself the set index, so the states must stay within 0 to 3 and the images
// must be supplied in that order.
CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer,
                                                               CWidgetState& stateValue)
    : TGUISkinParamLinearMeterGraphics<4>(viewer, stateValue)
{
    OnStateChanged();
    OnPositionChanged();
}

} // namespace Orvex::DataModel::GUIWidgets
