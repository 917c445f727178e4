#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/Panels/SavePanel.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/Plugin/PluginCoreFixture.h"
#include "Support/Plugin/TestFilter.h"
#include "Support/TestFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Orvex::Audio::Plugin::Testing {

/// A plug-in core over the test filter with a real editor, attached to a
/// headless host window; the data folder ("Skins/default.xml" is the
/// factory skin) and the user folder (global.pref) start empty for each
/// bench. Parse reports are off, so the alerts a test sees are the editor's.
class CEditorBench
{
public:
    /// A skin that builds nothing and uses no identifier.
    static constexpr const char* PlainSkin = R"(<SKIN name="plain"/>)";

    /// A core over `filter` (the test filter when null) with a copy of
    /// `product` when given.
    explicit CEditorBench(bool connect = true, DSP::IFilter* filter = nullptr,
                          const DataModel::Objects::IConstProductInfo* product = nullptr)
    {
        std::filesystem::remove_all(Tests::CTestPaths::GetRoot());
        std::filesystem::create_directories(DataFolder() + "/Skins");
        std::filesystem::create_directories(Tests::CTestPaths::GetRoot() + "/user");
        Platform::Alerts::CAlert::TakeShownAlerts();
        Platform::Panels::CSavePanel::TakeShownPanels();
        editor = new CAudioPluginSkinGUI(DataFolder().c_str());
        editor->GetSkinWindow().SetShowParsingReport(false);
        core = std::make_unique<CAudioPluginInternalsBase>(
            config, filter != nullptr ? filter : new Tests::CTestFilter(), 50.0, editor, product, nullptr);
        inputs = std::make_unique<Tests::CTestInputParams>(core->GetInputParamsInfo());
        outputs = std::make_unique<Tests::CTestOutputParams>(core->GetOutputParamsInfo());
        if (connect)
            core->ConnectParams(inputs.get(), outputs.get());
    }
    ~CEditorBench()
    {
        core.reset();
        GUI::Testing::CTestWindow::RunUntilIdle();
        std::filesystem::remove_all(Tests::CTestPaths::GetRoot());
    }
    CEditorBench(const CEditorBench&) = delete;
    CEditorBench& operator=(const CEditorBench&) = delete;

    static std::string DataFolder() { return Tests::CTestPaths::GetDataFolder(); }
    static std::string FactorySkin() { return DataFolder() + "/Skins/default.xml"; }
    /// Writes `content` to `path` (made absolute against the data folder).
    static std::string Write(const std::string& path, const std::string& content = PlainSkin)
    {
        const std::string absolute = path.front() == '/' ? path : DataFolder() + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(absolute).parent_path());
        Tests::WriteFileBytes(absolute, content);
        return absolute;
    }

    bool Open() { return editor->Open(host.Content().GetNativeHandle()); }
    /// Runs what the editor posted.
    static void Settle() { GUI::Testing::CTestWindow::RunUntilIdle(); }

    /// The alerts shown since the last call, one "title|text" line each.
    static std::string Alerts()
    {
        std::string text;
        for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
            text += alert.messageText + "|" + alert.informativeText + "\n";
        return text;
    }
    /// The file panels run since the last call, one "open/save|title|types"
    /// line each.
    static std::string Panels()
    {
        std::string text;
        for (const Platform::Panels::SShownPanel& panel : Platform::Panels::CSavePanel::TakeShownPanels())
        {
            text += std::string(panel.open ? "open" : "save") + "|" + panel.title + "|";
            for (const std::string& type : panel.fileTypes)
                text += type + ";";
            text += "\n";
        }
        return text;
    }

    CAudioPluginDefaultSettings& Defaults() { return config.GetDefaultSettings(); }
    std::string GlobalSkin()
    {
        char* path = nullptr;
        Defaults().GetSkinFile(path);
        const std::string result = path != nullptr ? path : "";
        delete[] path;
        return result;
    }
    /// The plug-in state as compact XML text.
    std::string State() const
    {
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::ElementPerKey);
        core->Serialize(document);
        return Tests::DocumentText(document);
    }

    GUI::Testing::CTestWindow host;
    Tests::CTestConfig config;
    std::unique_ptr<Tests::CTestInputParams> inputs;
    std::unique_ptr<Tests::CTestOutputParams> outputs;
    /// Owned by the core.
    CAudioPluginSkinGUI* editor = nullptr;
    std::unique_ptr<CAudioPluginInternalsBase> core;
};

} // namespace Orvex::Audio::Plugin::Testing
