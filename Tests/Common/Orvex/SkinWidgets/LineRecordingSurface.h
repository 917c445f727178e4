/*
 * Stands in for a real drawing target in widget tests: drawing calls become entries in two public
 * lists, one of strokes and one of texts. Pen calls only change the current colour and style,
 * which are copied into the strokes that follow. Translations move an origin that is applied to
 * texts alone, and saving and restoring the state covers that origin but not the pen. Integer and
 * float calls end up in the same float form, with a flag telling them apart.
 */
#pragma once

#include "Orvex/Graphics/Core/DrawSurface.h"

#include "Support/Graphics/Canvas.h"

#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// What a recorded stroke drew.
enum class EStrokeKind
{
    // Two points, start and end; the polyline has as many as it was given and the point has one.
    Line,
    Polyline,
    Point
};

/// A surface that draws nothing and records the lines, polylines, points and
/// texts it is asked to draw, each with the pen of the moment; texts at the
/// user origin of the moment (the sum of the translations).
class CLineRecordingSurface : public Graphics::CDrawSurface
{
public:
    // Filled by position when a stroke is recorded, so the order of the fields must match that
    // code.
    struct SStroke
    {
        EStrokeKind kind;
        /// Whether the float form was used.
        bool floats;
        std::vector<Core::C2DFloatPoint> points;
        Graphics::CColor color;
        int style;
    };
    struct SText
    {
        std::string text;
        Core::C2DPoint origin;
    };

    CLineRecordingSurface() : CDrawSurface(nullptr) {}

    void SetPenColor(const Graphics::CColor& color) override { m_Color = color; }
    void SetPenStyle(int style) override { m_Style = style; }
    // Integer ends are widened to float, so that tests compare one type of point.
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override
    {
        Record(EStrokeKind::Line, false, {Float(from), Float(to)});
    }
    void DrawPolyline(const Core::C2DPoint* points, int count) override
    {
        std::vector<Core::C2DFloatPoint> floats;
        for (int i = 0; i < count; ++i)
            floats.push_back(Float(points[i]));
        Record(EStrokeKind::Polyline, false, floats);
    }
    void DrawPoint(const Core::C2DPoint& point) override { Record(EStrokeKind::Point, false, {Float(point)}); }
    // Recorded as one stroke for each point, so a batch looks the same as single calls.
    void DrawPoints(const Core::C2DPoint* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            DrawPoint(points[i]);
    }
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        Record(EStrokeKind::Line, true, {from, to});
    }
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override
    {
        Record(EStrokeKind::Polyline, true, std::vector<Core::C2DFloatPoint>(points, points + count));
    }
    void DrawPoint(const Core::C2DFloatPoint& point) override { Record(EStrokeKind::Point, true, {point}); }
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            DrawPoint(points[i]);
    }
    void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const Graphics::CTextFormat&) override
    {
        // Only the rectangle's corner is kept, moved by the current origin; its size and the
        // format are dropped.
        texts.push_back(SText{text, Core::C2DPoint(m_Origin.x + rectangle.x, m_Origin.y + rectangle.y)});
    }
    void Translate(const Core::C2DPoint& offset) override
    {
        m_Origin = Core::C2DPoint(m_Origin.x + offset.x, m_Origin.y + offset.y);
    }
    void SaveState() override { m_Saved.push_back(m_Origin); }
    void RestoreState() override
    {
        // A restore without a matching save leaves the origin as it is.
        if (m_Saved.empty())
            return;
        m_Origin = m_Saved.back();
        m_Saved.pop_back();
    }

    /// The x of every vertical line (or y of every horizontal line) drawn in
    /// `color`, in drawing order.
    static std::vector<int> LinesAt(const std::vector<SStroke>& strokes, bool vertical,
                                    const Graphics::CColor& color)
    {
        std::vector<int> at;
        // The kind is tested first because only a line is sure to have a second point. Ends are
        // compared exactly, so a slanted line is left out, while a line of zero length counts as
        // vertical and as horizontal. The cast drops fractions: 12.7 gives 12.
        for (const SStroke& stroke : strokes)
            if (stroke.kind == EStrokeKind::Line && stroke.color == color &&
                (vertical ? stroke.points[0].x == stroke.points[1].x : stroke.points[0].y == stroke.points[1].y))
                at.push_back(static_cast<int>(vertical ? stroke.points[0].x : stroke.points[0].y));
        return at;
    }
    std::vector<int> LinesAt(bool vertical, const Graphics::CColor& color) const
    {
        return LinesAt(strokes, vertical, color);
    }

    std::vector<SStroke> strokes;
    std::vector<SText> texts;

private:
    static Core::C2DFloatPoint Float(const Core::C2DPoint& point)
    {
        return Core::C2DFloatPoint(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    void Record(EStrokeKind kind, bool floats, std::vector<Core::C2DFloatPoint> points)
    {
        // Takes the pen as it is now; a later change of colour or style does not touch strokes
        // already recorded.
        strokes.push_back(SStroke{kind, floats, std::move(points), m_Color, m_Style});
    }

    Graphics::CColor m_Color{0, 0, 0};
    int m_Style = 0;
    Core::C2DPoint m_Origin{0, 0};
    std::vector<Core::C2DPoint> m_Saved;
};

} // namespace Orvex::DataModel::GUIWidgets::Testing
