// Chains of links, connections and formulas a model file writes, as long as
// it likes: a change runs down a chain one step inside the other, so how far
// it goes is bounded, on a host's small stack, and the file is told.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Support/Occurrences.h"
#include "Support/StackUse.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::CPropagationStep;

enum class EChain
{
    Link,
    Connection,
    StringLink,
    Formula
};

/// A model file chaining objects 0 to `length` (a change of object k runs
/// to k - 1), the steps written from the last to the first with `backwards`,
/// then "other" written into object `length`: holding another value, or,
/// with `still`, the chain's own, so that nothing flows when it loads.
std::string ChainModel(EChain kind, int length, bool backwards, bool still = false)
{
    const bool strings = kind == EChain::StringLink;
    const char* prefix = strings ? "s" : "p";
    std::string model = "<MODEL>";
    for (int k = 0; k <= length; ++k)
    {
        const std::string id = prefix + std::to_string(k);
        if (strings)
            model += "<STRING id=\"" + id + "\"/>";
        else if (kind == EChain::Formula && k > 0)
            model += "<FORMULA_PARAM id=\"" + id + "\" formula=\"p" + std::to_string(k - 1) + "\" max=\"100\"/>";
        else
            model += "<PARAM id=\"" + id + "\" max=\"100\"/>";
    }
    std::vector<std::string> steps;
    for (int k = 1; k <= length && kind != EChain::Formula; ++k)
    {
        const std::string from = prefix + std::to_string(k);
        const std::string to = prefix + std::to_string(k - 1);
        if (kind == EChain::Connection)
            steps.push_back("<PARAM_CONNECTION id1=\"" + from + "\" id2=\"" + to + "\"/>");
        else
            steps.push_back(std::string(strings ? "<STRING_LINK" : "<PARAM_LINK") + " from=\"" + from + "\" to=\"" +
                            to + "\"/>");
    }
    if (backwards)
        std::reverse(steps.begin(), steps.end());
    for (const std::string& step : steps)
        model += step;
    // A formula's chain runs the other way: from formula k - 1 into k.
    const std::string last = kind == EChain::Formula ? "p0" : prefix + std::to_string(length);
    const std::string value = strings ? (still ? "" : "seven") : (still ? "0" : "7");
    if (strings)
        model += "<STRING id=\"other\" default=\"" + value + "\"/><STRING_LINK from=\"other\" to=\"" + last + "\"/>";
    else
        model += "<PARAM id=\"other\" max=\"100\" default=\"" + value + "\"/><PARAM_LINK from=\"other\" to=\"" +
                 last + "\"/>";
    return model + "</MODEL>";
}

/// A model file read by a fresh parser, model and factory, after the
/// pre-parse that tells which formulas are used.
class CChainBench
{
public:
    bool Parse(const std::string& text)
    {
        Tests::WriteFileBytes(folder.Join("model.xml"), text);
        return factory.ParseModel(folder.Join("model.xml").c_str(), true);
    }

    /// Whether object k of the chain holds what "other" holds.
    bool Follows(EChain kind, int k)
    {
        if (kind == EChain::StringLink)
        {
            const auto* text = FindTypedObject<DataModel::ConstStringObject>(
                &model.GetObjectsDictionary(), ("s" + std::to_string(k)).c_str(), false);
            return text != nullptr && std::strcmp(text->GetValue(), "seven") == 0;
        }
        const auto* param = FindTypedObject<DataModel::ConstParamObject>(&model.GetObjectsDictionary(),
                                                                         ("p" + std::to_string(k)).c_str(), false);
        return param != nullptr && param->GetValue() == 7.0f;
    }

    std::vector<std::string> Warnings() const { return Testing::LogTexts(log, 'W'); }

    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

const char* KindName(EChain kind)
{
    switch (kind)
    {
    case EChain::Link:
        return "PARAM_LINK";
    case EChain::Connection:
        return "PARAM_CONNECTION";
    case EChain::StringLink:
        return "STRING_LINK";
    case EChain::Formula:
        return "FORMULA_PARAM";
    }
    return "";
}

TEST(SkinLinkChains, AChangeRunsDownAChainAsFarAsTheBoundOnAHostsStack)
{
    const std::string stopped = "Links, connections and formulas chained more than " +
                                std::to_string(CPropagationStep::MaxDepth) + " deep: changes stop there.";
    // Steps past the bound stop the change: the chain's objects from the
    // end up to the bound follow it, and the file is told once.
    // A formula passes its change on once the step that reached it is done,
    // so a chain of formulas runs one after the other: all of it follows.
    const int longChain = 2000;
    for (const EChain kind : {EChain::Link, EChain::Connection, EChain::StringLink, EChain::Formula})
    {
        for (const bool backwards : {false, true})
        {
            SCOPED_TRACE(testing::Message() << KindName(kind) << (backwards ? ", written backwards" : ""));
            const std::string text = ChainModel(kind, longChain, backwards);
            CChainBench bench;
            bool parsed = false;
            Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&] { parsed = bench.Parse(text); });
            EXPECT_TRUE(parsed);
            if (kind == EChain::Formula)
            {
                EXPECT_TRUE(bench.Warnings().empty());
                // The last formula is read by nothing, so it is not built.
                EXPECT_TRUE(bench.Follows(kind, longChain - 1));
                continue;
            }
            EXPECT_EQ(bench.Warnings(), std::vector<std::string>{stopped});
            EXPECT_TRUE(bench.Follows(kind, longChain - (CPropagationStep::MaxDepth - 2)));
            EXPECT_FALSE(bench.Follows(kind, longChain - (CPropagationStep::MaxDepth + 2)));
            EXPECT_FALSE(bench.Follows(kind, 0));
        }
    }
    // A person's gesture on the chain's start: the value and the capture go
    // as far as the bound, and the release undoes every capture it made.
    {
        CChainBench bench;
        ASSERT_TRUE(bench.Parse(ChainModel(EChain::Link, longChain, false)));
        auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
        const auto* near = FindTypedObject<DataModel::ConstParamObject>(
            &bench.model.GetObjectsDictionary(), ("p" + std::to_string(longChain - 2)).c_str(), false);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(near, nullptr);
        bool capturedOnTheWay = false;
        int stoppedSteps = 0;
        Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&] {
            other->Capture();
            other->SetValue(3.0f);
            capturedOnTheWay = near->IsCaptured();
            other->Release();
            stoppedSteps = CPropagationStep::TakeStopped().tooDeep;
        });
        EXPECT_TRUE(capturedOnTheWay);
        EXPECT_FALSE(near->IsCaptured());
        EXPECT_EQ(near->GetValue(), 3.0f);
        EXPECT_NE(stoppedSteps, 0);
    }
    // A chain within the bound carries the change to its far end, silently.
    const int shortChain = CPropagationStep::MaxDepth - 4;
    for (const EChain kind : {EChain::Link, EChain::Connection, EChain::StringLink, EChain::Formula})
    {
        SCOPED_TRACE(KindName(kind));
        CChainBench bench;
        ASSERT_TRUE(bench.Parse(ChainModel(kind, shortChain, true)));
        EXPECT_TRUE(bench.Warnings().empty());
        // The last formula is read by nothing, so it is not built.
        EXPECT_TRUE(bench.Follows(kind, kind == EChain::Formula ? shortChain - 1 : 0));
    }
}

} // namespace
} // namespace Orvex::SkinEngine
