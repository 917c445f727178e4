#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/GUI/Core/WidgetBase.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/MultiImageDrawer.h"
#include "Orvex/SkinWidgets/MultiBitmapLinearDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A parameter drawn as a straight track cut at its position
/// (`CMultiBitmapLinearDrawer`) with an optional thumb picture whose centre
/// runs from the first to the last pixel of the usable track. Both follow
/// the viewer's position and reverse flag, and show the image set that the
/// light widget's own state selects (`GetImageIndexForState`).
///
/// The track's centre across it lines up with the thumb's centre; a centre
/// of -1 means the middle pixel ((size - 1) / 2). The drawing is as large as
/// both need (`GetNaturalSize`) unless sized otherwise; `SetSize` stretches
/// the track's length to fill the drawing.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: viewer and state value are borrowed and outlive the drawing;
/// images are shared copies.
template <int SetsCount>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    using CWidgetState = Core::TIConstValue<GUI::IWidgetBase::EWidgetState>;

    /// Instances run `OnStateChanged` and `OnPositionChanged` once built.
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, CWidgetState& stateValue);
    TGUISkinParamLinearMeterGraphics(const TGUISkinParamLinearMeterGraphics&) = delete;
    TGUISkinParamLinearMeterGraphics& operator=(const TGUISkinParamLinearMeterGraphics&) = delete;
    ~TGUISkinParamLinearMeterGraphics() override;

    /// Ownership: the drawing's.
    CMultiBitmapLinearDrawer& GetTrack() { return m_Track; }
    Graphics::CMultiImageDrawer& GetThumb() { return m_Thumb; }
    /// Only the coordinate across the track is used; -1: the middle.
    void SetCenterOfTrack(const Core::C2DPoint& center) { m_CenterOfTrack = center; }
    void SetCenterOfThumb(const Core::C2DPoint& center) { m_CenterOfThumb = center; }

    /// Where the track is drawn inside the drawing.
    Core::C2DPoint GetTrackOrigin() const;
    /// The top-left corner of the thumb at the current position.
    Core::C2DPoint GetThumbOrigin() const;
    /// Track and thumb with nothing cut off.
    Core::C2DSize GetNaturalSize() const;

    /// The image set of a state of the light widget.
    virtual int GetImageIndexForState(GUI::IWidgetBase::EWidgetState state) const = 0;
    void OnPositionChanged();
    void OnStateChanged();

    /// The size as `C2DGraphicsBase` stores it, then the track's length made to
    /// fill it (never below 0).
    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// The track is, or the thumb sticks out of it.
    bool IsTransparent() const override;

private:
    /// The effective centres (-1 resolved).
    Core::C2DPoint GetTrackCenter() const;
    Core::C2DPoint GetThumbCenter() const;

    Core::C2DPoint m_CenterOfTrack{-1, -1};
    Core::C2DPoint m_CenterOfThumb{-1, -1};
    CMultiBitmapLinearDrawer m_Track{SetsCount};
    Graphics::CMultiImageDrawer m_Thumb;
    Controls::IParamViewer& m_Viewer;
    CWidgetState& m_StateValue;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_PositionCommand{
        this, &TGUISkinParamLinearMeterGraphics::OnPositionChanged};
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_StateCommand{
        this, &TGUISkinParamLinearMeterGraphics::OnStateChanged};
};

extern template class TGUISkinParamLinearMeterGraphics<2>;
extern template class TGUISkinParamLinearMeterGraphics<4>;

/// The linear meter's drawing: the disabled set (0) and the enabled one (1).
/// Thread: the GUI thread. Real-time safe: no.
class CGUIImageParamLinearMeterGraphics : public TGUISkinParamLinearMeterGraphics<2>
{
public:
    CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer, CWidgetState& stateValue);
    int GetImageIndexForState(GUI::IWidgetBase::EWidgetState state) const override
    {
        return state != GUI::IWidgetBase::DisabledState ? 1 : 0;
    }
};

/// The slider's drawing: one set per state of the light widget (disabled,
/// normal, focused, mouse over).
/// Thread: the GUI thread. Real-time safe: no.
class CSkinParamLinearSliderGraphics : public TGUISkinParamLinearMeterGraphics<4>
{
public:
    CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer, CWidgetState& stateValue);
    int GetImageIndexForState(GUI::IWidgetBase::EWidgetState state) const override { return state; }
};

} // namespace Orvex::DataModel::GUIWidgets
