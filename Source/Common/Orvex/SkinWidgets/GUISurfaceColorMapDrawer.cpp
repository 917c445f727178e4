/*
 * Samples a surface into a cached bitmap and stretches the sampled block over the drawer. Draw
 * sizes the block from the axis configurations and the drawer's size, enlarges the bitmap if it is
 * too small, refills the block and paints it. A viewer change only requests a redraw, so sampling
 * waits until Draw, which is const and therefore writes to a mutable bitmap. Zoom and size changes
 * are passed on to the extra-pixels listeners.
 */
#include "Orvex/SkinWidgets/GUISurfaceColorMapDrawer.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/SkinWidgets/GradientBitmap.h"
#include "Orvex/SkinWidgets/SampleCount.h"

#include <algorithm>
#include <cstdint>

namespace Orvex::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer) : m_Viewer(viewer)
{
    GetSizeEventProvider().AddListener(m_ExtraPixelsCommand);
    m_Viewer.GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
    m_Viewer.GetChangedEventProvider().AddListener(m_RedrawCommand);
    // The colour setters skip a colour equal to the stored one, so the gradient has to receive the
    // initial colours here.
    m_Gradient.SetEndColor(m_HighColor.red, m_HighColor.green, m_HighColor.blue);
    m_Gradient.SetStartColor(m_LowColor.red, m_LowColor.green, m_LowColor.blue);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    GetSizeEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    // The viewer outlives the drawer, so a command left registered would be called after it was
    // destroyed.
    m_Viewer.GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetChangedEventProvider().RemoveListener(&m_RedrawCommand);
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CColor& color)
{
    if (!Core::AssignIfChanged(m_LowColor, color))
        return;
    m_Gradient.SetStartColor(color.red, color.green, color.blue);
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CColor& color)
{
    if (!Core::AssignIfChanged(m_HighColor, color))
        return;
    m_Gradient.SetEndColor(color.red, color.green, color.blue);
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
    // Both comparisons are false for a NaN, which leaves the old rate in place.
    if (rate < m_SampleRate || rate > m_SampleRate)
        m_SampleRate = rate;
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    // At zoom 2.5 a 200-pixel width gives 300 extra pixels; at zoom 1 there are none.
    return (m_Viewer.GetConstXConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_Viewer.GetConstYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

int CGUISurfaceColorMapDrawer::GetSamplesCount(const Controls::IParamViewerConfig& config, int pixels) const
{
    const float steps = config.GetStepsCountInView();
    // A step count of -1 marks an axis without steps. Then 300 pixels at rate 0.5 ask for 150
    // samples, while 12 steps ask for 12 whatever the pixel count.
    return ClampSampleCount(steps != -1.0f ? steps + 0.5f : static_cast<float>(pixels) * m_SampleRate, pixels);
}

Core::C2DRectangle CGUISurfaceColorMapDrawer::GetBlock() const
{
    const Core::C2DSize size = GetSize();
    return Core::C2DRectangle(0, 0, GetSamplesCount(m_Viewer.GetConstXConfig(), size.width),
                              GetSamplesCount(m_Viewer.GetConstYConfig(), size.height));
}

void CGUISurfaceColorMapDrawer::Refill(int columns, int rows) const
{
    auto* pixels = static_cast<std::uint32_t*>(m_Bitmap.GetData());
    if (pixels == nullptr)
        return;
    // Rows are spaced by the bitmap's width, which can be larger than the number of columns
    // sampled.
    const int stride = m_Bitmap.GetSize().width;
    // Needs at least two columns and two rows, which Draw checks, or this divides by zero. Five
    // columns give steps of 0.25, so the samples include both ends, 0 and 1.
    const float dx = 1.0f / static_cast<float>(columns - 1);
    const float dy = 1.0f / static_cast<float>(rows - 1);
    float x = 0.0f;
    for (int i = 0; i < columns; ++i, x += dx)
    {
        float y = 0.0f;
        // y position 0 is the bottom row of the block.
        for (int j = 0; j < rows; ++j, y += dy)
        {
            pixels[(rows - 1 - j) * stride + i] = GradientPixel(m_Gradient, m_Viewer.GetSurfacePosition(x, y, true));
        }
    }
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DRectangle block = GetBlock();
    // The bitmap covers the drawer too, but no more than an axis may sample.
    const Core::C2DSize needed(std::max(block.width, std::min(size.width, MaxSamplesPerAxis)),
                               std::max(block.height, std::min(size.height, MaxSamplesPerAxis)));
    const Core::C2DSize held = m_Bitmap.GetSize();
    // One short side is enough to resize. A larger bitmap is kept, so shrinking the drawer
    // allocates nothing.
    if (held.width < needed.width || held.height < needed.height)
        m_Bitmap.SetSize(needed);
    if (block.width > 1 && block.height > 1)
        Refill(block.width, block.height);
    // A bitmap that never held the block (nothing sampled yet, or no memory
    // for it) has nothing to show.
    if (Covers(m_Bitmap, block))
        surface.DrawStretchedBitmap(m_Bitmap, block, Core::C2DRectangle(Core::C2DPoint(0, 0), size));
}

bool CGUISurfaceColorMapDrawer::IsTransparent() const
{
    const Core::C2DRectangle block = GetBlock();
    // Applies Draw's own conditions: a block of at least 2 by 2 gets sampled, and a smaller one
    // can still show earlier samples if the bitmap covers it.
    return !(block.width > 1 && block.height > 1) && !Covers(m_Bitmap, block);
}

} // namespace Orvex::DataModel::GUIWidgets
