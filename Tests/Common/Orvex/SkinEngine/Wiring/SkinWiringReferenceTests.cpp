// The links' rule is plain: every object answers every change at once, a
// model file's links are joined in the order it declares them, and a restore
// pauses every link first to last, sets the values and resumes every link
// first to last. The model runs faster than that (answers that wait, joins
// and links in an order of its own); here small random wirings loaded
// through the skin factory are held against the same wirings built by hand
// under the plain rule (`CPlainRuleWiring`), after the load, after restoring
// the loaded state, and after every click of a person. A failure prints its
// seed (which `RunWirings(seed, 1, ...)` replays alone), its model text and
// click sequences, and the smallest form of it that still fails.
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
#include <sstream>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace WiringReference {

using RandomWiring::SWiring;

struct SDifference
{
    /// The sequence played, from 1; 0 for the load.
    int sequence;
    /// 0 right after the load or the restore, k after the k-th click.
    int step;
    std::string id;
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
    /// The values of both at the first step that differed.
    CValues plainRule;
    CValues loaded;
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

/// Loads `wiring` through the skin factory and builds it by hand, then
/// plays each sequence from the loaded state in both, restoring each first,
/// and compares every object after the load, each restore and each click.
/// With `severalWriters`, differences the last writer explains
/// (`CLastWriterResidual`) are allowed.
SRun RunBoth(const SWiring& wiring, const Tests::CTemporaryFolder& folder, bool severalWriters)
{
    SRun run;
    std::vector<std::string> paths;
    for (int section = 0; section < wiring.SectionCount(); ++section)
    {
        paths.push_back(folder.Join("wiring" + std::to_string(section) + ".model"));
        Tests::WriteFileBytes(paths.back(), wiring.SectionText(section));
    }
    CLoadedWiring loaded;
    if (!loaded.Load(paths) || loaded.LoggedProblems())
    {
        run.problem = "the model did not load cleanly:";
        for (const std::string& line : Testing::LogLines(loaded.Log()))
            run.problem += line[0] != 'I' ? "\n  " + line : "";
        return run;
    }
    CPlainRuleWiring plainRule(wiring);
    if (!plainRule.Problem().empty())
    {
        run.problem = "the wiring cannot be built by hand: " + plainRule.Problem();
        return run;
    }
    run.ids = wiring.Ids();
    std::vector<SObjectFaces> loadedObjects;
    std::vector<SObjectFaces> plainObjects;
    for (const std::string& id : run.ids)
    {
        loadedObjects.push_back(loaded.Find(id));
        plainObjects.push_back(plainRule.Find(id));
        if (!loadedObjects.back().Found() || !plainObjects.back().Found())
            run.problem += id + " was not built. ";
    }
    if (!run.problem.empty())
        return run;
    const std::optional<CLastWriterResidual> residual =
        severalWriters ? std::optional<CLastWriterResidual>(std::in_place, wiring) : std::nullopt;
    // What the load left, which every restore brings back.
    std::map<std::string, SObjectValue> saved;
    // Returns the values of the loaded model.
    const auto compare = [&](int sequence, int step) {
        const CValues expected = Values(plainObjects);
        CValues actual = Values(loadedObjects);
        std::vector<std::string> differing;
        for (std::size_t k = 0; k < run.ids.size(); ++k)
        {
            if (!expected[k].SameAs(actual[k]))
                differing.push_back(run.ids[k]);
        }
        const std::vector<std::string> unexplained =
            residual.has_value()
                ? residual->Unexplained(differing, loaded, sequence != 0 && step == 0 ? &saved : nullptr)
                : differing;
        run.explained += static_cast<int>(differing.size() - unexplained.size());
        if (run.differences.empty() && !unexplained.empty())
        {
            run.plainRule = expected;
            run.loaded = actual;
        }
        for (const std::string& id : unexplained)
            run.differences.push_back({sequence, step, id});
        return actual;
    };
    std::vector<bool> buttons;
    for (const std::string& id : run.ids)
    {
        const auto named = [&id](const RandomWiring::SObject& object) { return object.id == id && object.button; };
        buttons.push_back(std::any_of(wiring.objects.begin(), wiring.objects.end(), named));
    }
    const CValues afterLoad = compare(0, 0);
    for (std::size_t k = 0; k < run.ids.size(); ++k)
        saved.emplace(run.ids[k], afterLoad[k]);
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
    {
        const int sequence = static_cast<int>(s) + 1;
        loaded.Restore();
        plainRule.Restore();
        const CValues start = compare(sequence, 0);
        bool moved = false;
        const std::vector<int>& clicks = wiring.sequences[s];
        for (std::size_t k = 0; k < clicks.size(); ++k)
        {
            const std::string& button = wiring.objects[clicks[k]].id;
            plainRule.Click(button);
            loaded.Click(button);
            const CValues values = compare(sequence, static_cast<int>(k) + 1);
            for (std::size_t p = 0; p < values.size(); ++p)
                moved = moved || (!buttons[p] && !values[p].SameAs(start[p]));
        }
        run.moved += moved ? 1 : 0;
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
    text << "seed " << wiring.seed << "\n" << wiring.Text() << "click sequences, each from the loaded state:\n";
    for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
        text << "  " << s + 1 << ": " << wiring.ClickText(s) << "\n";
    if (!run.problem.empty())
        return text.str() + run.problem + "\n";
    for (const SDifference& difference : run.differences)
        text << StepText(difference) << ": " << difference.id << " differs\n";
    if (run.differences.empty())
        return text.str();
    text << "values " << StepText(run.differences.front()) << " (plain rule / loaded):\n";
    for (std::size_t k = 0; k < run.ids.size(); ++k)
    {
        const bool same = run.plainRule[k].SameAs(run.loaded[k]);
        text << "  " << run.ids[k] << " " << run.plainRule[k].Text() << " / " << run.loaded[k].Text()
             << (same ? "" : "   <--") << "\n";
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
    /// Differences the last writer explained.
    int explained = 0;
    int failing = 0;
    /// Failing wirings by where they first differ.
    int atLoad = 0;
    int atRestore = 0;
    int atClick = 0;

    std::string Text() const
    {
        return std::to_string(failing) + " of " + std::to_string(wirings) + " wirings differ from the plain rule (" +
               std::to_string(atLoad) + " first after the load, " + std::to_string(atRestore) +
               " first after a restore, " + std::to_string(atClick) + " first after a click); " +
               std::to_string(explained) + " differences the last writer explained";
    }
};

/// Runs `wirings` wirings from `firstSeed` on with up to `mostWriters`
/// writers a target and `sequences` click sequences each; each failing
/// wiring fails the test, the first few told with their smallest form.
STally RunWirings(std::uint64_t firstSeed, int wirings, int mostWriters, int sequences)
{
    const bool severalWriters = mostWriters > 1;
    const Tests::CTemporaryFolder folder("orvex-wiring");
    STally tally;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + static_cast<std::uint64_t>(wirings); ++seed)
    {
        const SWiring wiring = RandomWiring::MakeWiring(seed, mostWriters, sequences);
        const SRun run = RunBoth(wiring, folder, severalWriters);
        ++tally.wirings;
        tally.cases += sequences;
        tally.moved += run.moved;
        tally.explained += run.explained;
        tally.shared += wiring.HasSharedTargets() ? 1 : 0;
        if (!Fails(run))
            continue;
        ++tally.failing;
        if (run.problem.empty())
        {
            const SDifference& first = run.differences.front();
            int& where = first.sequence == 0 ? tally.atLoad : first.step == 0 ? tally.atRestore : tally.atClick;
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
            const SRun again = RunBoth(candidate, folder, severalWriters);
            return again.problem.empty() && Fails(again);
        });
        ADD_FAILURE() << "The wiring of seed " << seed << " gives other values than the plain rule:\n"
                      << Describe(wiring, run) << "\nsmallest form found:\n"
                      << Describe(smallest, RunBoth(smallest, folder, severalWriters));
    }
    return tally;
}

/// Wirings a block of seeds holds, and click sequences each wiring plays.
/// Loading is what costs (some 20 ms a wiring in a sanitised debug build):
/// the blocks are separate tests, which the program's shards run side by
/// side.
constexpr int WiringsPerBlock = 500;
constexpr int SequencesPerWiring = 4;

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
    const STally tally = RunWirings(GetParam(), WiringsPerBlock, 1, SequencesPerWiring);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_EQ(tally.shared, 0);
    // A run whose clicks moved nothing would prove nothing.
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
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
    // nowhere else may a value differ.
    const STally tally = RunWirings(GetParam(), WiringsPerBlock / 2, 3, SequencesPerWiring);
    EXPECT_EQ(tally.failing, 0) << tally.Text();
    EXPECT_GT(tally.moved, tally.cases * 3 / 4);
    EXPECT_GT(tally.shared, tally.wirings / 2);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, SkinWiringWithSeveralWriters, ::testing::Values(1000001, 1000251));

} // namespace WiringReference
} // namespace Orvex::SkinEngine
