#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/MultiImageDrawer.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"
#include "Orvex/SkinWidgets/RedrawForwarder.h"

namespace Orvex::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Orvex::Graphics

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of a pushable widget (image action buttons, image toggle
/// switches): one image per state (disabled, normal, focused, mouse over,
/// pushed), the state value being the image index, drawn at the top-left
/// corner.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the state value is borrowed and outlives the drawer (the widget
/// holds both, the drawer after the state). Images are copied.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    /// Five empty images (nothing drawn), size (0, 0).
    explicit CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state);
    CPushableImageWidgetGraphics(const CPushableImageWidgetGraphics&) = delete;
    CPushableImageWidgetGraphics& operator=(const CPushableImageWidgetGraphics&) = delete;
    ~CPushableImageWidgetGraphics() override;

    /// The image of a state (0 to 4; any other index is ignored), opaque or
    /// blended with `opacity` (255: its own alpha). Neither redraws nor
    /// resizes: call `UpdateSize` after the images.
    void SetImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask = nullptr);
    void SetAlphaImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                       unsigned char opacity);
    /// Sizes the drawing to the largest width and height over the images.
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// That of the image shown: an alpha image or a missing one is.
    bool IsTransparent() const override;
    /// The image drawing takes the size too.
    void SetSize(const Core::C2DSize& size) override;

    /// The state whose image is shown.
    int GetImageIndex() const { return m_Drawer.GetImageIndex(); }

private:
    static constexpr int StatesCount = 5;

    void OnStateChanged();

    Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    Graphics::CMultiImageDrawer m_Drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_StateListener{this,
                                                                 &CPushableImageWidgetGraphics::OnStateChanged};
    CRedrawForwarder m_RedrawForwarder{m_Drawer, *this};
};

} // namespace Orvex::DataModel::GUIWidgets
