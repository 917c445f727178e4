/*
 * Checks how a model is loaded from a file and how its exposed objects get into another model, and
 * out again. Each test writes small model texts to a temporary folder, loads them and compares
 * dictionary entries by address, which tells a shared object from a proxy or from another object
 * of the same name. A direct import puts the source's own objects into the target, so a target is
 * reset while its source still exists. The proxy test keeps the source on a message loop thread
 * and reaches it only through commands run there.
 */
#include "Orvex/SkinEngine/Model/ModelImport.h"

#include "Orvex/Core/System/MessageLoopThread.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/TestCommand.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstParamObject;
using DataModel::ParamObject;

// Three objects are exposed and "hidden" is not, so an import can show what it leaves out. The
// identifier "shared" becomes the prefix of imported names, as in "shared.gain".
constexpr const char* SharedModel = R"(<MODEL id="shared">
  <PARAM id="gain" min="-10" max="10" exposed="true"/>
  <PARAM id="hidden"/>
  <STRING id="label" default="Mid" exposed="true"/>
  <COLLECTION id="bands" count="2" exposed="true"/>
</MODEL>)";

/// A model loaded from a file of the given text.
class CLoadedModel
{
public:
    // The model and the load report to the same log, so a test can count the messages of both in
    // one place.
    CLoadedModel(const std::string& text, System::IThreadInvoker* invoker = nullptr) : model(nullptr, invoker, &log)
    {
        Tests::WriteFileBytes(folder.Join("file.model"), text);
        loaded = LoadModel(folder.Join("file.model").c_str(), model, &log);
    }

    // Returns null both when the identifier is missing and when the object does not offer the
    // interface I.
    template <class I>
    I* Find(const char* id)
    {
        Runtime::IDynamicObject* object = model.GetObjectsDictionary().Get(id);
        return object != nullptr ? static_cast<I*>(object->GetInterface(DataModel::TInterfaceId<I>::Value))
                                 : nullptr;
    }

    // The order of these members matters: the constructor hands the log's address to the model, so
    // the log is built before the model and destroyed after it.
    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    bool loaded = false;
};

TEST(ModelImport, LoadModelBuildsTheFileAndReportsAFailedParse)
{
    CLoadedModel shared(SharedModel);
    EXPECT_TRUE(shared.loaded);
    EXPECT_STREQ("shared", shared.model.GetName());
    EXPECT_NE(nullptr, shared.Find<ParamObject>("gain"));

    // The formula consists of two open brackets and cannot be parsed, which makes the whole load
    // return false.
    CLoadedModel broken(R"(<MODEL><FORMULA_CURVE id="f" formula="((" exposed="true"/></MODEL>)");
    EXPECT_FALSE(broken.loaded);
    EXPECT_GT(broken.log.GetMessagesCount(0), 0);
}

TEST(ModelImport, ImportedObjectsAreSharedUnderTheSourceModelsName)
{
    CLoadedModel shared(SharedModel);
    CLoadedModel unnamed(R"(<MODEL><PARAM id="depth" exposed="true"/></MODEL>)");
    // The target has its own "depth". The unnamed model adds no prefix, so its "depth" arrives
    // under the same identifier and collides.
    CLoadedModel target(R"(<MODEL><PARAM id="depth" persistent="true"/></MODEL>)");

    // A null usage record sets no filter, so what is exposed decides: "gain" comes over and
    // "hidden" does not.
    EXPECT_TRUE(ImportModelObjects(target.model, shared.model, nullptr));
    EXPECT_EQ(shared.Find<ParamObject>("gain"), target.Find<ParamObject>("shared.gain"));
    EXPECT_EQ(nullptr, target.model.GetObjectsDictionary().Get("shared.hidden"));

    // A taken identifier is refused and logged; the source keeps its object.
    EXPECT_FALSE(ImportModelObjects(target.model, unnamed.model, nullptr));
    EXPECT_EQ(1, target.log.GetMessagesCount(0));
    EXPECT_NE(unnamed.Find<ParamObject>("depth"), target.Find<ParamObject>("depth"));
    // The entries are the source's own objects, so the target gives them up while the source is
    // still alive.
    target.model.Reset();
}

TEST(ModelImport, ImportFollowsTheUsageRecord)
{
    CLoadedModel shared(SharedModel);
    CLoadedModel target("<MODEL/>");
    // The record holds the full name with the prefix. "gain" is exposed as well but not recorded,
    // so it stays out.
    target.model.GetExposure().AddUsedId("shared.label");
    EXPECT_TRUE(ImportModelObjects(target.model, shared.model, &target.model.GetExposure()));
    EXPECT_NE(nullptr, target.model.GetObjectsDictionary().Get("shared.label"));
    EXPECT_EQ(nullptr, target.model.GetObjectsDictionary().Get("shared.gain"));
    target.model.Reset();
}

TEST(ModelImport, ProxiesCrossFromTheSourceThreadToTheTargetThread)
{
    System::CMessageLoopThread loop;
    std::unique_ptr<CLoadedModel> shared;
    // The source is built on the loop's thread and gets the loop as its invoker, so its later
    // reads, changes and destruction are sent there too.
    Tests::CTestCommand load([&] { shared = std::make_unique<CLoadedModel>(SharedModel, &loop); });
    // The next line uses the result, so the call has to return only after the command has run.
    loop.Invoke(&load, false);
    ASSERT_TRUE(shared->loaded);
    {
        // Holds posted calls until RunPosted, which lets the test look at the state before and
        // after delivery. The inner scope ends the editor before its source is unloaded.
        Tests::CFakeThreadInvoker gui;
        CSkinModel editor(nullptr, &gui, nullptr);
        editor.GetExposure().AddUsedId("shared.gain");
        editor.GetExposure().AddUsedId("shared.label");
        editor.GetExposure().AddUsedId("shared.bands");
        EXPECT_TRUE(ImportModelObjectsThroughProxies(editor, shared->model, &editor.GetExposure()));

        Runtime::IDynamicObject* entry = editor.GetObjectsDictionary().Get("shared.gain");
        ASSERT_NE(nullptr, entry);
        auto* gain = static_cast<ParamObject*>(entry->GetInterface(DataModel::TInterfaceId<ParamObject>::Value));
        ASSERT_NE(nullptr, gain);
        EXPECT_NE(shared->Find<ParamObject>("gain"), gain);
        EXPECT_NE(nullptr, editor.GetObjectsDictionary().Get("shared.label"));
        EXPECT_EQ(nullptr, editor.GetObjectsDictionary().Get("shared.bands")) << "collections stay behind";

        // A write on the editor's side reaches the source. The value is read back on the source's
        // thread, and sourceValue starts at 0 so that 4 can only come from there.
        gain->SetValue(4.0f);
        float sourceValue = 0.0f;
        Tests::CTestCommand read([&] { sourceValue = shared->Find<ParamObject>("gain")->GetValue(); });
        loop.Invoke(&read, false);
        EXPECT_EQ(4.0f, sourceValue);

        // The other direction is deferred: the source changes to -3, but the editor still reads 4
        // until its own thread runs the posted update.
        Tests::CTestCommand change([&] { shared->Find<ParamObject>("gain")->SetValue(-3.0f); });
        loop.Invoke(&change, false);
        EXPECT_EQ(4.0f, gain->GetValue());
        gui.RunPosted();
        EXPECT_EQ(-3.0f, gain->GetValue());
        editor.Reset();
    }
    // The model is destroyed on the thread that built it, after the editor has let go of its
    // proxies.
    Tests::CTestCommand unload([&] { shared.reset(); });
    loop.Invoke(&unload, false);
}

TEST(ModelImport, RemoveModelObjectsTakesOutWhatTheOtherModelHolds)
{
    CLoadedModel shared(SharedModel);
    CLoadedModel target(
        R"(<MODEL><PARAM id="gain" persistent="true"/><PARAM id="kept" persistent="true"/></MODEL>)");
    // Goes by identifier alone: the target's "gain" is its own object, yet it is removed because
    // the other model has an entry of that name.
    RemoveModelObjects(target.model, shared.model);
    EXPECT_EQ(nullptr, target.model.GetObjectsDictionary().Get("gain"));
    EXPECT_NE(nullptr, target.model.GetObjectsDictionary().Get("kept"));
}

// An item that leaves a model twice (with the item that made it, and when
// it is destroyed later) must not take out what an item built anew in its
// place registered under the same identifiers since.
TEST(ModelImport, RemoveJoinedObjectsLeavesWhatAnotherObjectTookUnderTheSameIdentifier)
{
    CLoadedModel item(SharedModel);
    CLoadedModel target(
        R"(<MODEL><PARAM id="gain" persistent="true"/><PARAM id="kept" persistent="true"/></MODEL>)");
    Runtime::IDynamicObject* label = item.model.GetObjectsDictionary().Get("label");
    ASSERT_NE(nullptr, label);
    // Added as borrowed, so the item's model stays the owner and taking the entry out must not
    // delete it.
    ASSERT_TRUE(target.model.GetObjectsDictionary().Add("label", label, false));
    Runtime::IDynamicObject* gain = target.model.GetObjectsDictionary().Get("gain");

    // Here the object counts as well as the name. "label" is the same object in both models and
    // goes; "gain" exists in both but as different objects, so the target keeps its own.
    RemoveJoinedObjects(target.model, item.model);
    EXPECT_EQ(nullptr, target.model.GetObjectsDictionary().Get("label"));
    EXPECT_EQ(gain, target.model.GetObjectsDictionary().Get("gain"));
    EXPECT_NE(nullptr, target.model.GetObjectsDictionary().Get("kept"));
}

} // namespace
} // namespace Orvex::SkinEngine
