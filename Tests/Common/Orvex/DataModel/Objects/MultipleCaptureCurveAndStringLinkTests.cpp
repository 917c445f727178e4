/*
 * Exercises the two links that combine several sources into one value, a sum of curves and a join
 * of texts, and write it to each target. A test wires sources and targets to a link, changes a
 * source or a setting, and reads the targets straight away, since updates run inside the call that
 * causes them. Event logs show which writes took place, one letter per watched target. The bound
 * tests feed a link ever larger values and read CPropagationStep's counts of refused updates.
 * Those counts outlive a single link, so each bound test first takes and drops what was counted
 * before.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orvex/DataModel/Objects/MultipleCaptureStringLink.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "Orvex/Math/LibraryFunction.h"

#include "Common/Orvex/DataModel/Objects/SquareFunction.h"
#include "Support/Core/EventLog.h"
#include "Support/StackUse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

using namespace Orvex::DataModel::Objects;
using Orvex::DataModel::CPropagationStep;
using Orvex::DataModel::SStoppedSteps;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::SquareFunction;

namespace {

using CProduct = Orvex::Math::TFunctionsOperation<&Orvex::Math::FunctionsLibrary::Product>;

} // namespace

TEST(MultipleCaptureCurveLinkTests, WritesTheSumOfTheSourcesIntoEachTarget)
{
    CCaptureCurve square;
    CCaptureCurve constant;
    CCaptureCurve first;
    CCaptureCurve second;
    square.SetValue(*SquareFunction::GetInstance());
    constant.SetValue(CConstantFunction(1.0f));
    CMultipleCaptureCurveLink link;
    link.SetEnabled(true);
    link.AddTarget(&first);
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 0.0f) << "no source: an operation without operands";

    link.AddSource(&square);
    link.AddSource(&constant);
    link.AddTarget(&second);
    // At 3 the square gives 9 and the constant 1, so the sum is 10. The second target gets it on
    // being added, without any source changing.
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 10.0f);
    EXPECT_EQ(second.GetValue().Evaluate(3.0f), 10.0f);

    constant.SetValue(CConstantFunction(2.0f));
    EXPECT_EQ(second.GetValue().Evaluate(3.0f), 11.0f);

    // The link keeps its own clone of the operation.
    {
        CProduct product(2, 0);
        product.SetFunction(0, SquareFunction::GetInstance());
        link.SetOperation(product);
    }
    // The product given to the link is already destroyed here and had only its first slot filled.
    // The link puts its sources in as operands: 9 * 2 = 18.
    EXPECT_EQ(first.GetValue().Evaluate(3.0f), 18.0f) << "the new operation over the link's own operands";
}

TEST(MultipleCaptureStringLinkTests, JoinsTheTextsWithTheSeparator)
{
    CCaptureString a;
    CCaptureString b;
    CCaptureString target;
    a.SetValue("a");
    b.SetValue("b");
    CMultipleCaptureStringLink link;
    link.SetEnabled(true);
    link.AddTarget(&target);
    EXPECT_STREQ(target.GetValue(), "");
    link.AddSource(&a);
    link.AddSource(&b);
    EXPECT_STREQ(target.GetValue(), "ab");

    CEventLog log;
    // Watching starts after "ab" has been written, so the log holds just what the separator calls
    // cause.
    log.Watch(target.GetValueChangedEventProvider(), 'V');
    link.SetSeparator(", ");
    link.SetSeparator(", ");
    EXPECT_EQ(log.Take(), "V") << "only a new separator writes";
    EXPECT_STREQ(target.GetValue(), "a, b");
    b.SetValue("c");
    EXPECT_STREQ(target.GetValue(), "a, c");
}

TEST(MultipleCaptureStringLinkTests, ATargetThatIsASourceIsWrittenToo)
{
    CCaptureString a;
    CCaptureString both;
    a.SetValue("a");
    CMultipleCaptureStringLink link;
    link.SetSeparator("+");
    link.AddSource(&a);
    link.AddSource(&both);
    link.AddTarget(&both);
    // Enabling last makes this the first write: "a", the separator and the still empty text of
    // both give "a+".
    link.SetEnabled(true);
    EXPECT_STREQ(both.GetValue(), "a+");
    both.SetValue("x");
    // The link does write the source that moved here, joining "a" and "x". Answering that write as
    // a new change would give "a+a+x", then grow further.
    EXPECT_STREQ(both.GetValue(), "a+x") << "its own change is answered once, without a loop";
}

TEST(MultipleCaptureCurveLinkTests, ACurveDoubledOnEveryTurnIsRefusedAtTheItemBound)
{
    CCaptureCurve source;
    CCaptureCurve first;
    CCaptureCurve second;
    source.SetValue(CConstantFunction(1.0f));
    CMultipleCaptureCurveLink link;
    link.AddSource(&source);
    // Adding one source twice makes it two operands, so the link writes twice the source's value:
    // 2 for the constant 1, which is where written starts below.
    link.AddSource(&source);
    link.AddTarget(&first);
    link.AddTarget(&second);
    link.SetEnabled(true);
    CPropagationStep::TakeStopped();

    // The target fed back as both sources, as a cycle of links would: every
    // turn doubles the operands, and the value written.
    CEventLog log;
    log.Watch(first.GetValueChangedEventProvider(), 'V');
    log.Watch(second.GetValueChangedEventProvider(), 'W');
    float written = 2.0f;
    int turns = 0;
    SStoppedSteps stopped;
    while (turns < 20)
    {
        ASSERT_EQ(first.GetValue().Evaluate(0.0f), written);
        // Emptied on each turn, so that after the loop the log holds only what the refused turn
        // wrote.
        log.Take();
        source.SetValue(first.GetValue());
        ++turns;
        stopped = CPropagationStep::TakeStopped();
        // Leaving before the doubling keeps written at the last value accepted, which both targets
        // must still hold.
        if (stopped.oversized != 0)
            break;
        written *= 2.0f;
    }
    EXPECT_NE(stopped.oversized, 0) << "refused within twenty doublings, long before memory runs out";
    // The refused turn is counted too, so ten turns mean at least nine accepted ones: 2 operands
    // doubled nine times are 1024.
    EXPECT_GE(turns, 10) << "an operation of a thousand functions is written";
    EXPECT_EQ(log.Take(), "") << "the refused operation is written nowhere";
    EXPECT_EQ(first.GetValue().Evaluate(0.0f), written);
    EXPECT_EQ(second.GetValue().Evaluate(0.0f), written);

    // The refusal leaves the link working: the next small curve goes through as 3 + 3 = 6.
    source.SetValue(CConstantFunction(3.0f));
    EXPECT_EQ(second.GetValue().Evaluate(0.0f), 6.0f) << "a curve within the bounds is written again";
}

TEST(MultipleCaptureCurveLinkTests, ACurveNestedDeeperOnEveryTurnIsRefusedAtTheNestingBound)
{
    CCaptureCurve source;
    CCaptureCurve target;
    source.SetValue(*SquareFunction::GetInstance());
    CMultipleCaptureCurveLink link;
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetEnabled(true);
    CPropagationStep::TakeStopped();

    // One operand: each turn nests the operation one level deeper and keeps
    // it small, so only the nesting can stop it, and it is told as that.
    int levels = 1;
    SStoppedSteps stopped;
    while (!stopped.CutShort() && levels <= CMultipleCaptureCurveLink::MaxOperationNesting)
    {
        source.SetValue(target.GetValue());
        stopped = CPropagationStep::TakeStopped();
        levels += stopped.CutShort() ? 0 : 1;
    }
    EXPECT_EQ(stopped.nestedTooDeep, 1);
    EXPECT_EQ(stopped.oversized, 0) << "a deep curve is not a large one";
    EXPECT_EQ(levels, CMultipleCaptureCurveLink::MaxOperationNesting);
    // A sum of one operand equals that operand, so the square still gives 9 at any depth.
    EXPECT_EQ(target.GetValue().Evaluate(3.0f), 9.0f) << "the target keeps the deepest operation written";

    // The deepest curve written is cloned, evaluated and deleted on a host's
    // thread with half its stack to spare, even unoptimised.
    float evaluated = 0.0f;
    // The clone is made and destroyed inside the lambda, so the recursion of cloning, evaluating
    // and deleting all counts towards the stack used. The result leaves through evaluated: 2
    // squared is 4.
    const std::size_t used = Orvex::Tests::RunOnStackOf(Orvex::Tests::HostThreadStackBytes, [&] {
        const std::unique_ptr<Orvex::Math::IFunction> clone(target.GetValue().Clone());
        evaluated = clone->Evaluate(2.0f);
    });
    EXPECT_EQ(evaluated, 4.0f);
    EXPECT_LT(used, Orvex::Tests::HostThreadStackBytes / 2) << used << " bytes";
}

TEST(MultipleCaptureStringLinkTests, ATextPastTheBoundIsWrittenNowhere)
{
    // Used as both sources with no separator, two halves make a text of exactly MaxTextLength.
    // This needs the bound to be even.
    const std::string half(CMultipleCaptureStringLink::MaxTextLength / 2, 'a');
    CCaptureString source;
    CCaptureString first;
    CCaptureString second;
    source.SetValue(half.c_str());
    CMultipleCaptureStringLink link;
    link.AddSource(&source);
    link.AddSource(&source);
    link.AddTarget(&first);
    link.AddTarget(&second);
    CPropagationStep::TakeStopped();
    link.SetEnabled(true);
    EXPECT_EQ(CPropagationStep::TakeStopped().oversized, 0);
    EXPECT_EQ(std::strlen(first.GetValue()), std::size_t{CMultipleCaptureStringLink::MaxTextLength})
        << "a text at the bound is written";

    CEventLog log;
    log.Watch(first.GetValueChangedEventProvider(), 'V');
    log.Watch(second.GetValueChangedEventProvider(), 'W');
    link.SetSeparator("-");
    // The count is 1 although there are two targets: the joined text is refused once per update,
    // before any target is reached.
    EXPECT_EQ(CPropagationStep::TakeStopped().oversized, 1) << "one character past the bound";
    EXPECT_EQ(log.Take(), "");
    for (const CCaptureString* target : {&first, &second})
    {
        EXPECT_EQ(std::strlen(target->GetValue()), std::size_t{CMultipleCaptureStringLink::MaxTextLength});
        // Full length and no dash together show that the old text stands, neither cut short nor
        // partly replaced.
        EXPECT_EQ(std::strchr(target->GetValue(), '-'), nullptr);
    }

    source.SetValue("b");
    // The separator itself was kept when its text was refused, so it appears in the next join.
    EXPECT_STREQ(second.GetValue(), "b-b") << "a text within the bound is written again";
}
