// Objects that leave a skin's model while something outside their collection
// item is bound to them: whatever is bound lets go of them before they are
// destroyed, so the next change, gesture or close reaches nothing freed
// (the sanitizers of the test build catch any use after free).
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Collection.h"
#include "Orvex/SkinEngine/Model/ModelImport.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::SkinEngine {
namespace ObjectsLeaving {

using Testing::CSkinWindowBench;

template <class TBench>
int Count(TBench& bench, const char* id)
{
    auto* collection = bench.template Find<DataModel::IConstCollection>(id);
    return collection != nullptr ? collection->GetCount() : -1;
}

template <class TBench>
void Write(TBench& bench, const char* id, float value)
{
    auto* param = bench.template Find<DataModel::ParamObject>(id);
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
    using GUI::Testing::CTestWindow;
    using Platform::Windows::CInputSource;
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

// A knob in an item of X shows a parameter of Y's item, and a link of its
// own item turns X's count to the knob's value. When Y's item goes, the knob
// falls back to its placeholder's 0, and its link removes the knob's own
// item while the knob is being let go of.
TEST(ObjectsLeavingTheModel, AWidgetLettingGoMayEndItsOwnItem)
{
    CSkinWindowBench bench;
    Testing::WritePicture(bench.folder.Join("knob.png"), 20, 20, {200, 40, 40});
    ASSERT_TRUE(bench.Open(R"(<SKIN><COLLECTION id="Y" count="1"><PARAM id="$item_id$.p" max="1" default="1"/>
        </COLLECTION><COLLECTION id="X" count="1">
        <IMAGE_PARAM_KNOB id="$item_id$.k" param_id="Y[0].p" image="knob.png"/>
        <PARAM_LINK from="$item_id$.k.value" to="X.count"/></COLLECTION>
        <EXPOSED_OBJECTS object_ids="X.count;Y.count"/></SKIN>)"));
    ASSERT_EQ(Count(bench, "X"), 1);
    Write(bench, "Y.count", 0);
    EXPECT_EQ(Count(bench, "X"), 0);
    bench.window.reset();
}

// The same model in a skin window or in a model file, closed as its host
// closes it.
class CNestedSourceModel
{
public:
    virtual ~CNestedSourceModel() = default;
    virtual bool Open(const std::string& model, const std::string& exposed) = 0;
    virtual void Close() = 0;
    template <class T>
    T* Find(const char* id)
    {
        return FindTypedObject<T>(Dictionary(), id, false);
    }

protected:
    virtual ISkinDynamicObjectsDictionary* Dictionary() = 0;
};

class CInSkinWindow : public CNestedSourceModel
{
public:
    bool Open(const std::string& model, const std::string& exposed) override
    {
        return m_Bench.Open("<SKIN><MODEL>" + model + "</MODEL>" + exposed + "</SKIN>");
    }
    void Close() override { m_Bench.window.reset(); }

protected:
    ISkinDynamicObjectsDictionary* Dictionary() override
    {
        return &m_Bench.window->GetSkinUI().GetModel().GetObjectsDictionary();
    }

private:
    CSkinWindowBench m_Bench;
};

class CInModelFile : public CNestedSourceModel
{
public:
    bool Open(const std::string& model, const std::string& exposed) override
    {
        Tests::WriteFileBytes(m_Folder.Join("nested.model"), "<MODEL>" + model + exposed + "</MODEL>");
        return LoadModel(m_Folder.Join("nested.model").c_str(), *m_Model, &m_Log);
    }
    void Close() override { m_Model.reset(); }

protected:
    ISkinDynamicObjectsDictionary* Dictionary() override { return &m_Model->GetObjectsDictionary(); }

private:
    Tests::CTemporaryFolder m_Folder{"orvex-nested-source"};
    CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<CSkinModel> m_Model = std::make_unique<CSkinModel>(nullptr, nullptr, &m_Log);
};

/// The model of a skin window, or of a model file.
std::unique_ptr<CNestedSourceModel> MakeBench(bool inSkin)
{
    if (inSkin)
        return std::make_unique<CInSkinWindow>();
    return std::make_unique<CInModelFile>();
}

// B's item repeats over the nested collection of A's second item. When that
// item goes, the FOREACH drops the source it loses and its own items go;
// then changing B's count or closing touches no freed collection.
TEST(ObjectsLeavingTheModel, AForEachLetsGoOfANestedSourceThatLeaves)
{
    const struct
    {
        const char* then;
        float bCount;
    } cases[] = {{"close", -1.0f}, {"drop B's item", 0.0f}, {"add an item to B", 2.0f}};
    for (const bool inSkin : {true, false})
    {
        for (const auto& step : cases)
        {
            const std::string name = std::string(inSkin ? "skin: " : "model file: ") + step.then;
            const std::unique_ptr<CNestedSourceModel> bench = MakeBench(inSkin);
            ASSERT_TRUE(bench->Open(R"(
                <COLLECTION id="A" count="2"><COLLECTION id="$item_id$.sub" count="3" item_name="s">
                <PARAM id="$s$.p"/></COLLECTION></COLLECTION>
                <COLLECTION id="B" count="1"><FOREACH id="$item_id$.F" collection_id="A[1].sub" item_name="f">
                <PARAM id="$f$.q"/></FOREACH></COLLECTION>)",
                                    R"(<EXPOSED_OBJECTS object_ids="A.count;B.count"/>)"))
                << name;
            ASSERT_EQ(Count(*bench, "B[0].F"), 3) << name;
            Write(*bench, "A.count", 1);
            EXPECT_EQ(Count(*bench, "A"), 1) << name;
            EXPECT_EQ(Count(*bench, "B[0].F"), 0) << name << ": its source is gone";
            if (step.bCount >= 0.0f)
            {
                Write(*bench, "B.count", step.bCount);
                EXPECT_EQ(Count(*bench, "B"), static_cast<int>(step.bCount)) << name;
            }
            if (step.bCount > 1.0f)
            {
                EXPECT_EQ(Count(*bench, "B[1].F"), 0) << name << ": a new item finds no source";
            }
            bench->Close();
        }
    }
}

template <class TBench>
float Read(TBench& bench, const char* id)
{
    auto* param = bench.template Find<DataModel::ConstParamObject>(id);
    return param != nullptr ? param->GetValue() : -1.0f;
}

// Links, a connection and a multi-link outside "rows" are bound to the
// parameter of its item. The item goes and comes back: each follows the
// identifier to the new item's parameter, as when the model was built.
TEST(ObjectsLeavingTheModel, BindingsFollowTheirIdentifierWhenAnItemComesBack)
{
    for (const bool inSkin : {true, false})
    {
        const char* name = inSkin ? "skin" : "model file";
        const std::unique_ptr<CNestedSourceModel> bench = MakeBench(inSkin);
        ASSERT_TRUE(bench->Open(R"(
            <COLLECTION id="rows" count="1"><PARAM id="$item_id$.p" max="10"/></COLLECTION>
            <PARAM id="into" max="10"/><PARAM_LINK from="into" to="rows[0].p"/>
            <PARAM id="out" max="10"/><PARAM_LINK from="rows[0].p" to="out"/>
            <PARAM id="both" max="10"/><PARAM_CONNECTION id1="both" id2="rows[0].p"/>
            <PARAM id="many" max="10"/><PARAM_MULTI_LINK from="rows[0].p" to="many"/>)",
                                R"(<EXPOSED_OBJECTS object_ids="rows.count;into;out;both;many"/>)"))
            << name;
        Write(*bench, "rows.count", 0);
        Write(*bench, "into", 1);
        Write(*bench, "both", 2);
        Write(*bench, "rows.count", 1);
        ASSERT_EQ(Count(*bench, "rows"), 1) << name;

        Write(*bench, "into", 4);
        EXPECT_EQ(Read(*bench, "rows[0].p"), 4.0f) << name << ": the link into the item";
        Write(*bench, "rows[0].p", 6);
        EXPECT_EQ(Read(*bench, "out"), 6.0f) << name << ": the link out of the item";
        EXPECT_EQ(Read(*bench, "both"), 6.0f) << name << ": the connection";
        EXPECT_EQ(Read(*bench, "many"), 6.0f) << name << ": the multi-link";
        Write(*bench, "both", 7);
        EXPECT_EQ(Read(*bench, "rows[0].p"), 7.0f) << name << ": the connection, the other way";

        Write(*bench, "rows.count", 0);
        Write(*bench, "into", 3);
        EXPECT_EQ(Read(*bench, "out"), 7.0f) << name << ": let go again";
        bench->Close();
    }
}

} // namespace ObjectsLeaving
} // namespace Orvex::SkinEngine
