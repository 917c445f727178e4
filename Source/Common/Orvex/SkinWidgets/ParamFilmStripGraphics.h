#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/MultiFilmStripDrawer.h"
#include "Orvex/SkinWidgets/RedrawForwarder.h"

namespace Orvex::DataModel::GUIWidgets {

/// A parameter drawn as one frame of a film strip: the frame follows the
/// viewer's position (one frame per position step), the strip follows the
/// widget's state value (one strip per state, the value is the strip index).
/// The knob and the image meter draw this way; they differ in their states.
///
/// Frame k of n shows positions around k / (n - 1): frame = int(position ×
/// (n - 1) + 0.5) in single precision.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: viewer and state value are borrowed and outlive the drawer (the
/// widget holds all three, the drawer last). Images are shared copies.
template <class TState, int StatesCount>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<TState>& stateValue)
        : m_Viewer(viewer), m_StateValue(stateValue)
    {
        m_Drawer.GetCatalog().SetCount(StatesCount);
        m_Drawer.SetFramesCount(m_ImagesCount);
        m_Viewer.GetPositionChangedEventProvider().AddListener(m_UpdateCommand);
        m_StateValue.GetValueChangedEventProvider().AddListener(m_UpdateCommand);
        UpdateFrame();
    }
    TParamFilmStripGraphics(const TParamFilmStripGraphics&) = delete;
    TParamFilmStripGraphics& operator=(const TParamFilmStripGraphics&) = delete;
    ~TParamFilmStripGraphics() override
    {
        m_Viewer.GetPositionChangedEventProvider().RemoveListener(&m_UpdateCommand);
        m_StateValue.GetValueChangedEventProvider().RemoveListener(&m_UpdateCommand);
    }

    /// Frames per strip; the viewer gets as many steps, one position per
    /// frame, until a later steps setting replaces them.
    void SetImagesCount(int count)
    {
        m_Drawer.GetCatalog().SetCount(StatesCount);
        m_Viewer.SetStepsCount(count);
        m_ImagesCount = count;
        m_Drawer.SetFramesCount(count);
        UpdateFrame();
    }
    int GetImagesCount() const { return m_ImagesCount; }
    /// 0: frames side by side; anything else: stacked top to bottom.
    void SetImageOrientation(int orientation) { m_Drawer.SetVertical(orientation != 0); }

    /// The strip of a state; a state outside the strips is ignored.
    void SetImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask = nullptr)
    {
        m_Drawer.GetCatalog().SetImage(state, image, mask);
    }
    void SetAlphaImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                       unsigned char opacity)
    {
        m_Drawer.GetCatalog().SetAlphaImage(state, image, mask, opacity);
    }
    /// Sizes the drawing to one frame of the largest strip; after the images.
    void UpdateImages()
    {
        m_Drawer.FitToFrames();
        SetSize(m_Drawer.GetSize());
    }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override
    {
        m_Drawer.Draw(surface, region);
    }
    bool HitTest(const Core::C2DPoint& point) const override { return m_Drawer.HitTest(point); }
    bool IsTransparent() const override { return m_Drawer.IsTransparent(); }
    void SetSize(const Core::C2DSize& size) override
    {
        C2DGraphicsBase::SetSize(size);
        m_Drawer.SetSize(size);
    }

    /// The frame shown now.
    int GetFrameIndex() const { return m_Drawer.GetFrameIndex(); }

private:
    void UpdateFrame()
    {
        // A count below 1 from a skin has no frame but the first.
        const float frame =
            m_ImagesCount < 1 ? 0.0f : m_Viewer.GetPosition() * static_cast<float>(m_ImagesCount - 1) + 0.5f;
        m_Drawer.SetFrameIndex(static_cast<int>(frame));
        m_Drawer.SetImageIndex(static_cast<int>(m_StateValue.GetValue()));
    }

    Controls::IParamViewer& m_Viewer;
    Core::TIConstValue<TState>& m_StateValue;
    Graphics::CMultiFilmStripDrawer m_Drawer;
    Core::TCommand<TParamFilmStripGraphics> m_UpdateCommand{this, &TParamFilmStripGraphics::UpdateFrame};
    CRedrawForwarder m_InvalidateForwarder{m_Drawer, *this};
    int m_ImagesCount = 2;
};

} // namespace Orvex::DataModel::GUIWidgets
