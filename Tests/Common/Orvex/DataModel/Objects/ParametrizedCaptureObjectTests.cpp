// Formula objects bound to parameters and curves by placeholder name.
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/TestCommand.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::DataModel::Objects {
namespace {

// Raises the maximum before setting the value, because a parameter limits what it is given to its
// range and the tests write values up to 30.
std::unique_ptr<CCaptureParam> MakeParam(float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetInfo().SetMax(100.0f);
    param->SetValue(value);
    return param;
}

// Names in the formula start out unbound and read as 0, so "a * a + 1" gives 1 until a source is
// connected.
std::unique_ptr<CFormulaParam> MakeFormula(const char* formula)
{
    return std::make_unique<CFormulaParam>(SkinEngine::CreateParametrizedConstantFromFormula(formula));
}

TEST(ParametrizedCaptureObject, FollowsItsSourcesAndNotifiesOncePerChange)
{
    // Sources outlive the formula bound to them.
    auto a = MakeParam(2.0f);
    auto b = MakeParam(4.0f);
    auto formula = MakeFormula("a * a + 1");
    Tests::CCountingListener changes;
    formula->GetValueChangedEventProvider().AddListener(changes);
    EXPECT_EQ(formula->GetValue(), 1.0f);

    formula->ConnectParam("a", *a);
    EXPECT_EQ(formula->GetValue(), 5.0f);
    EXPECT_EQ(changes.count, 1) << "binding applies the value at once";
    // The formula becomes 3 * 3 + 1 = 10. With one binding for each occurrence of "a", this single
    // change would be told twice and the count would be 3.
    a->SetValue(3.0f);
    EXPECT_EQ(formula->GetValue(), 10.0f);
    EXPECT_EQ(changes.count, 2) << "one name used twice is one binding";

    formula->ConnectParam("a", *b);
    // The formula now reads 4 * 4 + 1 = 17 from b; were the old source still bound, this write
    // would make it 7 * 7 + 1 = 50.
    a->SetValue(7.0f);
    EXPECT_EQ(formula->GetValue(), 17.0f) << "the old source was let go";
    // The listener is declared after the formula and so destroyed first; taking it off keeps the
    // provider from holding a pointer to a dead object.
    formula->GetValueChangedEventProvider().RemoveListener(&changes);
}

TEST(ParametrizedCaptureObject, OneCaptureFromTheFirstSourceToTheLastRelease)
{
    auto a = MakeParam(1.0f);
    auto b = MakeParam(1.0f);
    auto formula = MakeFormula("a + b");
    formula->ConnectParam("a", *a);
    formula->ConnectParam("b", *b);
    Tests::CCountingListener captures;
    Tests::CCountingListener releases;
    formula->GetCaptureEventProvider().AddListener(captures);
    formula->GetReleaseEventProvider().AddListener(releases);

    a->Capture();
    b->Capture();
    // The other source is still held, so the formula stays captured until that one is released
    // too.
    a->Release();
    EXPECT_EQ(captures.count, 1);
    EXPECT_EQ(releases.count, 0);
    b->Release();
    EXPECT_EQ(releases.count, 1);

    formula->Disconnect();
    a->Capture();
    // Were the formula still bound, its value would become 9 + 1 = 10 instead of staying at 1 + 1
    // = 2.
    a->SetValue(9.0f);
    EXPECT_EQ(captures.count, 1) << "a disconnected formula hears nothing";
    EXPECT_EQ(formula->GetValue(), 2.0f) << "and keeps the values pushed last";
    formula->GetCaptureEventProvider().RemoveListener(&captures);
    formula->GetReleaseEventProvider().RemoveListener(&releases);
}

TEST(ParametrizedCaptureObject, CurvesBindByCallAndUnbindBySource)
{
    CCaptureCurve curve;
    curve.SetValue(Math::CConstantFunction(3.0f));
    auto x = MakeParam(2.0f);
    auto formula = MakeFormula("g(x) + g");
    formula->ConnectCurve("g", curve);
    // The call g(...) and the plain name g are separate placeholders, so both connections stand.
    // The formula's own x stays unbound, which does not matter to a constant curve: 3 + 2 = 5.
    formula->ConnectParam("g", *x);
    EXPECT_EQ(formula->GetValue(), 5.0f);

    formula->UnbindSource(static_cast<const ConstCurveObject*>(&curve));
    curve.SetValue(Math::CConstantFunction(10.0f));
    // The curve part keeps its last function while the parameter still follows, so the sum is 3 +
    // 4 = 7 and not 10 + 4 = 14.
    x->SetValue(4.0f);
    EXPECT_EQ(formula->GetValue(), 7.0f) << "only the curve binding went";
}

TEST(ParametrizedCaptureObject, TellsEachChangeOfASourceAtOnceThoughItsValueStays)
{
    auto a = MakeParam(20.0f);
    for (const char* text : {"min(a, 10)", "a - a"})
    {
        SCOPED_TRACE(text);
        // The first pass leaves the source at 30; without this reset, writing 30 in the second
        // pass would be no change.
        a->SetValue(20.0f);
        auto formula = MakeFormula(text);
        formula->ConnectParam("a", *a);
        // Both min(20, 10) and min(30, 10) are 10, and a - a stays 0, yet one notification is due.
        EXPECT_EQ(Tests::CountNotifications(formula->GetValueChangedEventProvider(), [&] { a->SetValue(30.0f); }),
                  1);
    }
}

TEST(ParametrizedCaptureObject, ReachedAgainInAChangeItWaitsForTheChangeWhenItMay)
{
    // Two paths from one formula to another: the second hears of the change
    // through the first path and tells at once, then hears of it through the
    // second. Told at once again, unless it may wait: then it tells once more
    // when the change's other steps are done, with both paths' new values.
    for (const bool waits : {false, true})
    {
        SCOPED_TRACE(waits ? "may wait" : "answers at once");
        auto source = MakeParam(1.0f);
        auto start = MakeFormula("s");
        auto left = MakeFormula("x + 1");
        auto right = MakeFormula("x * 2");
        auto end = MakeFormula("l * r");
        end->SetPropagationOrder(SPropagationOrder{0, waits, false});
        start->ConnectParam("s", *source);
        // Connected before the right path, so the left one hears of the start first.
        left->ConnectParam("x", *start);
        right->ConnectParam("x", *start);
        end->ConnectParam("l", *left);
        end->ConnectParam("r", *right);
        std::vector<float> seen;
        Tests::CTestCommand told([&] { seen.push_back(end->GetValue()); });
        end->GetValueChangedEventProvider().AddListener(&told);
        // Heard after the second path reached the end.
        int toldBeforeTheRest = 0;
        Tests::CTestCommand rest([&] { toldBeforeTheRest = told.runs; });
        // Added after the end was connected to the right path, so it runs once the end has been
        // reached the second time.
        right->GetValueChangedEventProvider().AddListener(&rest);
        source->SetValue(3.0f);
        // Left goes from 2 to 4 and right from 2 to 6, so the end tells 4 * 2 = 8 with the old
        // right value, then 4 * 6 = 24.
        EXPECT_EQ(seen, (std::vector<float>{4.0f * 2.0f, 4.0f * 6.0f}));
        EXPECT_EQ(toldBeforeTheRest, waits ? 1 : 2);
        end->GetValueChangedEventProvider().RemoveListener(&told);
        right->GetValueChangedEventProvider().RemoveListener(&rest);
    }
}

} // namespace
} // namespace Orvex::DataModel::Objects
