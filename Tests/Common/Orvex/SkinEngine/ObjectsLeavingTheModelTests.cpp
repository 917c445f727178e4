// Objects that leave a skin's model while something outside their collection
// item is bound to them: whatever is bound lets go of them before they are
// destroyed, so the next change, gesture or close reaches nothing freed
// (the sanitizers of the test build catch any use after free).
#include "Common/Orvex/SkinEngine/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/SkinWindowTesting.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Collection.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace ObjectsLeaving {

using Testing::CSkinWindowBench;

int Count(CSkinWindowBench& bench, const char* id)
{
    auto* collection = bench.Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
}

void Write(CSkinWindowBench& bench, const char* id, float value)
{
    auto* param = bench.Find<DataModel::ParamObject>(id);
    ASSERT_NE(param, nullptr) << id;
    param->SetValue(value);
}

// A button drops the only item of "rows", whose parameter a knob outside the
// item shows. The knob lets go of the parameter: dragging it afterwards
// writes nowhere, and closing the skin reconnects nothing freed.
TEST(ObjectsLeavingTheModel, AKnobOutsideAnItemLetsGoOfItsParameterWhenTheItemGoes)
{
    CSkinWindowBench bench;
    Testing::WritePicture(bench.folder.Join("knob.png"), 20, 20 * 32, {200, 40, 40});
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLLECTION id="rows" count="1" max_count="1">
        <PARAM id="$item_id$.p" min="0" max="10" default="3"/></COLLECTION>
        <ROW><INVISIBLE_PARAM_BUTTON param_id="rows.count" width="20" height="20"/>
        <IMAGE_PARAM_KNOB param_id="rows[0].p" image="knob.png" images_count="32"/></ROW></SKIN>)"));
    auto& input = bench.host.Input();
    using Platform::Windows::CInputSource;
    using GUI::Testing::CTestWindow;
    const auto click = [&](int x, int y) {
        input.MouseDown(CInputSource::LeftButton, CTestWindow::At(x, y));
        input.MouseUp(CInputSource::LeftButton, CTestWindow::At(x, y));
        CTestWindow::RunUntilIdle();
    };
    const auto drag = [&](int x, int fromY, int toY) {
        input.MouseDown(CInputSource::LeftButton, CTestWindow::At(x, fromY));
        for (int y = fromY; y != toY; y += toY > fromY ? 1 : -1)
            input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(x, y));
        input.MouseUp(CInputSource::LeftButton, CTestWindow::At(x, toY));
        CTestWindow::RunUntilIdle();
    };
    drag(30, 15, 2);
    EXPECT_GT(bench.Value("rows[0].p"), 3.0f) << "the knob drives the item's parameter";
    click(10, 10);
    ASSERT_EQ(Count(bench, "rows"), 0);
    drag(30, 15, 2);
    bench.window.reset();
}

} // namespace ObjectsLeaving
} // namespace Orvex::SkinEngine
