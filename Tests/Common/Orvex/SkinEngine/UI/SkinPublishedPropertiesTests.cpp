// Properties a skin publishes as parameters, read and written as the skin's
// widgets read and write them.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/Core/Command.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

// The text the parameter shows for a value, or an empty string if it gives none. GetText hands
// over an array that the caller must release, so it is copied before delete[].
std::string TextOf(const DataModel::ConstParamObject& param, float value)
{
    char* text = nullptr;
    param.GetConstInfo().GetValueToText()->GetText(value, &text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// A listener that counts how often it is signalled.
struct SCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

// Both properties are published as numbers with a name for each. The two knobs name them so that
// the skin uses them; the test then reads names and writes numbers through the parameters.
TEST(SkinPublishedProperties, EnumeratedPropertiesNameTheirValuesAndKeepToThem)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN>
<VIEW_3D width="40" height="30"><COLOR_SURFACE_3D id="s" draw_style="wireframe"/></VIEW_3D>
<XY_CURVES_GRAPH id="xy" width="40" height="30"/>
<IMAGE_PARAM_KNOB param_id="s.draw_style"/><IMAGE_PARAM_KNOB param_id="xy.graph_style"/>
</SKIN>)"));
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } texts[] = {{"s.draw_style", 1.0f, "wireframe"},
                 {"s.draw_style", 2.0f, "solid"},
                 {"xy.graph_style", 0.0f, "Dots"},
                 {"xy.graph_style", 1.0f, "Curve"}};
    for (const auto& c : texts)
    {
        const auto* param = bench.Find<DataModel::ConstParamObject>(c.id);
        ASSERT_NE(param, nullptr) << c.id;
        EXPECT_EQ(TextOf(*param, c.value), c.text) << c.id << " at " << c.value;
    }
    const auto* drawStyle = bench.Find<DataModel::ConstParamObject>("s.draw_style");
    EXPECT_EQ(TextOf(*drawStyle, drawStyle->GetValue()), "wireframe") << "as the skin set it";

    // A style is one of the published ones, whatever a widget writes.
    auto* graphStyle = bench.Find<DataModel::ParamObject>("xy.graph_style");
    ASSERT_NE(graphStyle, nullptr);
    // Writes outside the published styles end at the nearest one: 7 becomes 1 and -3 becomes 0.
    // The last row is stored as 2147483648 in a float, one more than an int can hold, so it must
    // be limited before any conversion.
    const struct
    {
        float written;
        float read;
    } writes[] = {{7.0f, 1.0f}, {-3.0f, 0.0f}, {1.0f, 1.0f}, {2147483647.0f, 1.0f}};
    for (const auto& write : writes)
    {
        graphStyle->SetValue(write.written);
        EXPECT_EQ(graphStyle->GetValue(), write.read) << write.written;
    }
}

// The count starts at 2 with max_count as its maximum of 5. Writing 4 must change both the
// parameter and "t", which is linked to it.
TEST(SkinPublishedProperties, AnAnonymousCollectionPublishesItsCount)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN>
<COLLECTION id="" count="2" max_count="5"><PARAM id="$item_id$.p"/></COLLECTION>
<PARAM id="t" max="10"/><PARAM_LINK from=".count" to="t"/></SKIN>)"));
    auto* count = bench.Find<DataModel::ParamObject>(".count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetValue(), 2.0f);
    EXPECT_EQ(count->GetConstInfo().GetMax(), 5.0f);
    EXPECT_EQ(bench.Value("t"), 2.0f) << "linked as any parameter";
    count->SetValue(4.0f);
    EXPECT_EQ(count->GetValue(), 4.0f) << "the collection's own count";
    EXPECT_EQ(bench.Value("t"), 4.0f);
}

// The formula reads a and b, so capturing both could signal it twice. Its listeners must hear of
// one capture and one release, while the formula itself never counts as captured.
TEST(SkinPublishedProperties, AFormulaSignalsItsSourcesCapturesWithoutBeingCaptured)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN>
<PARAM id="a" max="10"/><PARAM id="b" max="10"/><FORMULA_PARAM id="f" formula="a * 2 + b"/>
<IMAGE_PARAM_METER param_id="f"/></SKIN>)"));
    auto* a = bench.Find<DataModel::ParamObject>("a");
    auto* b = bench.Find<DataModel::ParamObject>("b");
    auto* formula = bench.Find<DataModel::ConstParamObject>("f");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(formula, nullptr);
    SCounter captures, releases;
    formula->GetCaptureEventProvider().AddListener(captures);
    formula->GetReleaseEventProvider().AddListener(releases);

    a->Capture();
    b->Capture();
    // Two sources were captured, but the formula passes on a single signal.
    EXPECT_EQ(captures.count, 1);
    EXPECT_FALSE(formula->IsCaptured());
    a->Release();
    b->Release();
    EXPECT_EQ(releases.count, 1);
    EXPECT_FALSE(formula->IsCaptured());

    // The counters are local and are destroyed before the bench, so they must be removed first or
    // the formula would keep references to dead objects.
    formula->GetCaptureEventProvider().RemoveListener(&captures);
    formula->GetReleaseEventProvider().RemoveListener(&releases);
}

} // namespace
} // namespace Orvex::SkinEngine
