#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinWidgets/GUIImageParamKnob.h"
#include "Orvex/SkinWidgets/GUIImageParamLinearMeter.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Orvex::DataModel::GUIWidgets::CGUIImageParamKnob;
using Orvex::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::Graphics::CDIBBitmap;
using Orvex::Graphics::ISharedImage;

/// A 32-bit picture of `size` with a different colour on every row.
std::unique_ptr<ISharedImage> MakeRows(const C2DSize& size, std::uint32_t base)
{
    CDIBBitmap bitmap(size, 32);
    auto* words = static_cast<std::uint32_t*>(bitmap.GetData());
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            words[y * size.width + x] = base | static_cast<std::uint32_t>((y & 0xFF) << 8 | (x & 0xFF));
    return std::unique_ptr<ISharedImage>(bitmap.CreateImage());
}

/// A parameter from 0 to 1 whose value steps through `count` positions.
struct SSweep
{
    explicit SSweep(int positions) : count(positions) { param.GetInfo().SetMax(1.0f); }
    void Next()
    {
        index = (index + 1) % count;
        param.SetValue(static_cast<float>(index) / static_cast<float>(count - 1));
    }

    CCaptureParam param;
    int count;
    int index = 0;
};

/// Steps the parameter and redraws the whole widget onto a bitmap of its
/// size, once an iteration.
void RedrawAfterEachStep(benchmark::State& state, SSweep& sweep, Orvex::GUI::CLightWidget& widget)
{
    CDIBBitmap bitmap(widget.GetSize(), 32);
    const std::unique_ptr<Orvex::Graphics::IDrawSurface> surface(bitmap.CreateSurface(0));
    for (auto _ : state)
    {
        sweep.Next();
        widget.GetRecursiveGraphics().Draw(*surface, nullptr);
        benchmark::ClobberMemory();
    }
}

/// A knob of 48 × 48 from a strip of 128 frames (one per state), redrawn onto a
/// bitmap after each step of its parameter.
void RedrawKnobFrom128Frames(benchmark::State& state)
{
    SSweep sweep(128);
    CGUIImageParamKnob knob(sweep.param);
    const std::unique_ptr<ISharedImage> strip = MakeRows(C2DSize(48, 48 * 128), 0xFF000000u);
    knob.GetGraphics().SetImagesCount(128);
    for (int imageState = 0; imageState < 5; ++imageState)
        knob.GetGraphics().SetImage(imageState, *strip);
    knob.GetGraphics().UpdateImages();
    RedrawAfterEachStep(state, sweep, knob);
}
BENCHMARK(RedrawKnobFrom128Frames)->Unit(benchmark::kMicrosecond);

/// A vertical linear meter of 16 × 200 with margins of 4, redrawn onto a
/// bitmap after each step of its parameter.
void RedrawLinearMeter(benchmark::State& state)
{
    SSweep sweep(97);
    CGUIImageParamLinearMeter meter(sweep.param);
    const std::unique_ptr<ISharedImage> normal = MakeRows(C2DSize(16, 200), 0xFF200000u);
    const std::unique_ptr<ISharedImage> selected = MakeRows(C2DSize(16, 200), 0xFFE00000u);
    auto& track = meter.GetGraphics().GetTrack();
    track.SetMarginBefore(4);
    track.SetMarginAfter(4);
    track.GetImages().SetImage(1, *normal, nullptr);
    track.GetSelectedImages().SetImage(1, *selected, nullptr);
    track.UpdateSize();
    meter.GetGraphics().SetSize(meter.GetGraphics().GetNaturalSize());
    RedrawAfterEachStep(state, sweep, meter);
}
BENCHMARK(RedrawLinearMeter)->Unit(benchmark::kMicrosecond);

/// A knob in a headless window: a press, 100 drag events up and down through
/// the light widget adapter to the parameter, and the release.
void DragKnob100Events(benchmark::State& state)
{
    namespace Windows = Platform::Windows;
    using Platform::Objects::SPoint;
    Windows::CWindow* window =
        Windows::CWindow::Create(Platform::Objects::SRect{{0, 0}, {200, 150}}, Windows::BorderlessWindowMask);
    window->MakeKeyAndOrderFront();
    {
        Windows::CInputSource input(*window);
        CCaptureParam param;
        param.GetInfo().SetMax(1.0f);
        Orvex::GUI::LightWidgets::CGraphicsLightWidget root(
            new Orvex::Graphics::CColorDrawer(Orvex::Graphics::CColor{255, 255, 255}, true), true);
        root.SetSize(C2DSize(200, 150));
        root.SetHitTestEnabled(false);
        auto* knob = new CGUIImageParamKnob(param);
        const std::unique_ptr<ISharedImage> strip = MakeRows(C2DSize(48, 48 * 128), 0xFF000000u);
        knob->GetGraphics().SetImagesCount(128);
        knob->GetGraphics().SetImage(1, *strip);
        knob->GetGraphics().SetImage(4, *strip);
        knob->GetGraphics().UpdateImages();
        knob->SetPosition(C2DPoint(76, 50));
        root.AddChild(*knob, true);
        Orvex::GUI::CLightWidgetAdapter adapter(root, false);
        adapter.Create(*Orvex::GUI::WrapNativeView(window->GetContentView()));
        // Base coordinates: y upwards from the bottom of the 150 pixel window.
        const SPoint press{100.0f, 75.0f};
        for (auto _ : state)
        {
            const std::size_t pool = Platform::Objects::PushAutoreleasePool();
            input.MouseDown(Windows::CInputSource::LeftButton, press);
            for (int event = 0; event < 100; ++event)
                input.MouseDrag(Windows::CInputSource::LeftButton,
                                SPoint{100.0f, 75.0f + static_cast<float>(event % 50)});
            input.MouseUp(Windows::CInputSource::LeftButton, press);
            Platform::Objects::PopAutoreleasePool(pool);
            benchmark::DoNotOptimize(param.GetValue());
        }
    }
    Platform::Objects::Release(window);
}
BENCHMARK(DragKnob100Events)->Unit(benchmark::kMicrosecond);

/// One key typed at the end of a text field that holds a text of the
/// argument's length, and the window drawn again: a key should cost the same
/// in a long text as in a short one, the field laying out only what it shows.
void TypeAKeyIntoAField(benchmark::State& state)
{
    namespace Windows = Platform::Windows;
    Windows::CWindow* window =
        Windows::CWindow::Create(Platform::Objects::SRect{{0, 0}, {200, 40}}, Windows::BorderlessWindowMask);
    window->MakeKeyAndOrderFront();
    {
        Windows::CInputSource input(*window);
        Platform::Controls::CTextField* field =
            Platform::Controls::CTextField::Create(Platform::Objects::SRect{{10, 8}, {180, 24}});
        window->GetContentView()->AddSubview(field);
        const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
        field->SetStringValue(text.c_str());
        window->MakeFirstResponder(field);
        for (auto _ : state)
        {
            const std::size_t pool = Platform::Objects::PushAutoreleasePool();
            input.KeyDown("y", "y");
            input.KeyUp("y", "y");
            input.KeyDown("\x7f", "\x7f");
            input.KeyUp("\x7f", "\x7f");
            window->Display();
            Platform::Objects::PopAutoreleasePool(pool);
        }
        Platform::Objects::Release(field);
    }
    Platform::Objects::Release(window);
}
BENCHMARK(TypeAKeyIntoAField)->ArgName("length")->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
