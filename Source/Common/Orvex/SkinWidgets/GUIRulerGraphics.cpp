/*
 * Draws value labels along a strip by walking a mapping outwards from its default position. For
 * each label the position becomes a value, the value holder feeds the text viewer, and the one
 * label drawer paints the text at the place LabelOrigin computes. Changes of the mapping or of the
 * look only ask for a redraw, and the labels are worked out anew in each Draw.
 */
#include "Orvex/SkinWidgets/GUIRulerGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/SkinWidgets/AxisWalk.h"

#include <cmath>

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DPoint;

namespace {

/// The pixel offset of a view position along a strip of `length` pixels:
/// the product in single precision, the half added in double precision, then
/// truncated; offsets far beyond any strip are held at ±2^22.
int OffsetOf(float position, float length)
{
    // The limit is applied before the cast because converting a double outside the range of int is
    // undefined. With position 0.5 and length 99, 49.5 + 0.5 gives 50.
    constexpr double Far = 4194304.0;
    const double offset = static_cast<double>(position * length) + 0.5;
    return static_cast<int>(offset < -Far ? -Far : (offset > Far ? Far : offset));
}

} // namespace

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig* mapping) : m_Mapping(mapping)
{
    m_Mapping->GetConfigChangedEventProvider().AddListener(m_MappingListener);
    m_LabelDrawer.SetTransparent(true);
    // LabelOrigin centres or right-aligns by the drawer's size, so that size has to follow the
    // text from label to label.
    m_LabelDrawer.SetAutoSize(true);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    // The mapping outlives the drawing and would otherwise go on calling a destroyed listener.
    m_Mapping->GetConfigChangedEventProvider().RemoveListener(&m_MappingListener);
}

C2DPoint CGUIRulerGraphics::LabelOrigin(float position, float length) const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize label = m_LabelDrawer.GetSize();
    if (m_Orientation == 0)
        return C2DPoint(m_Margin + OffsetOf(position, length) - (m_Centred ? label.width / 2 : 0), 0);
    return C2DPoint(size.width - 1 - label.width, (size.height - m_Margin) - OffsetOf(position, length));
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    surface.SetTransparentBackground(true);
    const Core::C2DSize size = GetSize();
    const bool vertical = m_Orientation != 0;
    float count = m_Mapping->GetStepsCountInView();
    if (count == -1.0f)
        count = static_cast<float>(size.width);
    // Negated so that a NaN count returns too; a count of 1 would divide by zero below. A count of
    // 11 gives a step of 0.1.
    if (!(count > 1.0f))
        return;
    m_ValueHolder.GetInfo().Copy(m_Mapping->GetParamInfo());
    const float step = 1.0f / (count - 1.0f);
    const int pixels = vertical ? size.height : size.width;
    const float length = static_cast<float>(pixels - 1 - 2 * m_Margin);
    const float origin = m_Mapping->GetDefaultPosition(false);
    if (!std::isfinite(origin) || !std::isfinite(step))
        return;
    const int walkLimit = WalkLimit(count, pixels);

    surface.SaveState();
    C2DPoint at(0, 0);
    // Translations add up, so each label moves the surface only by the difference from the
    // previous origin. The value must be set before the call, because the origin depends on the
    // size of the new text.
    const auto drawLabel = [&](float position) {
        const C2DPoint next = LabelOrigin(position, length);
        surface.Translate(C2DPoint(next.x - at.x, next.y - at.y));
        at = next;
        m_LabelDrawer.Draw(surface, nullptr);
    };
    m_ValueHolder.SetValue(m_Mapping->PositionToValue(origin));
    m_TextViewer.Update();
    // This shift is not recorded in `at`, so it stays in force for all the labels that follow.
    if (vertical && m_Centred)
        surface.Translate(C2DPoint(0, -(m_LabelDrawer.GetSize().height / 2)));
    drawLabel(origin);
    const float half = step * 0.5f;
    float position = FirstWalkPosition(origin, step, -half, 1.0f + half);
    // The label limit also ends the walk when the step is too small to change a float position,
    // such as 1e-9 added to 0.5.
    for (int label = 0; label < walkLimit && position <= 1.0f + half; ++label, position += step)
    {
        m_ValueHolder.SetValue(m_Mapping->PositionToValue(position));
        drawLabel(position);
    }
    position = FirstWalkPosition(m_Mapping->GetDefaultPosition(false), -step, -half, 1.0f + half);
    for (int label = 0; label < walkLimit && position >= -half; ++label, position -= step)
    {
        m_ValueHolder.SetValue(m_Mapping->PositionToValue(position));
        drawLabel(position);
    }
    surface.RestoreState();
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
    if (Core::AssignIfChanged(m_Orientation, orientation))
        RequestRedraw();
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    if (Core::AssignIfChanged(m_Margin, margin))
        RequestRedraw();
}

void CGUIRulerGraphics::SetTextCentered(bool centred)
{
    if (Core::AssignIfChanged(m_Centred, centred))
        RequestRedraw();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_LabelDrawer.SetFont(font);
    RequestRedraw();
}

void CGUIRulerGraphics::SetTextColor(const Graphics::CColor& color)
{
    if (color == m_LabelDrawer.GetTextColor())
        return;
    m_LabelDrawer.SetTextColor(color);
    RequestRedraw();
}

void CGUIRulerGraphics::UpdateSize()
{
    m_LabelDrawer.FitToText();
    const int height = m_LabelDrawer.GetSize().height;
    if (height != 0)
        SetSize(Core::C2DSize(GetSize().width, height));
}

} // namespace Orvex::DataModel::GUIWidgets
