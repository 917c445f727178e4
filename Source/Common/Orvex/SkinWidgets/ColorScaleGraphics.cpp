/*
 * Paints a colour bar by computing a thin strip of gradient colours and stretching it over the
 * drawer. Draw asks GetColorsCount how many colours are wanted, Refill recomputes them into the
 * kept bitmap, and GetPart names the portion that is current. Setters and configuration changes
 * only request a redraw; the colours are worked out while drawing.
 */
#include "Orvex/SkinWidgets/ColorScaleGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/SkinWidgets/GradientBitmap.h"
#include "Orvex/SkinWidgets/SampleCount.h"

#include <cstdint>

namespace Orvex::DataModel::GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config) : m_Config(config)
{
    m_Config.GetConfigChangedEventProvider().AddListener(m_RedrawCommand);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    // The command is a member of this object, so it must leave the provider's list before it is
    // destroyed.
    m_Config.GetConfigChangedEventProvider().RemoveListener(&m_RedrawCommand);
}

void CColorScaleGraphics::SetLowColor(const Graphics::CColor& color)
{
    m_Gradient.SetStartColor(color.red, color.green, color.blue);
    RequestRedraw();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CColor& color)
{
    m_Gradient.SetEndColor(color.red, color.green, color.blue);
    RequestRedraw();
}

void CColorScaleGraphics::SetOrientation(int orientation)
{
    if (Core::AssignIfChanged(m_Orientation, orientation))
        RequestRedraw();
}

int CColorScaleGraphics::GetColorsCount() const
{
    const Core::C2DSize size = GetSize();
    const int length = IsVertical() ? size.height : size.width;
    // A count of -1 means an axis without steps, which gets one colour per pixel. Otherwise the
    // added half rounds to the nearest whole number: 11.6 steps become 12.1 and so 12 colours.
    const float steps = m_Config.GetStepsCountInView();
    return ClampSampleCount(steps != -1.0f ? steps + 0.5f : static_cast<float>(length), length);
}

Core::C2DRectangle CColorScaleGraphics::GetPart(int count) const
{
    return IsVertical() ? Core::C2DRectangle(0, 0, 1, count) : Core::C2DRectangle(0, 0, count, 1);
}

void CColorScaleGraphics::Refill(int count) const
{
    // The bitmap only grows along the current axis, so it may hold more colours than count; that
    // is why Draw stretches a part of it. After a change of orientation the old strip is one pixel
    // long on the new axis and gets replaced.
    const Core::C2DSize held = m_Bitmap.GetSize();
    if (IsVertical() ? held.height < count : held.width < count)
        m_Bitmap.SetSize(IsVertical() ? Core::C2DSize(1, count) : Core::C2DSize(count, 1));
    auto* pixels = static_cast<std::uint32_t*>(m_Bitmap.GetData());
    if (pixels == nullptr)
        return;
    const int width = m_Bitmap.GetSize().width;
    const Objects::IConstParamInfo& info = m_Config.GetParamInfo();
    const float min = info.GetMin();
    const float max = info.GetMax();
    // Needs a count of at least 2, which Draw checks. With 5 colours the step is 0.25, and a
    // horizontal bar samples positions 0, 0.25, 0.5, 0.75 and 1.
    const float step = 1.0f / static_cast<float>(count - 1);
    // Vertical bars show the maximum in the top row.
    float position = IsVertical() ? 1.0f : 0.0f;
    for (int i = 0; i < count; ++i)
    {
        pixels[IsVertical() ? i * width : i] = GradientPixel(
            m_Gradient, Math::FunctionsLibrary::Normalize(m_Config.PositionToValue(position), min, max));
        position = IsVertical() ? position - step : position + step;
    }
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    const int count = GetColorsCount();
    if (count >= 2)
        Refill(count);
    // Below 2 colours the bar keeps what an earlier drawing computed; a bitmap
    // that never held that much has nothing to show.
    const Core::C2DRectangle part = GetPart(count);
    if (!Covers(m_Bitmap, part))
        return;
    const Core::C2DRectangle whole(Core::C2DPoint(0, 0), GetSize());
    surface.SaveState();
    surface.ClipToRect(whole);
    surface.DrawStretchedBitmap(m_Bitmap, part, whole);
    surface.RestoreState();
}

bool CColorScaleGraphics::IsTransparent() const
{
    // Uses the same count and Covers test as Draw; change both together, or the answer no longer
    // matches what gets painted.
    const int count = GetColorsCount();
    return count < 2 && !Covers(m_Bitmap, GetPart(count));
}

} // namespace Orvex::DataModel::GUIWidgets
