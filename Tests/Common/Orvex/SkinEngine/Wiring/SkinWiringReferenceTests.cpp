// Waiting is an optimisation of the links' rule: a formula or a multiple link
// that a change reaches again may answer once, when the change's other steps
// are done, instead of once a path. Here it is held against the rule itself
// (every object answering every change at once, `CImmediatePropagation`) on
// small random wirings clicked by a person. Loading is what costs, so each
// pair of loaded models plays several click sequences, restored to the loaded
// state before each as a preset recall restores it; a failure prints its seed
// (which `RunWirings(seed, 1, ...)` replays alone), its model text and
// sequences, and the smallest form of it that still fails.
#include "Common/Orvex/SkinEngine/Model/DictionaryIds.h"
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace WiringReference {

using RandomWiring::SWiring;
/// The values of a model's parameters, in the order of its `ids`.
using CValues = std::vector<float>;

bool Same(float a, float b)
{
    return a == b || (a != a && b != b);
}

/// Notes in `told` each change a parameter tells.
class CChangeRecorder : public Core::ICommand
{
public:
    CChangeRecorder(std::vector<std::string>& told, std::string id) : m_Told(told), m_Id(std::move(id)) {}

    void Execute() override { m_Told.push_back(m_Id); }

private:
    std::vector<std::string>& m_Told;
    const std::string m_Id;
};

/// A model file read as a plug-in reads it: a fresh parser, model and
/// factory, after the pre-parse that tells which objects are used.
class CWiringModel
{
public:
    bool Load(const std::string& path) { return factory.ParseModel(path.c_str(), true); }

    bool LoggedProblems() const
    {
        return log.GetMessagesCount(Core::IMessageLog::Error) != 0 ||
               log.GetMessagesCount(Core::IMessageLog::Warning) != 0;
    }

    bool Has(const std::string& id)
    {
        return FindTypedObject<DataModel::ConstParamObject>(&model.GetObjectsDictionary(), id.c_str(), false) !=
               nullptr;
    }

    /// After a clean load: finds every parameter of the model, read-only
    /// ones included, keeps the state and the values it loaded in for
    /// `Restore`, and from now on notes in `told` the changes every parameter
    /// tells, in the order they are told.
    void Prepare()
    {
        const std::vector<std::string> persistentIds = Testing::Ids(model.GetPersistentObjects());
        for (const std::string& id : Testing::Ids(model.GetObjectsDictionary()))
        {
            auto* param =
                FindTypedObject<DataModel::ConstParamObject>(&model.GetObjectsDictionary(), id.c_str(), false);
            if (param == nullptr)
                continue;
            ids.push_back(id);
            params.push_back(param);
            persistent.push_back(std::binary_search(persistentIds.begin(), persistentIds.end(), id));
            param->GetValueChangedEventProvider().AddListener(recorders.emplace_back(told, id));
        }
        model.GetState(loadedState);
        loadedValues = Values();
    }

    CValues Values() const
    {
        CValues values;
        for (const DataModel::ConstParamObject* param : params)
            values.push_back(param->GetValue());
        return values;
    }

    /// Back to the loaded state, then hears changes afresh. Returns the
    /// persistent parameters that did not come back to their loaded values.
    std::vector<std::string> Restore()
    {
        model.SetState(loadedState);
        told.clear();
        std::vector<std::string> unrestored;
        for (std::size_t k = 0; k < params.size(); ++k)
        {
            if (persistent[k] && !Same(params[k]->GetValue(), loadedValues[k]))
                unrestored.push_back(ids[k]);
        }
        return unrestored;
    }

    /// A person's click on the button `id`: press, flip, let go.
    void Click(const std::string& id)
    {
        auto* button = FindTypedObject<DataModel::ParamObject>(&model.GetObjectsDictionary(), id.c_str(), false);
        if (button == nullptr)
            return;
        button->Capture();
        button->SetValue(1.0f - button->GetValue());
        button->Release();
    }

    // The model's parameters hold on to the recorders till they die.
    std::vector<std::string> told;
    std::list<CChangeRecorder> recorders;
    /// Every parameter, read-only ones included, sorted by identifier.
    std::vector<std::string> ids;
    std::vector<const DataModel::ConstParamObject*> params;
    std::vector<bool> persistent;
    CSkinModel::CState loadedState;
    CValues loadedValues;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

struct SDifference
{
    /// The sequence played, from 1; 0 for the load.
    int sequence;
    /// 0 right after the load or the restore, k after the k-th click.
    int step;
    std::string id;
};

/// What one wiring did under both rules.
struct SRun
{
    /// Why the wiring could not be compared: it did not load cleanly, or an
    /// object it names was not built.
    std::string problem;
    std::vector<SDifference> differences;
    /// The persistent parameters a restore did not bring back to the values
    /// their model loaded with, in either model.
    std::vector<SDifference> unrestored;
    /// The parameters, and the values of both at the first step that
    /// differed.
    std::vector<std::string> ids;
    CValues reference;
    CValues waiting;
    /// The sequences whose clicks moved any parameter but the buttons.
    int moved = 0;
    /// The sequences in which the parameters told their changes otherwise
    /// than under the plain rule: some answer waited.
    int waited = 0;
};

/// Loads `wiring` twice, then plays each sequence from the loaded state,
/// clicking one copy under the plain rule and the other as it runs, and
/// compares every parameter after the load, each restore and each click.
SRun RunBoth(const SWiring& wiring, const Tests::CTemporaryFolder& folder)
{
    SRun run;
    const std::string path = folder.Join("wiring.xml");
    Tests::WriteFileBytes(path, wiring.Text());
    CWiringModel reference;
    CWiringModel waiting;
    const bool loaded = reference.Load(path) && waiting.Load(path);
    if (!loaded || reference.LoggedProblems() || waiting.LoggedProblems())
    {
        run.problem = "the model did not load cleanly:";
        for (const std::string& line : Testing::LogLines(waiting.log))
            run.problem += line[0] != 'I' ? "\n  " + line : "";
        return run;
    }
    std::vector<std::string> ids;
    for (const RandomWiring::SObject& object : wiring.objects)
    {
        if (!object.removed)
            ids.push_back(object.id);
    }
    for (const RandomWiring::SWriter& writer : wiring.writers)
    {
        if (!writer.removed && writer.enabler >= 0)
            ids.push_back(wiring.EnabledId(writer));
    }
    for (const std::string& id : ids)
    {
        if (!reference.Has(id) || !waiting.Has(id))
            run.problem += id + " was not built. ";
    }
    if (!run.problem.empty())
        return run;
    std::set<std::string> buttons;
    for (const RandomWiring::SObject& object : wiring.objects)
    {
        if (object.button)
            buttons.insert(object.id);
    }
    reference.Prepare();
    waiting.Prepare();
    if (reference.ids != waiting.ids)
    {
        run.problem = "the two loads built different parameters";
        return run;
    }
    run.ids = waiting.ids;
    // Returns the values of the waiting copy.
    const auto compare = [&](int sequence, int step) {
        const CValues expected = reference.Values();
        CValues actual = waiting.Values();
        const std::size_t before = run.differences.size();
        for (std::size_t k = 0; k < run.ids.size(); ++k)
        {
            if (!Same(expected[k], actual[k]))
                run.differences.push_back({sequence, step, run.ids[k]});
        }
        if (before == 0 && !run.differences.empty())
        {
            run.reference = expected;
            run.waiting = actual;
        }
        return actual;
    };
    compare(0, 0);
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
    {
        const int sequence = static_cast<int>(s) + 1;
        // Both restored the same way, outside the plain rule, so that each
        // sequence sets out as from a fresh load.
        std::set<std::string> unrestored;
        for (CWiringModel* model : {&reference, &waiting})
        {
            for (std::string& id : model->Restore())
                unrestored.insert(std::move(id));
        }
        for (const std::string& id : unrestored)
            run.unrestored.push_back({sequence, 0, id});
        const CValues start = compare(sequence, 0);
        bool moved = false;
        const std::vector<int>& clicks = wiring.sequences[s];
        for (std::size_t k = 0; k < clicks.size(); ++k)
        {
            const std::string& button = wiring.objects[clicks[k]].id;
            {
                const DataModel::CImmediatePropagation plainRule;
                reference.Click(button);
            }
            waiting.Click(button);
            const CValues values = compare(sequence, static_cast<int>(k) + 1);
            for (std::size_t p = 0; p < values.size(); ++p)
                moved = moved || (buttons.count(run.ids[p]) == 0 && !Same(values[p], start[p]));
        }
        run.moved += moved ? 1 : 0;
        run.waited += waiting.told != reference.told ? 1 : 0;
    }
    return run;
}

std::string StepText(const SDifference& difference)
{
    if (difference.sequence == 0)
        return "after the load";
    return "sequence " + std::to_string(difference.sequence) + ", " +
           (difference.step == 0 ? "after the restore" : "after click " + std::to_string(difference.step));
}

std::string Describe(const SWiring& wiring, const SRun& run)
{
    std::ostringstream text;
    text.precision(9);
    text << "seed " << wiring.seed << "\n" << wiring.Text() << "click sequences, each from the loaded state:\n";
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
        text << "  " << s + 1 << ": " << wiring.ClickText(s) << "\n";
    if (!run.problem.empty())
        return text.str() + run.problem + "\n";
    for (const SDifference& difference : run.unrestored)
        text << StepText(difference) << ": " << difference.id << " is not back at its loaded value\n";
    for (const SDifference& difference : run.differences)
        text << StepText(difference) << ": " << difference.id << " differs\n";
    if (run.differences.empty())
        return text.str();
    text << "values " << StepText(run.differences.front()) << " (plain rule / waiting):\n";
    for (std::size_t k = 0; k < run.ids.size(); ++k)
        text << "  " << run.ids[k] << " " << run.reference[k] << " / " << run.waiting[k]
             << (Same(run.reference[k], run.waiting[k]) ? "" : "   <--") << "\n";
    return text.str();
}

/// Whether `run` shows what the wiring does not allow: a difference, or a
/// parameter a restore did not bring back; any, when each target has one
/// writer, else one outside the targets several links write and what they
/// feed. There the last writer wins, and which is last may change with
/// waiting, and with a restore too: the links resume from the restored values
/// in the order they were joined, each as enabled as the clicks before left
/// it, which need not repeat the last writes of the load.
bool Fails(const SWiring& wiring, const SRun& run, bool severalWriters)
{
    if (!run.problem.empty())
        return true;
    const std::set<std::string> shared = severalWriters ? wiring.SharedTargets() : std::set<std::string>();
    for (const std::vector<SDifference>* found : {&run.differences, &run.unrestored})
    {
        for (const SDifference& difference : *found)
        {
            if (shared.count(difference.id) == 0)
                return true;
        }
    }
    return false;
}

struct STally
{
    int wirings = 0;
    /// Click sequences played.
    int cases = 0;
    int moved = 0;
    int waited = 0;
    /// Wirings with a target several links write.
    int shared = 0;
    int failing = 0;
};

/// Runs `wirings` wirings from `firstSeed` on with up to `mostWriters`
/// writers a target and `sequences` click sequences each; each failing
/// wiring fails the test, the first few told with their smallest form.
STally RunWirings(std::uint64_t firstSeed, int wirings, int mostWriters, int sequences)
{
    const bool severalWriters = mostWriters > 1;
    const Tests::CTemporaryFolder folder("orvex-wiring");
    STally tally;
    int told = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + static_cast<std::uint64_t>(wirings); ++seed)
    {
        const SWiring wiring = RandomWiring::MakeWiring(seed, mostWriters, sequences);
        const SRun run = RunBoth(wiring, folder);
        ++tally.wirings;
        tally.cases += sequences;
        tally.moved += run.moved;
        tally.waited += run.waited;
        tally.shared += wiring.SharedTargets().empty() ? 0 : 1;
        if (!Fails(wiring, run, severalWriters))
            continue;
        ++tally.failing;
        if (++told > 3)
            continue;
        if (!run.problem.empty())
        {
            ADD_FAILURE() << "The wiring of seed " << seed << " cannot be compared:\n" << Describe(wiring, run);
            continue;
        }
        const SWiring smallest = RandomWiring::Shrink(wiring, [&](const SWiring& candidate) {
            const SRun again = RunBoth(candidate, folder);
            return again.problem.empty() && Fails(candidate, again, severalWriters);
        });
        ADD_FAILURE() << "The wiring of seed " << seed << " gives other values than the plain rule:\n"
                      << Describe(wiring, run) << "\nsmallest form found:\n"
                      << Describe(smallest, RunBoth(smallest, folder));
    }
    return tally;
}

/// Wirings each test loads, and click sequences each plays: a few seconds in
/// a sanitised debug build, most of them spent loading.
constexpr int WiringsPerRun = 200;
constexpr int SequencesPerWiring = 10;

TEST(SkinWiringReference, WithOneWriterATargetWaitingGivesTheValuesOfThePlainRule)
{
    // Each parameter written by at most one link: whatever order the answers
    // come in, every object ends where answering at once leaves it, after
    // the load, after every restore and after every click, disabling links
    // mid-click included; and a restore brings back every loaded value.
    const STally tally = RunWirings(1, WiringsPerRun, 1, SequencesPerWiring);
    EXPECT_EQ(tally.failing, 0);
    EXPECT_EQ(tally.shared, 0);
    // A run whose clicks moved nothing, or in which no answer waited, would
    // prove nothing.
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.waited, tally.cases / 20);
}

TEST(SkinWiringReference, WithSeveralWritersValuesDifferOnlyWhereTheWritersMeet)
{
    // Where two links write one parameter, the last to answer wins, and
    // waiting may change which is last, and so may a restore: there, and in
    // what that parameter feeds, values may differ; nowhere else.
    const STally tally = RunWirings(1000001, WiringsPerRun, 3, SequencesPerWiring);
    EXPECT_EQ(tally.failing, 0);
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.waited, tally.cases / 20);
    EXPECT_GT(tally.shared, tally.wirings / 2);
}

} // namespace WiringReference
} // namespace Orvex::SkinEngine
