#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The thumb of a joystick: one image per pushable state, its centre placed
/// from the left margin (X position 0) to the right one (1) and from the
/// bottom margin (Y position 0) to the top one (1). Only the thumb is drawn
/// and only the thumb is hit; what lies behind shows everywhere else. A move
/// of the thumb repaints its old and its new rectangle.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the state value and both viewers are borrowed and outlive the
/// drawer (the widget holds them all, the drawer after them). Images are
/// shared copies.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& stateValue, Controls::IParamViewer& x,
                           Controls::IParamViewer& y);
    CImageJoystickGraphics(const CImageJoystickGraphics&) = delete;
    CImageJoystickGraphics& operator=(const CImageJoystickGraphics&) = delete;
    ~CImageJoystickGraphics() override;

    /// Margins in pixels between the edges and the thumb centre's extreme
    /// places; a change repaints everything and is notified.
    void SetHMargin(int pixels);
    void SetVMargin(int pixels);
    int GetHMargin() const { return m_HMargin; }
    int GetVMargin() const { return m_VMargin; }
    /// Notified after a margin changed. Ownership: the drawer keeps it.
    Core::IEventProvider& GetMarginsChangedEventProvider() { return m_MarginsChanged; }

    /// The thumb of a state (0 to 4); another state is ignored. The thumb of
    /// state 1 (normal) gives the size and centre of every state's thumb.
    void SetImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask = nullptr);
    void SetAlphaImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                       unsigned char opacity);

    /// The thumb's centre in its image: half the normal thumb's size.
    Core::C2DPoint GetThumbMiddle() const;
    /// Where the thumb's top-left corner goes for the present positions.
    Core::C2DPoint GetThumbOrigin() const;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// Always: the thumb never covers the whole drawer.
    bool IsTransparent() const override;

private:
    static constexpr int StatesCount = 5;

    void OnThumbMoved();
    void OnStateChanged();
    Core::C2DRectangle GetThumbRectangle(const Core::C2DPoint& origin) const;
    int GetState() const { return static_cast<int>(m_StateValue.GetValue()); }

    Core::C2DPoint m_ThumbOrigin;
    Graphics::CDynamicImageCatalog m_Images{StatesCount};
    Core::TIConstValue<PushableWidget::EStateValue>& m_StateValue;
    Controls::IParamViewer& m_X;
    Controls::IParamViewer& m_Y;
    int m_HMargin = 0;
    int m_VMargin = 0;
    Core::TCommand<CImageJoystickGraphics> m_MoveCommand{this, &CImageJoystickGraphics::OnThumbMoved};
    Core::TCommand<CImageJoystickGraphics> m_StateCommand{this, &CImageJoystickGraphics::OnStateChanged};
    Core::CEventProvider m_MarginsChanged;
};

} // namespace Orvex::DataModel::GUIWidgets
