/*
 * Checks how the plug-in core ties together a filter, the global default settings, an optional
 * editor and model, and the timing of outputs. Each test hands a filter to the fixture's Build,
 * which must run before core is used, then drives the core and looks at what reaches the filter,
 * the GUI connections or a listener. Output values take one path: the filter marks a change,
 * SyncOutputs takes over that mark and notifies listeners, and CreateValue copies the value when a
 * reader asks. Readers and SyncOutputs share a recursive lock, so the locking tests need a second
 * thread to see it refuse.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginLegacyPresets.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/Lock.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/TestCommand.h"
#include "Support/DSP/DescriptionLists.h"
#include "Support/DSP/RecordingFilter.h"
#include "Support/OwnedText.h"
#include "Support/Plugin/PluginCoreFixture.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Orvex::Audio::Plugin::CAudioPluginInternalsBase;
using Orvex::Audio::Plugin::CAudioPluginLegacyPresets;
using Orvex::Audio::Plugin::CAutomationSettings;
using Orvex::Audio::Plugin::CMIDICCSettings;
using Orvex::Audio::Plugin::IPluginGUIConnections;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Math::IFunction;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CPluginCoreTest;
using Orvex::Tests::CreatePluginFilter;
using Orvex::Tests::CRecordingFilter;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CTestFilter;
using Orvex::Tests::CTestPaths;
using Orvex::Tests::TextOf;

namespace {

// Upper limit for the waits between threads, so that a deadlock shows up as a failed check after
// ten seconds instead of a hung test run.
constexpr auto Bound = std::chrono::seconds(10);

// Reads the first output string as a GUI reader would. CreateValue hands over an array the caller
// must free, and a null result becomes "(null)" so that null and the empty string stay
// distinguishable in comparisons.
std::string CreatedStatusText(Orvex::Audio::Plugin::IOutputStrings& strings)
{
    std::unique_ptr<char[]> text(strings.Get(0).CreateValue());
    return text ? std::string(text.get()) : std::string("(null)");
}

// Reads the first output curve as a GUI reader would and samples it at 0, which is enough to
// recognise the level a test gave to SetCurveLevel. The caller owns the created curve, and it must
// not be null here.
float CreatedLevel(Orvex::Audio::Plugin::IOutputCurves& curves)
{
    std::unique_ptr<IFunction> curve(curves.Get(0).CreateValue());
    return curve->Evaluate(0.0f);
}

/// The test filter, counting its output parameter updates.
class CUpdateCountingFilter : public CTestFilter
{
public:
    void UpdateOutputParams() override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(CPluginCoreTest, BypassComesFirstAndTheFiltersDescriptionsFollowUnchanged)
{
    Orvex::Audio::DSP::IFilter* filter = CreatePluginFilter();
    Build(filter);
    const auto& infos = core->GetInputParamsInfo();
    // Read through a const pointer, so that a const overload is the one called and the addresses
    // compared below come from the same read-only view.
    const auto& filterInfos = static_cast<const Orvex::Audio::DSP::IFilter*>(filter)->GetInputParamsInfo();
    ASSERT_EQ(infos.GetCount(), filterInfos.GetCount() + 1);

    const IConstParamInfo& bypass = infos.Get(0);
    EXPECT_STREQ(bypass.GetName(), "Bypass");
    EXPECT_EQ(bypass.GetType(), IConstParamInfo::OnOff);
    EXPECT_EQ(bypass.GetMin(), 0.0f);
    EXPECT_EQ(bypass.GetMax(), 1.0f);
    EXPECT_EQ(bypass.GetDefault(), 0.0f);
    EXPECT_EQ(TextOf(bypass, 0.0f), "Off");
    EXPECT_EQ(TextOf(bypass, 1.0f), "On");
    // Compares addresses, not contents: the core must expose the filter's own description objects.
    // Bypass takes index 0, so the filter's parameter 0 is the core's parameter 1, and so on.
    for (int i = 0; i < filterInfos.GetCount(); ++i)
        EXPECT_EQ(&infos.Get(i + 1), &filterInfos.Get(i)) << i;
    EXPECT_EQ(&core->GetOutputParamsInfo(),
              &static_cast<const Orvex::Audio::DSP::IFilter*>(filter)->GetOutputParamsInfo());

    // The MIDI input list has a record for Bypass too, because it is sized by the core's
    // parameters and not by the filter's. Both output lists have one record per output parameter.
    auto& midi = core->GetMIDIController();
    EXPECT_EQ(midi.GetMIDIInputSettings().GetCount(), infos.GetCount());
    EXPECT_EQ(midi.GetMIDIOutputSettings().GetCount(), core->GetOutputParamsInfo().GetCount());
    EXPECT_EQ(midi.GetAutomationOutputSettings().GetCount(), core->GetOutputParamsInfo().GetCount());
}

TEST_F(CPluginCoreTest, ConnectingFillsTheConnectionsForTheModelThenTheEditorAndDetachingTakesThemBack)
{
    Build(CreatePluginFilter(), WithBoth);
    // The log keeps the order of calls: the model is attached first, so it is already in place
    // when the editor arrives.
    EXPECT_EQ(log, (std::vector<std::string>{"model attached", "editor attached"}));

    const IPluginGUIConnections& connections = core->GetGUIConnections();
    EXPECT_EQ(editor->connections, &connections);
    EXPECT_EQ(model->connections, &connections);
    EXPECT_EQ(connections.GetProductInfo(), core->GetProductInfo());
    EXPECT_EQ(connections.GetProcessInfo(), &core->GetFilter().GetProcessInfo());
    EXPECT_EQ(connections.GetInputParams(), inputs.get());
    EXPECT_EQ(connections.GetOutputParams(), outputs.get());
    EXPECT_EQ(connections.GetOutputCurves()->GetCount(), core->GetFilter().GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(connections.GetOutputStrings()->GetCount(), core->GetFilter().GetOutputStringsInfo().GetCount());
    EXPECT_EQ(connections.GetOutputSurfaces()->GetCount(), core->GetFilter().GetOutputSurfacesInfo().GetCount());
    EXPECT_EQ(connections.GetPluginModel(), model);
    EXPECT_EQ(connections.GetPluginState(), static_cast<Orvex::Serialization::ISerializable*>(core.get()));
    EXPECT_EQ(connections.GetHistoryManager(), &core->GetHistoryManager());
    EXPECT_EQ(connections.GetMIDIController(), &core->GetMIDIController());
    EXPECT_EQ(connections.GetDefaultSettings(), &Defaults());
    // All three flags start out set, meaning that a new instance follows the global MIDI and
    // automation settings until a flag is cleared.
    for (auto* flag : {connections.GetMIDIInputDefault(), connections.GetMIDIOutputDefault(),
                       connections.GetAutomationOutputDefault()})
    {
        ASSERT_NE(flag, nullptr);
        EXPECT_TRUE(flag->GetValue());
    }
    EXPECT_EQ(connections.GetPresets(), &core->GetPresets());
    EXPECT_EQ(connections.GetDataPath(), &config.GetDataPath());

    // Emptied so that only the detach calls are compared. They run in the reverse order of
    // attaching, and both parts must lose their pointer to the connections.
    log.clear();
    core->DetachGUI();
    EXPECT_EQ(log, (std::vector<std::string>{"editor detached", "model detached"}));
    EXPECT_EQ(editor->connections, nullptr);
    EXPECT_EQ(model->connections, nullptr);
}

TEST_F(CPluginCoreTest, AnInstanceWithoutEditorOrModelLeavesTheirPartsOut)
{
    Build(CreatePluginFilter(), NoParts);
    EXPECT_EQ(core->GetEditor(), nullptr);
    EXPECT_EQ(core->GetGUIConnections().GetPluginModel(), nullptr);

    // The sections for the editor and the model are left out of the written state altogether, not
    // written empty.
    const std::string state = WriteState();
    EXPECT_EQ(state.find("<GUI>"), std::string::npos) << state;
    EXPECT_EQ(state.find("<model>"), std::string::npos) << state;

    // A state saved by an instance that had both parts must still load here: the GUI and model
    // sections have no receiver, yet reading succeeds and the program name is applied.
    EXPECT_TRUE(ReadState("<Preset><version>2</version><progName>Shared</progName>"
                          "<GUI><choice>dark</choice></GUI><model><choice>zoomed</choice></model></Preset>"));
    EXPECT_STREQ(core->GetProgramName(), "Shared");
    // Detaching must also work when nothing was ever attached.
    core->DetachGUI();
}

TEST_F(CPluginCoreTest, ProductInformationIsTheCoresOwnCopyElseTheFilters)
{
    Orvex::Audio::DSP::IFilter* filter = CreatePluginFilter();
    Build(filter);
    // Without a product passed in, the core returns the filter's own object, hence the comparison
    // of addresses.
    EXPECT_EQ(core->GetProductInfo(), &filter->GetProductInfo());

    const Orvex::DataModel::Objects::CProductInfo product("Product", "3.52", "(c)", "web");
    // With a product passed in, the pointer must differ from the argument while the contents
    // match, which shows that the core made its own copy and does not depend on the caller's
    // object.
    CAudioPluginInternalsBase withProduct(config, CreatePluginFilter(), 50.0, nullptr, &product, nullptr);
    ASSERT_NE(withProduct.GetProductInfo(), &product);
    EXPECT_STREQ(withProduct.GetProductInfo()->GetName(), "Product");
    EXPECT_STREQ(withProduct.GetProductInfo()->GetVersion(), "3.52");
}

TEST_F(CPluginCoreTest, SettingTheSampleRateInitialisesTheFilterAndStopsTheBypassFadeEveryTime)
{
    auto* filter = new CTestFilter();
    Build(filter);
    // A count of exactly 1 also shows that building the core did not initialise the filter. The
    // second argument travels on to the filter as its flag for resetting parameters.
    core->SetSampleRate(44100.0, true);
    EXPECT_EQ(filter->initCount, 1);
    EXPECT_TRUE(filter->lastResetParams);

    core->GetBypassManager().SetBypass(true);
    EXPECT_TRUE(core->GetBypassManager().IsFading()) << "a 10 ms fade is set";
    // The rate is the same as before on purpose: the core must not skip the work for an unchanged
    // rate, since the call also has to end a running bypass fade.
    core->SetSampleRate(44100.0, false);
    EXPECT_EQ(filter->initCount, 2);
    EXPECT_FALSE(filter->lastResetParams);
    EXPECT_FALSE(core->GetBypassManager().IsFading());
}

TEST_F(CPluginCoreTest, OutputsAreDueEveryWholePeriodOfSampleRateOverRefreshRate)
{
    struct SCase
    {
        double sampleRate;
        double refreshRate;
        // The fraction is cut off, not rounded: 44100 / 50 gives exactly 882, while 96000 / 70 is
        // about 1371.43 and gives 1371.
        int period; // trunc(sampleRate / refreshRate)
    };
    const SCase cases[] = {{44100.0, 50.0, 882}, {48000.0, 50.0, 960}, {44100.0, 30.0, 1470}, {96000.0, 70.0, 1371}};

    Build(CreatePluginFilter());
    for (const SCase& c : cases)
    {
        // The global refresh rate reaches the instance through its listener.
        Defaults().SetOutputRefreshRate(c.refreshRate);
        core->SetSampleRate(c.sampleRate, false);
        Orvex::Audio::DSP::IOutputDataSync* sync = core->GetOutputDataSync();
        EXPECT_DOUBLE_EQ(sync->GetRefreshRate(), c.refreshRate);
        EXPECT_TRUE(sync->IsSyncNeeded()) << "due at once after a rate change";
        // Starts the count from zero, because the sync is already due at this point. With a period
        // of 882, 881 samples must leave it not due and one more must make it due.
        sync->ResetSync();
        core->AddProcessedSamples(c.period - 1);
        EXPECT_FALSE(sync->IsSyncNeeded()) << c.period;
        core->AddProcessedSamples(1);
        EXPECT_TRUE(sync->IsSyncNeeded()) << c.period;
    }
}

TEST_F(CPluginCoreTest, AFilterWithItsOwnOutputSyncCountsForItself)
{
    auto* filter = new CTestFilter();
    // Set before Build, because the refresh rate is handed to the filter's sync while the core is
    // being constructed.
    filter->hasOwnSync = true;
    Build(filter);
    EXPECT_EQ(core->GetOutputDataSync(), &filter->ownSync);
    EXPECT_DOUBLE_EQ(filter->ownSync.GetRefreshRate(), 50.0) << "the global rate, given at construction";
    Defaults().SetOutputRefreshRate(25.0);
    EXPECT_DOUBLE_EQ(filter->ownSync.GetRefreshRate(), 25.0);

    core->SetSampleRate(44100.0, false);
    // The flag works as a switch between two counters, as the core looks at it again on each call.
    // Switched off, it exposes the core's own sync for a reset; switched on, the samples go past
    // that sync; switched off again, it lets the test look at the result. At 44100 Hz and 25 Hz a
    // period is 1764 samples, so 100000 would have made the core's sync due had it counted them.
    filter->hasOwnSync = false;
    core->GetOutputDataSync()->ResetSync();
    filter->hasOwnSync = true;
    core->AddProcessedSamples(100000);
    filter->hasOwnSync = false;
    EXPECT_FALSE(core->GetOutputDataSync()->IsSyncNeeded()) << "the core's own sync counted nothing";
}

TEST_F(CPluginCoreTest, SyncHandsOverOnlyChangedOutputsAndNotifiesOncePerChange)
{
    auto* filter = new CTestFilter();
    Build(filter);
    const IPluginGUIConnections& connections = core->GetGUIConnections();
    auto& curves = *connections.GetOutputCurves();
    auto& strings = *connections.GetOutputStrings();
    auto& surfaces = *connections.GetOutputSurfaces();
    CCountingListener curveListener;
    CCountingListener stringListener;
    CCountingListener surfaceListener;
    curves.Get(0).GetValueChangedEventProvider().AddListener(&curveListener);
    strings.Get(0).GetValueChangedEventProvider().AddListener(&stringListener);
    surfaces.Get(0).GetValueChangedEventProvider().AddListener(&surfaceListener);

    // The return value says that the sync could run, not that something changed: it is true here
    // with no listener notified. The starting values are readable all the same.
    EXPECT_TRUE(core->SyncOutputs());
    EXPECT_EQ(curveListener.count + stringListener.count + surfaceListener.count, 0) << "nothing changed";
    EXPECT_FLOAT_EQ(CreatedLevel(curves), 1.0f);
    EXPECT_EQ(CreatedStatusText(strings), "Ready");

    // Changes two of the three kinds of output, so the untouched surface shows that each listener
    // hears only about its own output.
    filter->SetCurveLevel(2.0f);
    filter->SetStatus("Clip");
    EXPECT_TRUE(core->SyncOutputs());
    EXPECT_EQ(curveListener.count, 1);
    EXPECT_EQ(stringListener.count, 1);
    EXPECT_EQ(surfaceListener.count, 0);
    EXPECT_FLOAT_EQ(CreatedLevel(curves), 2.0f);
    EXPECT_EQ(CreatedStatusText(strings), "Clip");
    EXPECT_FALSE(filter->IsCurveDirty()) << "the sync clears the flag it handed over";

    // A second sync without a new change must leave the counts at 1, since the first one already
    // took the marks.
    EXPECT_TRUE(core->SyncOutputs());
    EXPECT_EQ(curveListener.count, 1);
    EXPECT_EQ(stringListener.count, 1);

    filter->SetSurfaceLevel(3.0f);
    EXPECT_TRUE(core->SyncOutputs());
    EXPECT_EQ(surfaceListener.count, 1);
    std::unique_ptr<Orvex::Math::IBinaryFunction> surface(surfaces.Get(0).CreateValue());
    EXPECT_FLOAT_EQ(surface->Evaluate(0.0f, 0.0f), 3.0f);

    // The listeners live on this function's stack while the core belongs to the fixture and
    // outlives them, so they must be removed before the function returns.
    curves.Get(0).GetValueChangedEventProvider().RemoveListener(&curveListener);
    strings.Get(0).GetValueChangedEventProvider().RemoveListener(&stringListener);
    surfaces.Get(0).GetValueChangedEventProvider().RemoveListener(&surfaceListener);
}

// Walks one status through a chain in which each step depends on the one before. It starts at
// "Ready", so the first null is a change and the second is not; null to "" counts as a change, ""
// to "" does not, and going back to null does again.
TEST_F(CPluginCoreTest, AStringGoingBetweenNullAndEmptyIsAChange)
{
    struct SStep
    {
        const char* text;
        bool notified;
        const char* created;
    };
    const SStep steps[] = {{nullptr, true, "(null)"}, {nullptr, false, "(null)"}, {"", true, ""},
                           {"", false, ""},           {nullptr, true, "(null)"},  {"Ready", true, "Ready"}};

    auto* filter = new CTestFilter();
    Build(filter);
    auto& strings = *core->GetGUIConnections().GetOutputStrings();
    for (const SStep& step : steps)
    {
        filter->SetStatus(step.text);
        // A fresh listener for each step, so its count covers that step's sync alone and can only
        // be compared with 0 or 1.
        CCountingListener listener;
        strings.Get(0).GetValueChangedEventProvider().AddListener(&listener);
        EXPECT_TRUE(core->SyncOutputs());
        strings.Get(0).GetValueChangedEventProvider().RemoveListener(&listener);
        EXPECT_EQ(listener.count, step.notified ? 1 : 0) << step.created;
        EXPECT_EQ(CreatedStatusText(strings), step.created);
    }
}

TEST_F(CPluginCoreTest, ReadersAreNotifiedUnderTheOutputLockOnceEveryValueIsInPlace)
{
    auto* filter = new CTestFilter();
    Build(filter);
    auto& curves = *core->GetGUIConnections().GetOutputCurves();
    auto& strings = *core->GetGUIConnections().GetOutputStrings();
    filter->SetCurveLevel(5.0f);
    filter->SetStatus("Hot");

    std::string statusSeenFirst;
    bool otherThreadSyncGaveUp = false;
    // Attached to the curve but reading the string, so it checks across outputs: the new status
    // must already be available when the curve's listener runs.
    CTestCommand listener([&] {
        // The lock is recursive: a listener may read on the audio thread.
        statusSeenFirst = CreatedStatusText(strings);
        // Another thread cannot take the lock meanwhile: its sync gives up.
        auto other = std::async(std::launch::async, [this] { return core->SyncOutputs(); });
        // A failed ASSERT leaves only this lambda, not the test. The flag then stays false, so the
        // check at the end fails as well.
        ASSERT_EQ(other.wait_for(Bound), std::future_status::ready);
        otherThreadSyncGaveUp = !other.get();
    });
    curves.Get(0).GetValueChangedEventProvider().AddListener(&listener);
    EXPECT_TRUE(core->SyncOutputs());
    curves.Get(0).GetValueChangedEventProvider().RemoveListener(&listener);

    EXPECT_EQ(listener.runs, 1);
    EXPECT_EQ(statusSeenFirst, "Hot") << "every value is stored before any reader is notified";
    EXPECT_TRUE(otherThreadSyncGaveUp);
}

TEST_F(CPluginCoreTest, TheAudioThreadSkipsUpdateAndSyncWhileAReaderHoldsTheLockAndCatchesUpNextTime)
{
    auto* filter = new CUpdateCountingFilter();
    Build(filter);
    auto& curves = *core->GetGUIConnections().GetOutputCurves();
    filter->SetCurveLevel(7.0f);

    std::promise<void> locked;
    std::promise<void> release;
    std::thread reader([&] {
        // The curve's factory also implements the lock interface, which lets the test hold the
        // lock for as long as it likes, as a slow reader would.
        auto& lock = dynamic_cast<Orvex::Core::ILock&>(curves.Get(0));
        lock.Lock();
        // Signals only once the lock is held. Without this handshake the main thread could run its
        // calls before the reader got there, and they would succeed.
        locked.set_value();
        release.get_future().wait_for(Bound);
        lock.Unlock();
    });
    ASSERT_EQ(locked.get_future().wait_for(Bound), std::future_status::ready);
    // Taken as a baseline, so that updates made before this point do not matter to the
    // comparisons.
    const int updates = filter->updates;
    EXPECT_FALSE(core->UpdateOutputs()) << "the audio thread does not wait for the reader";
    EXPECT_EQ(filter->updates, updates) << "nor changes the outputs the reader may be copying";
    EXPECT_FALSE(core->SyncOutputs()) << "the audio thread does not wait for the reader";
    EXPECT_TRUE(filter->IsCurveDirty()) << "the change waits for the next sync";
    release.set_value();
    // Joining guarantees that the lock has been released before the retry, which must now succeed
    // and deliver the change that was held back.
    reader.join();

    EXPECT_TRUE(core->UpdateOutputs());
    EXPECT_EQ(filter->updates, updates + 1);
    EXPECT_TRUE(core->SyncOutputs());
    EXPECT_FALSE(filter->IsCurveDirty());
    EXPECT_FLOAT_EQ(CreatedLevel(curves), 7.0f);
}

// Separates marking from copying. The sync at level 4 only marks a change; the first read copies
// what the filter holds by then, 6, and uses up the mark. Setting 8 without another sync leaves
// the reader with its stored 6.
TEST_F(CPluginCoreTest, AReaderCopiesTheFiltersOutputAsItIsWhenItReads)
{
    auto* filter = new CTestFilter();
    Build(filter);
    auto& curves = *core->GetGUIConnections().GetOutputCurves();
    filter->SetCurveLevel(4.0f);
    EXPECT_TRUE(core->SyncOutputs());
    filter->SetCurveLevel(6.0f);
    EXPECT_FLOAT_EQ(CreatedLevel(curves), 6.0f) << "the sync copied nothing: the reader copies at its read";
    filter->SetCurveLevel(8.0f);
    EXPECT_FLOAT_EQ(CreatedLevel(curves), 6.0f) << "until the next sync marks a change";
}

// The factories must exist with a count of 0, so code that loops over them needs no special case,
// and a sync with nothing to hand over still reports success.
TEST_F(CPluginCoreTest, AFilterWithoutOutputsHasEmptyFactoriesAndStillSyncs)
{
    Build(new CRecordingFilter());
    const IPluginGUIConnections& connections = core->GetGUIConnections();
    EXPECT_EQ(connections.GetOutputCurves()->GetCount(), 0);
    EXPECT_EQ(connections.GetOutputStrings()->GetCount(), 0);
    EXPECT_EQ(connections.GetOutputSurfaces()->GetCount(), 0);
    EXPECT_TRUE(core->SyncOutputs());
}

TEST_F(CPluginCoreTest, TheInstanceFollowsGlobalSettingsChangesOnlyWhileItsFlagIsSet)
{
    Build(CreatePluginFilter());
    const IPluginGUIConnections& connections = core->GetGUIConnections();
    auto& midi = core->GetMIDIController();

    // Starts from a copy of the current defaults and alters one record, so that the write back
    // changes nothing else. Index 1 is the filter's first parameter, after Bypass.
    CMIDICCSettings inputSettings(midi.GetMIDIInputSettings().GetCount());
    Defaults().GetInputCCSettings(inputSettings);
    inputSettings.Get(1).SetNumber(42);
    Defaults().SetInputCCSettings(inputSettings);
    EXPECT_EQ(midi.GetMIDIInputSettings().Get(1).GetNumber(), 42);
    // With the flag cleared the instance keeps the last value it received: 42 stays although the
    // global number moves on to 43.
    connections.GetMIDIInputDefault()->SetValue(false);
    inputSettings.Get(1).SetNumber(43);
    Defaults().SetInputCCSettings(inputSettings);
    EXPECT_EQ(midi.GetMIDIInputSettings().Get(1).GetNumber(), 42) << "own settings are kept";

    CMIDICCSettings outputSettings(midi.GetMIDIOutputSettings().GetCount());
    Defaults().GetOutputCCSettings(outputSettings);
    outputSettings.Get(0).SetEnabled(true);
    Defaults().SetOutputCCSettings(outputSettings);
    EXPECT_TRUE(midi.GetMIDIOutputSettings().Get(0).IsEnabled());
    connections.GetMIDIOutputDefault()->SetValue(false);
    // Turns the global value the other way, so that an instance still following it would show up
    // as disabled. The automation part below works alike.
    outputSettings.Get(0).SetEnabled(false);
    Defaults().SetOutputCCSettings(outputSettings);
    EXPECT_TRUE(midi.GetMIDIOutputSettings().Get(0).IsEnabled());

    CAutomationSettings automation(midi.GetAutomationOutputSettings().GetCount());
    automation.Get(1).SetEnabled(true);
    Defaults().SetOutputAutomationSettings(automation);
    EXPECT_TRUE(midi.GetAutomationOutputSettings().Get(1).IsEnabled());
    connections.GetAutomationOutputDefault()->SetValue(false);
    automation.Get(1).SetEnabled(false);
    Defaults().SetOutputAutomationSettings(automation);
    EXPECT_TRUE(midi.GetAutomationOutputSettings().Get(1).IsEnabled());
}

// The first core has two input parameters and the second has four, counting Bypass, while the
// global list keeps the size it got from the first. Records 0 and 1 are therefore copied to the
// second core, and records 2 and 3 have no global counterpart.
TEST_F(CPluginCoreTest, OnlyTheFirstCoreSizesTheGlobalListsAndLaterCoresCopyWhatBothHave)
{
    Build(new CTestFilter(1)); // "Bypass" and "Gain"
    CAudioPluginInternalsBase second(config, new CTestFilter(3), 50.0, nullptr, nullptr, nullptr);
    const auto& list = second.GetMIDIController().GetMIDIInputSettings();
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.Get(1).GetNumber(), 1);
    EXPECT_EQ(list.Get(1).GetMax(), 24.0f) << "the global default of the first core's \"Gain\"";
    EXPECT_EQ(list.Get(3).GetMax(), 0.0f) << "beyond the global list: a record never copied";
}

TEST_F(CPluginCoreTest, ABankFileThatDoesNotParseGivesTheFiltersBuiltInPresets)
{
    const std::string bank = CTestPaths::GetDataFolder() + "/Presets/factory.presets";
    // Cut off in the middle: it announces two presets but never closes the first one. It must be
    // on disk before Build, which is when the core looks for the bank.
    Orvex::Tests::WriteFileBytes(bank, "<Presets><PresetCount>2</PresetCount><Preset0>");
    Build(CreatePluginFilter());
    // Removed straight after Build, so the checks below rest on presets already held in memory and
    // no bank file is left for other tests.
    std::filesystem::remove_all(CTestPaths::GetRoot());
    // The presets' concrete type tells where they came from; the matching count confirms that the
    // filter's own list is in use.
    EXPECT_NE(dynamic_cast<CAudioPluginLegacyPresets*>(&core->GetPresets()), nullptr);
    EXPECT_EQ(core->GetPresets().GetCount(), core->GetFilter().GetLegacyPresets().GetCount());
}

TEST_F(CPluginCoreTest, TheUndoHistoryKeeps128StepsOfTheWholeState)
{
    Build(CreatePluginFilter());
    auto& history = core->GetHistoryManager();
    for (int step = 0; step < 130; ++step)
    {
        core->SetProgramName(("Step" + std::to_string(step)).c_str());
        // Alternates between 0 and 1 with the step number, so an undo that restored the name but
        // not the parameters would be noticed.
        SetInput(0, static_cast<float>(step % 2));
        history.SaveState();
    }

    int undos = 0;
    while (history.CanUndo())
    {
        history.Undo();
        ++undos;
    }
    // Of Step0 to Step129 the history keeps the last 128, Step2 to Step129. The newest is the
    // current state, so 127 undos lead back to Step2, whose input is 2 % 2 = 0; one redo gives
    // Step3 with input 1.
    EXPECT_EQ(undos, 127);
    EXPECT_STREQ(core->GetProgramName(), "Step2") << "the two oldest steps were dropped";
    EXPECT_EQ(Input(0), 0.0f);
    history.Redo();
    EXPECT_STREQ(core->GetProgramName(), "Step3");
    EXPECT_EQ(Input(0), 1.0f);
}
