#pragma once

#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/SharedFont.h"
#include "Orvex/SkinWidgets/GUICurveGridViewer.h"
#include "Orvex/SkinWidgets/GUICurveViewer.h"
#include "Orvex/SkinWidgets/GUIXCurveRuler.h"
#include "Orvex/SkinWidgets/GUIYCurveRuler.h"
#include "PluginsFilters/Quillon.h"
#include "PluginsFilters/QuillonParams.h"

#include <memory>
#include <vector>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// The equaliser's response curves as an editor shows them, at a known
/// setting: at 44.1 kHz, a low shelf of +6 dB at 100 Hz, band 2 at 1 kHz
/// with -8 dB over an octave, band 4 at 3 kHz with +5 dB over half an
/// octave and a high shelf of -6 dB at 8 kHz. On a white picture of
/// 600 × 300: a graph of 540 × 264 at (40, 8) with its grid (11 positions
/// over 20 Hz to 22 kHz on a log scale, one line every 5 dB from -15 to
/// +15 dB) and the whole response, the low and high sections' and band 2's
/// curves; the frequency ruler below it, the gain ruler to its left, each
/// reaching a margin beyond the graph so that its end labels show whole.
class CResponseCurvesScene
{
public:
    static constexpr int Width = 600;
    static constexpr int Height = 300;

    CResponseCurvesScene()
    {
        using namespace PluginsFilters::QuillonParams;
        bool reset = true;
        m_Equaliser.Init(44100.0, reset);
        const auto& params = m_Equaliser.GetInputParamsInfo();
        std::vector<float> settings(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i)
            settings[static_cast<std::size_t>(i)] = params.Get(i).GetDefault();
        const auto set = [&settings](int param, float value) { settings[static_cast<std::size_t>(param)] = value; };
        set(LowActive, 1.0f);
        set(LowFreq, 100.0f);
        set(LowGain, 6.0f);
        set(HighActive, 1.0f);
        set(HighFreq, 8000.0f);
        set(HighGain, -6.0f);
        const struct
        {
            int band;
            float frequency;
            float width;
            float gain;
        } bands[] = {{1, 1000.0f, 1.0f, -8.0f}, {3, 3000.0f, 0.5f, 5.0f}};
        for (const auto& band : bands)
        {
            set(BandParam(band.band, BandActive), 1.0f);
            set(BandParam(band.band, BandFreq), band.frequency);
            set(BandParam(band.band, BandWidth), band.width);
            set(BandParam(band.band, BandGain), band.gain);
        }
        m_Equaliser.SetInputParams(Audio::DSP::CParamsValues(Count, settings.data()));
        m_Equaliser.UpdateOutputs();

        for (const int index : {int(ResponseDbCurve), int(LowCurve), int(HighCurve), FirstBandCurve + 1})
        {
            const Objects::IConstCurveInfo& info = m_Equaliser.GetOutputCurvesInfo().Get(index);
            auto curve = std::make_unique<Objects::CConstCaptureCurve>(
                m_Equaliser.GetOutputCurvesValues().GetValue(index).Clone(), true);
            curve->GetInfo().SetXInfo(info.GetXInfo());
            curve->GetInfo().SetYInfo(info.GetYInfo());
            m_Curves.push_back(std::move(curve));
        }

        m_Grid = std::make_unique<CGUICurveGridViewer>(*m_Curves[0]);
        SetAxes(m_Grid->GetViewer(), true);
        CGridGraphics& grid = m_Grid->GetGraphics();
        grid.SetColor(Graphics::CColor{205, 205, 205});
        grid.SetSubdivColor(Graphics::CColor{236, 236, 236});
        grid.SetOriginColor(Graphics::CColor{120, 120, 120});
        grid.SetXSubdivCount(1);
        grid.SetYSubdivCount(1);
        grid.SetSize(GraphSize());

        const Graphics::CColor colours[] = {{20, 40, 160}, {230, 120, 0}, {0, 150, 60}, {160, 0, 160}};
        for (std::size_t i = 0; i < m_Curves.size(); ++i)
        {
            m_Graphs.push_back(std::make_unique<CGUICurveViewer>(*m_Curves[i]));
            SetAxes(m_Graphs.back()->GetViewer(), false);
            CCurveGraphics& graph = m_Graphs.back()->GetGraphics();
            graph.SetColor(colours[i]);
            graph.SetAntiAlias(true);
            graph.SetSize(GraphSize());
        }

        m_Font.SetFaceName("DejaVu Sans");
        m_Font.SetHeight(11);
        m_XRuler = std::make_unique<CGUIXCurveRuler>(*m_Curves[0]);
        SetAxes(m_XRuler->GetViewer(), true);
        SetLabels(m_XRuler->GetGraphics(), Core::C2DSize(GraphSize().width + 2 * XMargin, 18), XMargin);
        m_YRuler = std::make_unique<CGUIYCurveRuler>(*m_Curves[0]);
        SetAxes(m_YRuler->GetViewer(), true);
        SetLabels(m_YRuler->GetGraphics(), Core::C2DSize(GraphOrigin().x - 4, GraphSize().height + 2 * YMargin),
                  YMargin);
    }

    /// One redraw of the whole picture.
    void Draw(Graphics::IDrawSurface& surface) const
    {
        DrawGraph(surface);
        Place(surface, m_XRuler->GetGraphics(),
              Core::C2DPoint(GraphOrigin().x - XMargin, GraphOrigin().y + GraphSize().height + 2));
        Place(surface, m_YRuler->GetGraphics(), Core::C2DPoint(0, GraphOrigin().y - YMargin));
    }

    /// The background, the grid and the curves, without the rulers.
    void DrawGraph(Graphics::IDrawSurface& surface) const
    {
        surface.SetFillColor(Graphics::CColor{255, 255, 255});
        surface.FillRectangle(Core::C2DRectangle(0, 0, Width, Height));
        Place(surface, m_Grid->GetGraphics(), GraphOrigin());
        for (const auto& graph : m_Graphs)
            Place(surface, graph->GetGraphics(), GraphOrigin());
    }

private:
    static constexpr int XMargin = 20;
    static constexpr int YMargin = 8;
    static Core::C2DPoint GraphOrigin() { return Core::C2DPoint(40, 8); }
    static Core::C2DSize GraphSize() { return Core::C2DSize(540, 264); }

    /// Frequencies on a log scale; gains zoomed to -15 to +15 dB, in steps
    /// of 5 dB where the widget draws steps (a curve is drawn continuous).
    static void SetAxes(Controls::CCurveViewer& viewer, bool stepped)
    {
        viewer.GetXConfig().SetLogScale(true);
        viewer.GetYConfig().SetZoom(80.0f / 30.0f);
        viewer.GetYConfig().SetScroll(0.5f);
        if (!stepped)
            return;
        viewer.GetXConfig().SetStepsCount(11);
        viewer.GetYConfig().SetFixedSteps(true);
        viewer.GetYConfig().SetStepsCount(17);
    }

    void SetLabels(CGUIRulerGraphics& ruler, const Core::C2DSize& size, int margin)
    {
        ruler.SetMargin(margin);
        ruler.GetTextConverter().SetContent("{value}");
        ruler.GetTextConverter().SetValueFormat("%.0f");
        ruler.SetFont(m_Font);
        ruler.SetTextColor(Graphics::CColor{40, 40, 40});
        ruler.SetSize(size);
    }

    /// A drawer at `origin`, clipped to its rectangle as its widget is.
    static void Place(Graphics::IDrawSurface& surface, const Graphics::I2DGraphics& drawer,
                      const Core::C2DPoint& origin)
    {
        surface.SaveState();
        surface.Translate(origin);
        surface.ClipToRect(Core::C2DRectangle(Core::C2DPoint(0, 0), drawer.GetSize()));
        drawer.Draw(surface, nullptr);
        surface.RestoreState();
    }

    PluginsFilters::CQuillon m_Equaliser;
    std::vector<std::unique_ptr<Objects::CConstCaptureCurve>> m_Curves;
    std::unique_ptr<CGUICurveGridViewer> m_Grid;
    std::vector<std::unique_ptr<CGUICurveViewer>> m_Graphs;
    /// Shared through the font manager, as the framework's fonts are, so the
    /// labels' copies share one face.
    Graphics::CSharedFont m_Font{Graphics::CFontManager::GetInstance()};
    std::unique_ptr<CGUIXCurveRuler> m_XRuler;
    std::unique_ptr<CGUIYCurveRuler> m_YRuler;
};

} // namespace Orvex::DataModel::GUIWidgets::Testing
