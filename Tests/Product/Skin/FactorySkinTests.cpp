// The factory skin of the product's data folder, opened by the product's
// editor on a real instance as a host opens it: the folder beside this
// program is the build's copy, with the pictures the build drew.
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/PNGImage.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/System/ModuleLookup.h"
#include "PluginsFilters/ZuroravoQuillon.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/GoldenPictures.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace Orvex;
using Audio::Plugin::CAudioPluginSkinGUI;

/// One instance made as the product makes it, with the product's editor,
/// whose view opens in a headless host window.
class CProductEditor
{
public:
    static constexpr int Frames = 256;

    CProductEditor()
    {
        static const DataModel::Objects::CProductInfo info("Velmora's Zuroravo Quillon", "3.52", "Velmora", "web");
        m_Editor = new CAudioPluginSkinGUI();
        CEffectProcess* made = OrvexExt::RTASPlugin::CreateRTASEffectProcess(
            new PluginsFilters::CZuroravoQuillon, 50.0, m_Editor, info, new Audio::Plugin::CAudioPluginModel());
        const Platform::HostSDK::SHostInstanceIdentity identity{MakeSDKFourCC("vlmx"), MakeSDKFourCC("vk02"), 0};
        m_Host = Platform::HostSDK::CHostInstance::Create(made, {}, 1, identity);
        Platform::Alerts::CAlert::TakeShownAlerts();
    }
    ~CProductEditor()
    {
        m_Editor->Close();
        GUI::Testing::CTestWindow::RunUntilIdle();
    }

    /// Opens the view in a host window of the editor's size: a first
    /// attachment tells the size, the host fits its window and attaches again.
    bool Open()
    {
        void* view = window.Content().GetNativeHandle();
        if (!m_Editor->Open(view))
            return false;
        const Core::C2DSize size = m_Editor->GetSize();
        m_Editor->Close();
        window.Window().SetContentSize(
            Platform::Objects::SSize{static_cast<float>(size.width), static_cast<float>(size.height)});
        if (!m_Editor->Open(view))
            return false;
        m_Editor->SetVisible(true);
        GUI::Testing::CTestWindow::RunUntilIdle();
        return true;
    }

    /// One block of quiet stereo through the instance: the equaliser's curves
    /// follow its settings when it processes.
    void Render()
    {
        std::vector<float> left(Frames, 0.0f);
        std::vector<float> right(Frames, 0.0f);
        std::vector<float> outLeft(Frames);
        std::vector<float> outRight(Frames);
        float* in[] = {left.data(), right.data()};
        float* out[] = {outLeft.data(), outRight.data()};
        m_Host->Render(in, out, Frames, nullptr, 0);
    }

    CAudioPluginSkinGUI& Editor() { return *m_Editor; }
    SkinEngine::CSkinModel& SkinModel() { return m_Editor->GetSkinWindow().GetSkinUI().GetModel(); }
    template <class T>
    T* Find(const std::string& id)
    {
        return SkinEngine::FindTypedObject<T>(&SkinModel().GetObjectsDictionary(), id.c_str(), false);
    }

    GUI::Testing::CTestWindow window;

private:
    CAudioPluginSkinGUI* m_Editor = nullptr;
    std::unique_ptr<Platform::HostSDK::CHostInstance> m_Host;
};

/// Runs the GUI thread's work, a bounded time, until `done` holds.
bool SettleUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;)
    {
        GUI::Testing::CTestWindow::RunUntilIdle();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

/// The data folder beside this program, where the product's is beside the
/// module.
std::string DataFolder()
{
    return Platform::GetMainExecutablePath() + " data";
}

TEST(FactorySkin, OpensWithoutAMessageAndBindsEveryControlMeterAndCurve)
{
    CProductEditor product;
    ASSERT_TRUE(product.Open());
    EXPECT_TRUE(product.Editor().GetSkinWindow().IsLoaded());
    EXPECT_EQ(std::filesystem::path(product.Editor().GetSkinFile()),
              std::filesystem::path(DataFolder()) / "Skins" / "default.xml");
    // The parse report and the fallback chain both speak through boxes: a
    // skin without error or warning shows none.
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        ADD_FAILURE() << alert.messageText << "\n" << alert.informativeText;

    // A control registers its parameter's capture with the skin: capturing
    // the published parameter captures the skin exactly when a control, not
    // only a text or a tooltip, is bound to it. 0 is the core's Bypass.
    SkinEngine::ISkinUI& skin = product.Editor().GetSkinWindow().GetSkinUI();
    for (int index = 0; index <= PluginsFilters::CZuroravoQuillon::ParamCount; ++index)
    {
        const std::string id = "dsp.input" + std::to_string(index);
        DataModel::ParamObject* param = product.Find<DataModel::ParamObject>(id);
        ASSERT_NE(param, nullptr) << id << " is not in the skin";
        ASSERT_FALSE(skin.IsCaptured()) << id;
        param->Capture();
        EXPECT_TRUE(skin.IsCaptured()) << "no control bound to " << id << " (" << param->GetConstInfo().GetName()
                                       << ")";
        param->Release();
    }
    for (int index = 0; index < 6; ++index)
        EXPECT_NE(product.Find<DataModel::ConstParamObject>("dsp.output" + std::to_string(index)), nullptr)
            << "meter " << index;
    // The responses in dB of mid and side.
    for (const char* curve : {"dsp.output_curve1", "dsp.output_curve10"})
        EXPECT_NE(product.Find<DataModel::ConstCurveObject>(curve), nullptr) << curve;
    for (const char* action : {"OpenMenu", "LoadPreset", "SavePreset", "Undo", "Redo"})
        EXPECT_NE(product.Find<DataModel::Objects::IConstAction>(action), nullptr) << action;
}

TEST(FactorySkin, TheSharedDisplaySettingsZoomTheResponseAndShowTheBands)
{
    CProductEditor product;
    ASSERT_TRUE(product.Open());
    DataModel::ParamObject* range = product.Find<DataModel::ParamObject>("shared.display_range");
    DataModel::ParamObject* bands = product.Find<DataModel::ParamObject>("shared.show_bands");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(bands, nullptr);
    // The display spans -48 dB to +48 dB; a range of r dB zooms by 48 / r
    // exactly, and 48 dB shows the whole span.
    const struct
    {
        float choice;
        float zoom;
    } ranges[] = {{0.0f, 8.0f}, {1.0f, 4.0f}, {3.0f, 1.0f}, {2.0f, 2.0f}};
    for (const auto& entry : ranges)
    {
        range->SetValue(entry.choice);
        GUI::Testing::CTestWindow::RunUntilIdle();
        for (const char* zoom : {"display.mid.y_zoom", "display.side.y_zoom", "display.band7.y_zoom",
                                 "display.grid.y_zoom", "display.scale.zoom"})
        {
            auto* param = product.Find<DataModel::ConstParamObject>(zoom);
            ASSERT_NE(param, nullptr) << zoom;
            EXPECT_EQ(param->GetValue(), entry.zoom) << zoom << " at range " << entry.choice;
        }
    }
    auto* shown = product.Find<DataModel::ConstParamObject>("display.bands.display");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), 1.0f);
    bands->SetValue(0.0f);
    GUI::Testing::CTestWindow::RunUntilIdle();
    EXPECT_EQ(shown->GetValue(), 0.0f);
    // The settings are the process's, shared with the instances that follow.
    bands->SetValue(1.0f);
    GUI::Testing::CTestWindow::RunUntilIdle();
}

TEST(FactorySkin, TheFillFollowsTheInstancesChoiceOfResponse)
{
    CProductEditor product;
    ASSERT_TRUE(product.Open());
    // Mid: low shelf +6 dB and band 3 +9 dB; side: low shelf -6 dB.
    const std::pair<const char*, float> settings[] = {{"dsp.input8", 1.0f},  {"dsp.input10", 6.0f},
                                                      {"dsp.input24", 1.0f}, {"dsp.input27", 9.0f},
                                                      {"dsp.input38", 1.0f}, {"dsp.input40", -6.0f}};
    for (const auto& setting : settings)
        product.Find<DataModel::ParamObject>(setting.first)->SetValue(setting.second);
    auto* band3 = product.Find<DataModel::ConstCurveObject>("dsp.output_curve6");
    ASSERT_NE(band3, nullptr);
    ASSERT_TRUE(SettleUntil([&] {
        product.Render();
        return band3->GetValue().Evaluate(800.0f) > 8.0f;
    }));

    auto* fill = product.Find<DataModel::ConstCurveObject>("display.chosen");
    auto* curve = product.Find<DataModel::ParamObject>("model.response_curve");
    auto* channel = product.Find<DataModel::ParamObject>("model.response_channel");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(channel, nullptr);
    const struct
    {
        float curve;
        float channel;
        const char* shown;
    } choices[] = {{0.0f, 0.0f, "dsp.output_curve1"},
                   {5.0f, 0.0f, "dsp.output_curve6"},
                   {1.0f, 1.0f, "dsp.output_curve11"},
                   {0.0f, 1.0f, "dsp.output_curve10"}};
    for (const auto& choice : choices)
    {
        curve->SetValue(choice.curve);
        channel->SetValue(choice.channel);
        auto* shown = product.Find<DataModel::ConstCurveObject>(choice.shown);
        ASSERT_NE(shown, nullptr) << choice.shown;
        const auto same = [&] {
            for (float frequency : {50.0f, 800.0f, 5000.0f})
                if (std::abs(fill->GetValue().Evaluate(frequency) - shown->GetValue().Evaluate(frequency)) > 1e-3f)
                    return false;
            return true;
        };
        EXPECT_TRUE(SettleUntil(same)) << choice.shown << ": the fill at 50 Hz is "
                                       << fill->GetValue().Evaluate(50.0f) << " dB, the curve "
                                       << shown->GetValue().Evaluate(50.0f) << " dB";
    }
}

TEST(FactorySkin, LooksAsBeforeWithTheFlatPreset)
{
    CProductEditor product;
    ASSERT_TRUE(product.Open());
    product.Editor().ApplyFactoryPreset(0);
    GUI::Testing::CTestWindow::RunUntilIdle();
    product.window.Window().Display();
    const std::string golden = "Product/Skin/Golden/factory_skin.png";
    const std::string actual = Tests::ActualPicturePath(golden);
    ASSERT_TRUE(product.window.Window().GetBackingStore().WriteToPNG(actual.c_str()));
    // Text edges may move a shade between font library versions; anything
    // larger is a change of what is drawn.
    Tests::ExpectLooksLikeGolden(actual, golden, 8);
}

TEST(FactorySkin, PicturesHaveTheFramesTheSkinCounts)
{
    const struct
    {
        const char* file;
        int width;
        int frameHeight;
        int frames;
    } pictures[] = {
        {"knob_mid.png", 36, 36, 65},
        {"knob_side_bipolar.png", 36, 36, 65},
        {"knob_global.png", 36, 36, 65},
        {"switch_mid.png", 28, 16, 2},
        {"switch_global.png", 28, 16, 2},
        {"meter_peak.png", 10, 120, 25},
        {"meter_reduction.png", 10, 120, 25},
        {"led_clip.png", 12, 12, 2},
        {"bypass.png", 56, 20, 2},
        {"button_menu_pushed.png", 56, 20, 1},
        {"panel_top_left.png", 8, 8, 1},
        {"screen_center.png", 64, 64, 1},
    };
    for (const auto& picture : pictures)
    {
        const std::string path = DataFolder() + "/Skins/" + picture.file;
        Platform::Drawing::CContext* context = Graphics::LoadPNGImage(path.c_str(), nullptr);
        ASSERT_NE(context, nullptr) << path;
        Graphics::CBitmap bitmap(context);
        EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(picture.width, picture.frameHeight * picture.frames)) << path;
    }
}

} // namespace
