/*
 * Runs the plug-in model against real model files in a temporary folder, covering loading, state,
 * error messages, sharing and change events. The fixture writes the files and hands out
 * connections that point to them; SetGUIConnections then makes the model load, so files must be
 * written before that call. Values of a loaded model are read and set on the model's own thread
 * through OnModelThread. The instance model belongs to one CAudioPluginModel, while the shared
 * model is common to those alive at the same time.
 */
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"

#include "Common/Orvex/Audio/Plugin/Model/TestPluginObjects.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Support/Core/TestCommand.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"
#include "Support/ThreadStarts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Orvex::Audio::Plugin {
namespace {

using DataModel::ParamObject;
using SkinEngine::CSkinModel;
using SkinEngine::ISkinModel;

/// The data paths of a folder of the test's own.
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    // One folder serves as both of the folders SetFolders takes, so the instance and the shared
    // model file end up side by side.
    explicit CTestPaths(const std::string& folder) { SetFolders(folder.c_str(), folder.c_str()); }
};

// Only "gain" marked as exposed can be reached from the instance file, where the shared model's id
// becomes the prefix: "shared.gain".
constexpr const char* SharedFile = R"(<MODEL id="shared"><PARAM id="gain" max="10" exposed="true"/></MODEL>)";
// Uses one plug-in parameter, "dsp.input1", and links it to the shared model. "choice" has no
// link, so a test can change it without side effects on other parameters.
constexpr const char* InstanceFile = R"(<MODEL>
  <PARAM id="choice" max="3" persistent="true"/>
  <PARAM_LINK from="dsp.input1" to="shared.gain"/>
</MODEL>)";

/// A data folder with model files of the test's choosing, and plug-in objects
/// whose connections point to it.
class AudioPluginModelTest : public ::testing::Test
{
protected:
    // A null text leaves the file on disk as it was, which lets a test replace one model and keep
    // the other.
    void WriteModels(const char* instance, const char* shared)
    {
        if (instance != nullptr)
            Tests::WriteFileBytes(paths.GetModelPath(), instance);
        if (shared != nullptr)
            Tests::WriteFileBytes(paths.GetSharedModelPath(), shared);
    }

    /// Runs `action` on the thread of `model`, while the test waits.
    static void OnModelThread(const ISkinModel* model, std::function<void()> action)
    {
        Tests::CTestCommand command(std::move(action));
        model->GetThreadInvoker()->Invoke(&command, false);
    }

    // Gives null both for an unknown id and for an object that is no ParamObject. Call it on the
    // model's thread, as the helpers below do.
    static ParamObject* Find(const ISkinModel* model, const char* id)
    {
        Runtime::IDynamicObject* object = const_cast<ISkinModel*>(model)->GetObjectsDictionary().Get(id);
        return object != nullptr
                   ? static_cast<ParamObject*>(object->GetInterface(DataModel::TInterfaceId<ParamObject>::Value))
                   : nullptr;
    }

    static float ValueOf(const ISkinModel* model, const char* id)
    {
        // The lambda writes to this local by reference, which works only because OnModelThread
        // returns after the action has run. The id must exist, as the result of Find is used
        // unchecked.
        float value = -1.0f;
        OnModelThread(model, [&] { value = Find(model, id)->GetValue(); });
        return value;
    }

    static void SetValue(ISkinModel* model, const char* id, float value)
    {
        OnModelThread(model, [&] { Find(model, id)->SetValue(value); });
    }

    // The order of these members matters: paths is built from the folder's path, so folder has to
    // be declared first.
    Tests::CTemporaryFolder folder;
    CTestPaths paths{folder.GetPath()};
    // Three inputs and one output, so Input(1) is the middle input, published as "dsp.input1".
    Tests::CTestPluginObjects plugin{3, 1};
    CGUIConnections& Connections()
    {
        // Set on each call, so the connections never reach a model without the test's data paths.
        plugin.connections.dataPath = &paths;
        return plugin.connections;
    }
};

TEST_F(AudioPluginModelTest, FilePathsComeFromTheDataPaths)
{
    System::CFilePath::CreateDirectory((folder.GetPath() + "/Model").c_str());
    CAudioPluginModel model;
    // Before any connections are given there are no data paths, and the path comes back empty.
    Core::CCharString path;
    model.GetModelFilePath(path);
    EXPECT_STREQ("", path.GetString());

    // Counted before the connections are attached, so that a thread started by attaching, by
    // asking for a model or by handling state would show in the last check.
    const std::int64_t threads = Tests::ThreadStarts();
    model.SetGUIConnections(&Connections());
    model.GetModelFilePath(path);
    EXPECT_EQ(folder.GetPath() + "/Model/model.model", path.GetString());
    model.GetSharedModelFilePath(path);
    EXPECT_EQ(folder.GetPath() + "/Model/shared.model", path.GetString());

    // No files: nothing loads, and the message-loop thread is never started.
    EXPECT_EQ(nullptr, model.GetModel());
    EXPECT_EQ(nullptr, model.GetSharedModel());
    Serialization::CMemDataObject state;
    EXPECT_TRUE(model.Serialize(state));
    EXPECT_TRUE(model.DeSerialize(state));
    EXPECT_EQ(threads, Tests::ThreadStarts());
}

TEST_F(AudioPluginModelTest, LoadsBothModelsAndPublishesWhatTheFileUses)
{
    WriteModels(InstanceFile, SharedFile);
    CAudioPluginModel model;
    model.SetGUIConnections(&Connections());
    ISkinModel* instance = model.GetModel();
    ASSERT_NE(nullptr, instance);
    ASSERT_NE(nullptr, model.GetSharedModel());
    // Only identifiers the file mentions are published: input 2 exists in the plug-in but is
    // absent from the model. "shared.gain" is the shared model's own object under another name,
    // not a copy.
    OnModelThread(instance, [&] {
        EXPECT_NE(nullptr, Find(instance, "dsp.input1"));
        EXPECT_EQ(nullptr, Find(instance, "dsp.input2"));
        EXPECT_EQ(Find(model.GetSharedModel(), "gain"), Find(instance, "shared.gain"));
    });

    // A plug-in parameter change reaches the link on the model's timer.
    plugin.Input(1).SetValue(6.0f);
    EXPECT_EQ(6.0f, ValueOf(instance, "dsp.input1"));
}

TEST_F(AudioPluginModelTest, StateItemIsNamedAfterTheModel)
{
    // With an empty id the state item falls back to the name "model"; otherwise the id itself,
    // here "editor", names it.
    for (const char* name : {"", "editor"})
    {
        const std::string file =
            std::string(R"(<MODEL id=")") + name + R"("><PARAM id="choice" max="3" persistent="true"/></MODEL>)";
        WriteModels(file.c_str(), nullptr);
        CAudioPluginModel model;
        model.SetGUIConnections(&Connections());
        ASSERT_NE(nullptr, model.GetModel());
        SetValue(model.GetModel(), "choice", 2.0f);

        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
        EXPECT_TRUE(model.Serialize(state));
        const char* item = name[0] != '\0' ? name : "model";
        Serialization::CItemProbe probe;
        // Looks for the item by name, so a state saved and restored under a wrong but consistent
        // name would still fail.
        state.Read(item, probe);
        EXPECT_TRUE(probe.IsFound()) << item;

        // Moves the value away from the saved 2, so that finding 2 again proves DeSerialize
        // restored it.
        SetValue(model.GetModel(), "choice", 0.0f);
        EXPECT_TRUE(model.DeSerialize(state));
        EXPECT_EQ(2.0f, ValueOf(model.GetModel(), "choice")) << item;

        // A state without the item changes nothing.
        EXPECT_TRUE(model.DeSerialize(Serialization::CMemDataObject()));
        EXPECT_EQ(2.0f, ValueOf(model.GetModel(), "choice")) << item;
    }
}

TEST_F(AudioPluginModelTest, AModelWithAnErrorIsDiscardedAndItsLogHandedOver)
{
    // The file repeats an identifier the plug-in publishes.
    WriteModels(R"(<MODEL><PARAM id="dsp.input1" persistent="true"/></MODEL>)", SharedFile);
    // Declared before the model, so it is destroyed after it and the pointer given to
    // SetMessageLog stays valid for the model's whole life.
    CoreUtilities::CMemMessageLog log;
    CAudioPluginModel model;
    // Given before the connections, so the messages of the load arrive directly; the next test
    // covers the opposite order.
    model.SetMessageLog(&log);
    model.SetGUIConnections(&Connections());
    EXPECT_EQ(nullptr, model.GetModel());
    // Severity 0 counts the errors; severity 2, checked below, holds the parser's progress notes,
    // which must stay out of the log.
    ASSERT_GE(log.GetMessagesCount(0), 1);
    bool named = false;
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
        named =
            named || std::string(log.GetMessages()[i].text.GetString()).find("'dsp.input1'") != std::string::npos;
    EXPECT_TRUE(named) << "the error names the repeated identifier";
    EXPECT_EQ(0, log.GetMessagesCount(2)) << "the parser's progress notes came along";

    // Warnings keep the model.
    log.Clear();
    WriteModels(R"(<MODEL><PARAM id="p" persistent="true" value_format="%x"/></MODEL>)", SharedFile);
    // Attaching again reads the rewritten file, so the same object recovers from the failed load
    // without being created anew.
    model.SetGUIConnections(&Connections());
    EXPECT_NE(nullptr, model.GetModel());
    // The faulty value_format does not reach the log: messages of a load that succeeds are not
    // handed over.
    EXPECT_EQ(0, log.GetCount());
}

TEST_F(AudioPluginModelTest, MessagesOfAFailedLoadWaitForTheNextLogGiven)
{
    // A repeated identifier, and a file cut short.
    for (const char* text : {R"(<MODEL><PARAM id="dsp.input1" persistent="true"/></MODEL>)",
                             R"(<MODEL><PARAM id="p" persistent="true"/><PA)"})
    {
        WriteModels(text, SharedFile);
        CAudioPluginModel model;
        model.SetGUIConnections(&Connections());
        CoreUtilities::CMemMessageLog log;
        // The load has already failed by now, so the messages must have been kept by the model
        // until this call.
        model.SetMessageLog(&log);
        // At least two: the line naming the file, and one or more errors giving the cause.
        ASSERT_GE(log.GetMessagesCount(0), 2) << text;
        EXPECT_EQ(std::string("\"") + paths.GetModelPath() + "\" was not loaded:",
                  log.GetMessages()[0].text.GetString())
            << "the first message names the file";

        CoreUtilities::CMemMessageLog later;
        // Handing the messages over empties the store, so a second log receives nothing.
        model.SetMessageLog(&later);
        EXPECT_EQ(0, later.GetCount()) << "handed over twice";
    }
}

TEST_F(AudioPluginModelTest, AFailedSharedModelIsTriedAgainByTheNextInstance)
{
    // The formula "((" does not parse, which makes the shared model fail while the instance file
    // itself is the usual one.
    WriteModels(InstanceFile, R"(<MODEL id="shared"><FORMULA_PARAM id="f" formula="((" exposed="true"/></MODEL>)");
    CAudioPluginModel first;
    first.SetGUIConnections(&Connections());
    EXPECT_EQ(nullptr, first.GetSharedModel());

    WriteModels(nullptr, SharedFile);
    // The first instance is still alive here. Its failed attempt must therefore not be remembered
    // as the shared result, or the second would get null despite the corrected file.
    CAudioPluginModel second;
    second.SetGUIConnections(&Connections());
    EXPECT_NE(nullptr, second.GetSharedModel());
}

TEST_F(AudioPluginModelTest, InstancesShareTheSharedModelUntilTheLastOneGoes)
{
    WriteModels(InstanceFile, SharedFile);
    auto first = std::make_unique<CAudioPluginModel>();
    auto second = std::make_unique<CAudioPluginModel>();
    first->SetGUIConnections(&Connections());
    second->SetGUIConnections(&Connections());
    // Kept as a bare pointer to compare identities; it stays usable below because at least one
    // instance holds the shared model until the second one detaches.
    ISkinModel* shared = first->GetSharedModel();
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, second->GetSharedModel());

    // Attaching again reloads the instance model and keeps the shared one.
    SetValue(second->GetModel(), "choice", 3.0f);
    // "choice" was set to 3 and is 0 after this, which shows the instance model was built afresh,
    // while the shared pointer stays the same.
    second->SetGUIConnections(&Connections());
    EXPECT_EQ(0.0f, ValueOf(second->GetModel(), "choice"));
    EXPECT_EQ(shared, second->GetSharedModel());

    // The value 7 marks this particular shared model. It survives the first instance because the
    // second still uses it.
    SetValue(shared, "gain", 7.0f);
    first.reset();
    EXPECT_EQ(7.0f, ValueOf(second->GetSharedModel(), "gain"));
    // Null connections detach: both models are dropped, and with them the last use of the shared
    // one.
    second->SetGUIConnections(nullptr);
    EXPECT_EQ(nullptr, second->GetModel());
    EXPECT_EQ(nullptr, second->GetSharedModel());

    // The table entry went with its last user: a new instance loads afresh.
    CAudioPluginModel third;
    third.SetGUIConnections(&Connections());
    // A gain of 0 instead of 7 proves a new model was read from the file, which comparing pointers
    // could not, as an address may be reused.
    EXPECT_EQ(0.0f, ValueOf(third.GetSharedModel(), "gain"));
}

TEST_F(AudioPluginModelTest, ChangesOfTheModelsAreReportedOnTheMessageLoopThread)
{
    WriteModels(InstanceFile, SharedFile);
    CAudioPluginModel model;
    model.SetGUIConnections(&Connections());
    ASSERT_NE(nullptr, model.GetModel());
    Tests::CTestCommand changed;
    Tests::CTestCommand stateChanged;
    model.GetModelChangedEventProvider().AddListener(&changed);
    model.GetModelStateChangedEventProvider().AddListener(&stateChanged);

    // "dsp.input1" is also linked to the shared gain, so one edit may raise several events; hence
    // "at least one". The edit also has to arrive in the plug-in's own parameter.
    SetValue(model.GetModel(), "dsp.input1", 4.0f);
    EXPECT_GE(changed.runs.load(), 1);
    EXPECT_GE(stateChanged.runs.load(), 1);
    EXPECT_EQ(4.0f, plugin.Input(1).GetValue());

    // "choice" is linked to nothing, so this edit must raise exactly one more event than were
    // counted so far.
    const int before = changed.runs.load();
    SetValue(model.GetModel(), "choice", 1.0f);
    EXPECT_EQ(before + 1, changed.runs.load());
    // The listeners are declared after the model and so are destroyed before it; they have to be
    // removed while they still exist.
    model.GetModelChangedEventProvider().RemoveListener(&changed);
    model.GetModelStateChangedEventProvider().RemoveListener(&stateChanged);
}

} // namespace
} // namespace Orvex::Audio::Plugin
