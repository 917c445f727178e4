#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include "Support/Plugin/TestFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Orvex::Tests {

/// The filter the plug-in core's general tests run on; the tests read its
/// descriptions instead of assuming them, so another filter drops in here.
/// Tests of the output hand-over and of the state's golden files use
/// `CTestFilter` itself.
inline Audio::DSP::IFilter* CreatePluginFilter()
{
    return new CTestFilter();
}

/// Data and user folders in a per-process temporary folder that nothing
/// creates unless a test writes files there.
class CTestPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    static std::string GetRoot() { return "/tmp/orvex-plugin-tests-" + std::to_string(getpid()); }
    static std::string GetDataFolder() { return GetRoot() + "/data"; }

    CTestPaths() { SetFolders(GetDataFolder().c_str(), (GetRoot() + "/user").c_str()); }
};

/// A configuration of its own per test: the global settings start from their
/// defaults and are sized by the test's first core.
using CTestConfig = Audio::Plugin::TAudioPluginConfig<CTestPaths>;

/// A host-side parameter that stores whatever it is given, unlimited, so that
/// tests see what the plug-in core itself passes on.
class CTestParam : public virtual DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
                   public Core::CCapture
{
public:
    explicit CTestParam(const DataModel::Objects::IConstParamInfo& info) : m_Info(info), m_Value(info.GetDefault())
    {
    }

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    float GetValue() const override { return m_Value; }
    void SetValue(float value) override
    {
        m_Value = value;
        m_ValueChanged.Notify();
    }
    const DataModel::Objects::IConstParamInfo& GetConstInfo() const override { return m_Info; }
    DataModel::Objects::IConstParamInfo& GetInfo() override { return m_Info; }

private:
    DataModel::Objects::CParamInfo m_Info;
    float m_Value;
    Core::CEventProvider m_ValueChanged;
};

/// Host-side parameter objects over a list of descriptions, each starting at
/// its default.
template <class I>
class TTestParams : public virtual Containers::IVector<I>
{
public:
    explicit TTestParams(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
            m_Params.push_back(std::make_unique<CTestParam>(infos.Get(i)));
    }

    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const I& Get(int index) const override { return *m_Params[static_cast<size_t>(index)]; }
    I& Get(int index) override { return *m_Params[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<CTestParam>> m_Params;
};

using CTestInputParams = TTestParams<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using CTestOutputParams = TTestParams<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;

/// An editor object or plug-in model (I) that stores one text "choice"
/// ("default" when read from an empty object) and logs its attachments.
template <class I>
class TTestPart : public virtual I
{
public:
    TTestPart(const char* name, std::vector<std::string>& log) : m_Name(name), m_Log(log) {}

    void SetGUIConnections(const Audio::Plugin::IPluginGUIConnections* attached) override
    {
        connections = attached;
        m_Log.push_back(m_Name + (attached != nullptr ? " attached" : " detached"));
    }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.Write("choice", choice.c_str());
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        ++reads;
        choice = "default";
        char* text = nullptr;
        if (!stream.Read("choice", text))
            return false;
        choice = text != nullptr ? text : "";
        delete[] text;
        return true;
    }

    const Audio::Plugin::IPluginGUIConnections* connections = nullptr;
    std::string choice = "default";
    int reads = 0;

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

/// An editor object that is never shown: only its attachments and state count.
class CTestEditor : public TTestPart<Audio::Plugin::IPluginGUI>
{
public:
    using TTestPart::TTestPart;

    void OnIdle() override {}
    bool Open(void*) override { return false; }
    void Close() override {}
    void SetVisible(bool) override {}
    void SetBounds(const SBounds&) override {}
    void Redraw() override {}
    Core::C2DSize GetSize() const override { return {}; }
    const char* GetInfoText() const override { return ""; }
    void* GetNativeHandle() const override { return nullptr; }
    Core::IEventProvider* GetSizeChangedEventProvider() override { return &m_Changed; }
    Core::IEventProvider* GetChangeEventProvider() override { return &m_Changed; }
    float GetOpacity() const override { return 1.0f; }
    Core::IEventProvider* GetOpacityChangedEventProvider() override { return &m_Changed; }

private:
    Core::CEventProvider m_Changed;
};
/// A plug-in model without skin models.
class CTestModel : public TTestPart<Audio::Plugin::IAudioPluginModel>
{
public:
    using TTestPart::TTestPart;

    SkinEngine::ISkinModel* GetModel() override { return nullptr; }
    const SkinEngine::ISkinModel* GetModel() const override { return nullptr; }
    SkinEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    const SkinEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
    Core::IEventProvider& GetModelChangedEventProvider() override { return m_ModelChanged; }
    Core::IEventProvider& GetModelStateChangedEventProvider() override { return m_ModelStateChanged; }

private:
    Core::CEventProvider m_ModelChanged;
    Core::CEventProvider m_ModelStateChanged;
};

/// The compact text of an XML document.
inline std::string DocumentText(const Serialization::CXmlDataObject& document)
{
    char* text = nullptr;
    EXPECT_TRUE(document.SaveString(text));
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

/// Builds plug-in cores over a configuration of the test's own, with
/// host-side parameters, and moves states in and out of them as XML text.
class CPluginCoreTest : public ::testing::Test
{
protected:
    enum EParts : int
    {
        NoParts = 0,
        WithEditor = 1,
        WithModel = 2,
        WithBoth = 3
    };

    /// A core over `filter`, connected unless `connect` is false.
    void Build(Audio::DSP::IFilter* filter, int parts = NoParts, bool connect = true)
    {
        editor = (parts & WithEditor) != 0 ? new CTestEditor("editor", log) : nullptr;
        model = (parts & WithModel) != 0 ? new CTestModel("model", log) : nullptr;
        core =
            std::make_unique<Audio::Plugin::CAudioPluginInternalsBase>(config, filter, 50.0, editor, nullptr, model);
        inputs = std::make_unique<CTestInputParams>(core->GetInputParamsInfo());
        outputs = std::make_unique<CTestOutputParams>(core->GetOutputParamsInfo());
        if (connect)
            core->ConnectParams(inputs.get(), outputs.get());
    }

    Audio::Plugin::CAudioPluginDefaultSettings& Defaults() { return config.GetDefaultSettings(); }
    float Input(int index) { return inputs->Get(index).GetValue(); }
    void SetInput(int index, float value) { inputs->Get(index).SetValue(value); }

    /// The state as compact XML text.
    static std::string WriteState(const Audio::Plugin::CAudioPluginInternalsBase& core)
    {
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(core.Serialize(document));
        return DocumentText(document);
    }
    std::string WriteState() const { return WriteState(*core); }

    /// Parses `xml` and lets the core read it; the core's result.
    bool ReadState(const std::string& xml)
    {
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(document.LoadStream(xml.data(), static_cast<int>(xml.size()))) << xml;
        return core->DeSerialize(document);
    }

    CTestConfig config;
    std::vector<std::string> log;
    // The core goes before the parameters it was connected to.
    std::unique_ptr<CTestInputParams> inputs;
    std::unique_ptr<CTestOutputParams> outputs;
    /// Owned by the core; null when built without.
    CTestEditor* editor = nullptr;
    CTestModel* model = nullptr;
    std::unique_ptr<Audio::Plugin::CAudioPluginInternalsBase> core;
};

} // namespace Orvex::Tests
