// A change runs down a chain one step inside the other, so how far it goes
// is bounded, on a host's small stack, and the file is told.
#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Support/StackUse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::CPropagationStep;
using Testing::CChainBench;
using Testing::ChainModel;
using Testing::EChain;
using Testing::KindName;
using Testing::TooDeep;

TEST(SkinLinkChains, AChainIsJoinedWholeAndAChangeRunsDownItAsFarAsTheBoundOnAHostsStack)
{
    // The load joins the links in the order written, and what a link writes
    // when it is joined runs down the links joined before it one step inside
    // the other, as a later change does: it stops at the bound, and the file
    // is told so. A formula reached deep passes its change on once the steps
    // above it are done, so a chain of formulas runs one part after the
    // other: all of it follows.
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
            // The last formula is read by nothing, so it is not built.
            const int end = kind == EChain::Formula ? longChain - 1 : 0;
            if (kind == EChain::Formula)
            {
                EXPECT_TRUE(bench.Follows(kind, end));
            }
            else if (kind != EChain::Connection)
            {
                EXPECT_TRUE(bench.Follows(kind, longChain - (CPropagationStep::MaxDepth - 2)));
                EXPECT_FALSE(bench.Follows(kind, end));
            }
            DataModel::SStoppedSteps stopped;
            Tests::RunOnStackOf(Tests::HostThreadStackBytes, [&] {
                bench.MoveOther(kind);
                stopped = CPropagationStep::TakeStopped();
            });
            if (kind == EChain::Formula)
            {
                EXPECT_TRUE(bench.Warnings().empty());
                EXPECT_TRUE(bench.Follows(kind, end));
                EXPECT_FALSE(stopped.CutShort());
                continue;
            }
            EXPECT_EQ(bench.Warnings(), std::vector<std::string>{TooDeep});
            EXPECT_TRUE(bench.Follows(kind, longChain - (CPropagationStep::MaxDepth - 2)));
            EXPECT_FALSE(bench.Follows(kind, longChain - (CPropagationStep::MaxDepth + 2)));
            EXPECT_FALSE(bench.Follows(kind, 0));
            EXPECT_NE(stopped.tooDeep, 0);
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
