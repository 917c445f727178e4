// The links' rule is plain: every object answers every change at once, a
// model file's links are joined in the order it declares them, and a restore
// pauses every link first to last, sets the values and resumes every link
// first to last. The model runs faster than that (answers that wait, joins
// and links in an order of its own) and keeps, at a restore, the saved
// values of the targets several links write; here small random wirings
// loaded through the skin factory are held against the same wirings built by
// hand under the plain rule (`CPlainRuleWiring`), after the load, after
// restoring the loaded state, after every click of a person, and after
// restoring a state saved after clicks, into the same model and into one
// loaded afresh; and every restore against the saved values themselves. A
// failure prints its seed (which `RunWirings(seed, 1, ...)` replays alone),
// its model text and click sequences, and the smallest form of it that still
// fails.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Common/Orvex/SkinEngine/Wiring/LastWriterResidual.h"
#include "Common/Orvex/SkinEngine/Wiring/LoadedWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/PlainRuleWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace WiringReference {

using RandomWiring::SWiring;

/// Where a run compares.
enum class EStep
{
    Load,
    /// The restore of the loaded state a sequence starts from.
    Restore,
    Click,
    /// The restore, after more clicks, of the state saved after a sequence.
    SavedRestore,
    /// The restore of that state into a model loaded afresh.
    FreshRestore
};

/// How the sections of a wiring reach the model.
enum class ELoad
{
    /// A model file each, read one after the other.
    ModelFiles,
    /// One skin holding them all.
    OneSkin
};

/// What a run holds a loaded model to.
enum class EReference
{
    /// Every value the plain rule's.
    PlainRule,
    /// The plain rule's but where the last writer of a target several links
    /// write explains otherwise (`CLastWriterResidual`).
    LastWriter,
    /// Nothing but the saved values every restore must give back.
    SavedValues
};

struct SDifference
{
    /// The sequence played, from 1; 0 for the load.
    int sequence;
    EStep step;
    /// Of a click, which one, from 1.
    int click;
    std::string id;
    /// Of a saved value a restore lost, why the restore must give it back;
    /// empty for a difference from the reference.
    std::string lost;
};

/// What one wiring did, loaded and by hand.
struct SRun
{
    /// Why the wiring could not be compared: it did not load cleanly, or an
    /// object it names was not built.
    std::string problem;
    /// Those the wiring does not allow.
    std::vector<SDifference> differences;
    /// Differences the last writer of a target several links write explains.
    int explained = 0;
    std::vector<std::string> ids;
    /// The values of both at the first step that differed, and after a
    /// restore what was saved.
    CValues plainRule;
    CValues loaded;
    CValues saved;
    /// The sequences whose clicks moved anything but the buttons.
    int moved = 0;
};

CValues Values(const std::vector<SObjectFaces>& objects)
{
    CValues values;
    for (const SObjectFaces& object : objects)
        values.push_back(object.Value());
    return values;
}

/// The objects a state saves: every parameter, string and curve of the
/// wiring; of those, the parameters and strings several links write.
struct SPersistent
{
    explicit SPersistent(const SWiring& wiring)
    {
        std::map<std::string, std::size_t> writers;
        for (const auto& [id, writes] : wiring.WritersOfTargets())
            writers[id] = writes.size();
        for (const RandomWiring::SObject& object : wiring.objects)
        {
            using RandomWiring::EObjectKind;
            if (object.removed || object.beside || object.IsFormula())
                continue;
            ids.insert(object.id);
            if (object.kind != EObjectKind::Curve && writers[object.id] > 1)
                severalWriters.insert(object.id);
        }
    }

    std::set<std::string> ids;
    std::set<std::string> severalWriters;
};

/// A model and the plain rule's build of the same wiring, compared object by
/// object.
struct SCompared
{
    CLoadedWiring& loaded;
    CPlainRuleWiring& plainRule;
    std::vector<SObjectFaces> loadedObjects;
    std::vector<SObjectFaces> plainObjects;
};

/// Loads `wiring` through the skin factory and builds it by hand, then
/// plays each sequence from the loaded state in both, restoring each first;
/// after the last sequence (with `EReference::SavedValues`, after each) saves
/// the state, plays the next sequence's clicks and restores what was saved,
/// with `EReference::SavedValues` the first time also into a model loaded
/// afresh.
/// Compares every object after the load, each restore and each click as
/// `reference` says; after every restore, each value the state saved that
/// several links write, and each one the plain rule's restore gives back,
/// must hold what was saved.
SRun RunBoth(const SWiring& wiring, const Tests::CTemporaryFolder& folder, EReference reference, ELoad load)
{
    SRun run;
    CLoadedWiring loaded;
    const bool fan = std::any_of(wiring.objects.begin(), wiring.objects.end(),
                                 [](const RandomWiring::SObject& object) { return object.beside; });
    const std::string toldOnLoad = fan ? RandomWiring::FanReaderHearsEnds : "";
    const auto loadCleanly = [&](CLoadedWiring& model) {
        const bool loads = load == ELoad::OneSkin ? model.LoadAsSkin(wiring, folder) : model.Load(wiring, folder);
        if (loads && !model.LoggedProblems(toldOnLoad))
            return true;
        run.problem = "the model did not load cleanly:";
        for (const std::string& line : Testing::LogLines(model.Log()))
            run.problem += line[0] != 'I' ? "\n  " + line : "";
        return false;
    };
    if (!loadCleanly(loaded))
        return run;
    CPlainRuleWiring plainRule(wiring);
    if (!plainRule.Problem().empty())
    {
        run.problem = "the wiring cannot be built by hand: " + plainRule.Problem();
        return run;
    }
    run.ids = wiring.Ids();
    const auto pair = [&run](CLoadedWiring& model, CPlainRuleWiring& byHand) {
        SCompared compared{model, byHand, {}, {}};
        for (const std::string& id : run.ids)
        {
            compared.loadedObjects.push_back(model.Find(id));
            compared.plainObjects.push_back(byHand.Find(id));
            if (!compared.loadedObjects.back().Found() || !compared.plainObjects.back().Found())
                run.problem += id + " was not built. ";
        }
        return compared;
    };
    const SCompared both = pair(loaded, plainRule);
    if (!run.problem.empty())
        return run;
    const SPersistent persistent(wiring);
    const std::optional<CLastWriterResidual> residual =
        reference == EReference::LastWriter ? std::optional<CLastWriterResidual>(std::in_place, wiring)
                                            : std::nullopt;
    // What the state being restored saved, by identifier.
    std::map<std::string, SObjectValue> saved;
    // Returns the values of the loaded model.
    const auto compare = [&](const SCompared& compared, int sequence, EStep step, int click) {
        const CValues expected = Values(compared.plainObjects);
        CValues actual = Values(compared.loadedObjects);
        const bool restored = step != EStep::Load && step != EStep::Click;
        std::vector<SDifference> found;
        std::vector<std::string> differing;
        for (std::size_t k = 0; k < run.ids.size(); ++k)
        {
            const std::string& id = run.ids[k];
            const auto kept = saved.find(id);
            if (restored && persistent.ids.count(id) != 0 && !actual[k].SameAs(kept->second))
            {
                // What was saved is the answer wherever the person's order of
                // writes decided it, or the links' own restore repeats it.
                if (persistent.severalWriters.count(id) != 0)
                    found.push_back({sequence, step, click, id, "several links write it"});
                else if (expected[k].SameAs(kept->second))
                    found.push_back({sequence, step, click, id, "the plain rule's restore gives it back"});
            }
            // After a restore, what was saved is the answer wherever the
            // model gives it.
            const bool asSaved = restored && reference == EReference::LastWriter && actual[k].SameAs(kept->second);
            if (reference != EReference::SavedValues && !expected[k].SameAs(actual[k]) && !asSaved)
                differing.push_back(id);
        }
        const std::vector<std::string> unexplained =
            residual.has_value() ? residual->Unexplained(differing, compared.loaded, restored ? &saved : nullptr)
                                 : differing;
        run.explained += static_cast<int>(differing.size() - unexplained.size());
        for (const std::string& id : unexplained)
        {
            const bool lost =
                std::any_of(found.begin(), found.end(), [&id](const SDifference& each) { return each.id == id; });
            if (!lost)
                found.push_back({sequence, step, click, id, ""});
        }
        if (run.differences.empty() && !found.empty())
        {
            run.plainRule = expected;
            run.loaded = actual;
            run.saved.clear();
            for (const std::string& id : run.ids)
                run.saved.push_back(restored ? saved.at(id) : SObjectValue());
        }
        run.differences.insert(run.differences.end(), found.begin(), found.end());
        return actual;
    };
    const auto click = [&wiring](CLoadedWiring& model, CPlainRuleWiring& byHand, int button) {
        byHand.Click(wiring.objects[button].id);
        model.Click(wiring.objects[button].id);
    };
    std::vector<bool> buttons;
    for (const std::string& id : run.ids)
    {
        const auto named = [&id](const RandomWiring::SObject& object) { return object.id == id && object.button; };
        buttons.push_back(std::any_of(wiring.objects.begin(), wiring.objects.end(), named));
    }
    const CValues afterLoad = compare(both, 0, EStep::Load, 0);
    // Both restore the model's values, so that where the two may differ the
    // plain rule's restore still tells what the state gives back.
    const auto modelValues = [&plainRule, &loaded] {
        return plainRule.Save([&loaded](const std::string& id) { return loaded.Reach(id); });
    };
    const CPlainRuleWiring::SSavedValues loadedState = modelValues();
    std::map<std::string, SObjectValue> loadedValues;
    for (std::size_t k = 0; k < run.ids.size(); ++k)
        loadedValues.emplace(run.ids[k], afterLoad[k]);
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
    {
        const int sequence = static_cast<int>(s) + 1;
        loaded.Restore();
        plainRule.Restore(loadedState);
        saved = loadedValues;
        const CValues start = compare(both, sequence, EStep::Restore, 0);
        // Where several links write a target, the plain rule's restore leaves
        // what the last one resumed writes, the model's what was saved, there
        // and behind it: the clicks start from the saved values the model
        // holds.
        if (reference == EReference::LastWriter)
        {
            std::set<std::string> asSaved;
            for (std::size_t k = 0; k < run.ids.size(); ++k)
            {
                if (persistent.ids.count(run.ids[k]) != 0 && start[k].SameAs(loadedValues.at(run.ids[k])))
                    asSaved.insert(run.ids[k]);
            }
            plainRule.SetValues(loadedState, asSaved);
        }
        bool moved = false;
        const std::vector<int>& clicks = wiring.sequences[s];
        for (std::size_t k = 0; k < clicks.size(); ++k)
        {
            click(loaded, plainRule, clicks[k]);
            const CValues values = compare(both, sequence, EStep::Click, static_cast<int>(k) + 1);
            for (std::size_t p = 0; p < values.size(); ++p)
                moved = moved || (!buttons[p] && !values[p].SameAs(start[p]));
        }
        run.moved += moved ? 1 : 0;
        // Saving after every sequence costs a sixth more than the load and
        // the clicks: the blocks of many wirings save after their last.
        if (reference != EReference::SavedValues && s + 1 < wiring.sequences.size())
            continue;
        CSkinModel::CState state;
        loaded.Save(state);
        const CPlainRuleWiring::SSavedValues plainState = modelValues();
        for (const std::string& id : run.ids)
            saved[id] = loaded.Find(id).Value();
        if (s == 0 && reference == EReference::SavedValues)
        {
            // As a host's chunk reaches a new instance.
            CLoadedWiring fresh;
            if (!loadCleanly(fresh))
                return run;
            CPlainRuleWiring freshByHand(wiring);
            const SCompared afresh = pair(fresh, freshByHand);
            fresh.Restore(state);
            freshByHand.Restore(plainState);
            compare(afresh, sequence, EStep::FreshRestore, 0);
        }
        for (const int more : wiring.sequences[(s + 1) % wiring.sequences.size()])
            click(loaded, plainRule, more);
        loaded.Restore(state);
        plainRule.Restore(plainState);
        compare(both, sequence, EStep::SavedRestore, 0);
    }
    return run;
}

std::string StepText(const SDifference& difference)
{
    const std::string sequence = "sequence " + std::to_string(difference.sequence) + ", ";
    switch (difference.step)
    {
    case EStep::Load:
        return "after the load";
    case EStep::Restore:
        return sequence + "after the restore";
    case EStep::Click:
        return sequence + "after click " + std::to_string(difference.click);
    case EStep::SavedRestore:
        return sequence + "after restoring the state saved after it, past the next sequence's clicks";
    case EStep::FreshRestore:
        return sequence + "after restoring the state saved after it into a model loaded afresh";
    }
    return "";
}

std::string Describe(const SWiring& wiring, const SRun& run)
{
    std::ostringstream text;
    text << "seed " << wiring.seed << "\n" << wiring.Text() << "click sequences, each from the loaded state:\n";
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
        text << "  " << s + 1 << ": " << wiring.ClickText(s) << "\n";
    if (!run.problem.empty())
        return text.str() + run.problem + "\n";
    for (const SDifference& difference : run.differences)
        text << StepText(difference) << ": " << difference.id
             << (difference.lost.empty() ? " differs" : " lost its saved value, which " + difference.lost) << "\n";
    if (run.differences.empty())
        return text.str();
    const bool restored = !run.saved.empty() && run.differences.front().step != EStep::Load &&
                          run.differences.front().step != EStep::Click;
    text << "values " << StepText(run.differences.front()) << " (plain rule / loaded" << (restored ? " / saved" : "")
         << "):\n";
    for (std::size_t k = 0; k < run.ids.size(); ++k)
    {
        const bool same =
            run.plainRule[k].SameAs(run.loaded[k]) && (!restored || run.saved[k].SameAs(run.loaded[k]));
        text << "  " << run.ids[k] << " " << run.plainRule[k].Text() << " / " << run.loaded[k].Text()
             << (restored ? " / " + run.saved[k].Text() : "") << (same ? "" : "   <--") << "\n";
    }
    return text.str();
}

bool Fails(const SRun& run)
{
    return !run.problem.empty() || !run.differences.empty();
}

struct STally
{
    int wirings = 0;
    /// Click sequences played.
    int cases = 0;
    int moved = 0;
    /// Wirings with a target several links write.
    int shared = 0;
    /// Wirings of more than one MODEL section with a link joining objects
    /// of different sections.
    int crossing = 0;
    /// Differences the last writer explained.
    int explained = 0;
    int failing = 0;
    /// Failing wirings by where they first differ.
    int atLoad = 0;
    int atRestore = 0;
    int atClick = 0;
    int atSavedRestore = 0;

    std::string Text() const
    {
        return std::to_string(failing) + " of " + std::to_string(wirings) + " wirings differ (" +
               std::to_string(atLoad) + " first after the load, " + std::to_string(atRestore) +
               " first after restoring the loaded state, " + std::to_string(atClick) + " first after a click, " +
               std::to_string(atSavedRestore) + " first after restoring a state saved after clicks); " +
               std::to_string(explained) + " differences the last writer explained";
    }
};

/// Whether a link of `wiring` joins objects of different MODEL sections.
bool CrossesSections(const SWiring& wiring)
{
    for (const RandomWiring::SWriter& writer : wiring.writers)
    {
        for (const std::vector<int>* ends : {&writer.sources, &writer.targets})
        {
            for (const int end : *ends)
            {
                if (!writer.removed && wiring.objects[end].section != writer.section)
                    return true;
            }
        }
    }
    return false;
}

/// Runs `wirings` wirings from `firstSeed` on, each `make` of its seed,
/// loaded as `load` says and held to `reference`; each failing wiring fails the test, the first few
/// told with their smallest form.
template <class TMake>
STally RunWirings(std::uint64_t firstSeed, int wirings, EReference reference, TMake make,
                  ELoad load = ELoad::ModelFiles)
{
    const Tests::CTemporaryFolder folder("orvex-wiring");
    STally tally;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + static_cast<std::uint64_t>(wirings); ++seed)
    {
        const SWiring wiring = make(seed);
        const SRun run = RunBoth(wiring, folder, reference, load);
        ++tally.wirings;
        tally.cases += run.problem.empty() ? static_cast<int>(wiring.sequences.size()) : 0;
        tally.moved += run.moved;
        tally.explained += run.explained;
        tally.shared += wiring.HasSharedTargets() ? 1 : 0;
        tally.crossing += CrossesSections(wiring) ? 1 : 0;
        if (!Fails(run))
            continue;
        ++tally.failing;
        if (run.problem.empty())
        {
            const EStep first = run.differences.front().step;
            int& where = first == EStep::Load      ? tally.atLoad
                         : first == EStep::Restore ? tally.atRestore
                         : first == EStep::Click   ? tally.atClick
                                                   : tally.atSavedRestore;
            ++where;
        }
        if (tally.failing > 3)
            continue;
        if (!run.problem.empty())
        {
            ADD_FAILURE() << "The wiring of seed " << seed << " cannot be compared:\n" << Describe(wiring, run);
            continue;
        }
        const SWiring smallest = RandomWiring::Shrink(wiring, [&](const SWiring& candidate) {
            const SRun again = RunBoth(candidate, folder, reference, load);
            return again.problem.empty() && Fails(again);
        });
        ADD_FAILURE() << "The wiring of seed " << seed << " gives other values than it may:\n"
                      << Describe(wiring, run) << "\nsmallest form found:\n"
                      << Describe(smallest, RunBoth(smallest, folder, reference, load));
    }
    return tally;
}

/// Wirings a block of seeds holds, and click sequences each wiring plays.
/// Loading is what costs (some 20 ms a wiring in a sanitised debug build):
/// the blocks are separate tests, which the program's shards run side by
/// side.
constexpr int WiringsPerBlock = 500;
constexpr int SequencesPerWiring = 4;

SWiring WithOneWriter(std::uint64_t seed)
{
    return RandomWiring::MakeWiring(seed, 1, SequencesPerWiring);
}

SWiring WithSeveralWriters(std::uint64_t seed)
{
    return RandomWiring::MakeWiring(seed, 3, SequencesPerWiring);
}

class SkinWiringWithOneWriter : public ::testing::TestWithParam<std::uint64_t>
{
};

TEST_P(SkinWiringWithOneWriter, TheLoadedModelGivesTheValuesOfThePlainRule)
{
    // Each object written by at most one link: whatever order the model
    // joins, orders or answers in, every object ends where the plain rule
    // leaves it, after the load, after every restore and after every click,
    // links enabled, reversed or switched to difference mode mid-click
    // included.
    const STally tally = RunWirings(GetParam(), WiringsPerBlock, EReference::PlainRule, WithOneWriter);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_EQ(tally.shared, 0);
    // A run whose clicks moved nothing would prove nothing, and one whose
    // sections no link crosses would not show each section joined in turn.
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, SkinWiringWithOneWriter, ::testing::Values(1, 501, 1001, 1501));

class SkinWiringWithSeveralWriters : public ::testing::TestWithParam<std::uint64_t>
{
};

TEST_P(SkinWiringWithSeveralWriters, ValuesDifferOnlyWhereTheLastWriterWroteLast)
{
    // Where a formula or a multiple link is reached twice in one change and
    // another link writes the same target, the object writes last: there
    // the target holds what that writer writes from the current values, and
    // what it feeds holds what its writer writes from the current values;
    // after a restore, a value may also be the one saved; nowhere else may a
    // value differ.
    const STally tally = RunWirings(GetParam(), WiringsPerBlock / 2, EReference::LastWriter, WithSeveralWriters);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.shared, tally.wirings / 2);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, SkinWiringWithSeveralWriters, ::testing::Values(1000001, 1000251));

TEST(SkinWiringBesideAFan, TheWiringAFanDoesNotReachGivesTheValuesOfThePlainRule)
{
    // The fan's change is too long to run one step a path, so the model has
    // its mean wait when reached again though a link that judges moves reads
    // it; the wiring beside it, which no step of the fan reaches, must answer
    // as it does alone.
    const STally tally = RunWirings(2000001, WiringsPerBlock / 40, EReference::PlainRule, [](std::uint64_t seed) {
        SWiring wiring = WithOneWriter(seed);
        RandomWiring::AddFan(wiring);
        return wiring;
    });
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

TEST(SkinWiringRestoredAfterClicks, EveryRestoreGivesBackTheSavedValuesItMust)
{
    // A state saved after clicks, restored into the same model after more
    // clicks and into one loaded afresh: the parameters and texts several
    // links write hold what was saved, which the person's order of writes
    // decided, and so does every value that resuming the links first to
    // last gives back, whatever setting those targets back sets off in
    // difference, "modify" and trigger-bound links reading them, and round
    // cycles.
    const STally tally = RunWirings(3000001, WiringsPerBlock / 5, EReference::SavedValues, [](std::uint64_t seed) {
        SWiring wiring = WithSeveralWriters(seed);
        RandomWiring::AddOrderedReaders(wiring);
        RandomWiring::AddCycles(wiring);
        return wiring;
    });
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.shared, tally.wirings * 3 / 4);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

// The same wirings with their sections in one skin, which links them all
// when it closes: every value is the plain rule's after the load, each
// restore and each click, and every restore gives back what was saved.
TEST(SkinWiringAsOneSkin, TheLoadedModelGivesTheValuesOfThePlainRule)
{
    const STally tally = RunWirings(4000001, WiringsPerBlock, EReference::PlainRule, WithOneWriter, ELoad::OneSkin);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

TEST(SkinWiringAsOneSkin, EveryRestoreGivesBackTheSavedValuesItMust)
{
    const STally tally = RunWirings(
        5000001, WiringsPerBlock / 5, EReference::SavedValues,
        [](std::uint64_t seed) {
            SWiring wiring = WithSeveralWriters(seed);
            RandomWiring::AddOrderedReaders(wiring);
            RandomWiring::AddCycles(wiring);
            return wiring;
        },
        ELoad::OneSkin);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.shared, tally.wirings * 3 / 4);
    EXPECT_GT(tally.crossing, tally.wirings / 5);
}

} // namespace WiringReference
} // namespace Orvex::SkinEngine
