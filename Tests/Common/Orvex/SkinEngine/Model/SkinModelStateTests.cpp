// The saved state of a skin model.
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::SkinEngine {
namespace {

using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using Testing::CFakeCollection;
using Testing::Used;

/// The XML text of `object` written into a document whose root is "Preset".
std::string ToXml(const Serialization::ISerialize& object)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    EXPECT_TRUE(object.Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveString(text));
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "";
}

/// Reads `xml` (a document as `ToXml` writes it) into `object`.
bool FromXml(const std::string& xml, Serialization::IDeSerialize& object)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    return document.LoadStream(xml.c_str(), 0) && object.DeSerialize(document);
}

/// A parameter from 0 to 1 with the default 0.25.
class CUnitParam : public CCaptureParam
{
public:
    CUnitParam()
    {
        GetInfo().SetMax(1.0f);
        GetInfo().SetDefault(0.25f);
    }
};

/// A model whose persistent objects are a parameter "p", a curve "c", a
/// surface "s", a string "t" and a collection "items", and which also holds a
/// persistent read-only parameter "r".
class SkinModelState : public ::testing::Test
{
protected:
    SkinModelState()
    {
        // A curve's default is flat at the default of its y axis.
        curve.GetInfo().SetYInfo(DataModel::Objects::CParamInfo(DataModel::Objects::IConstParamInfo::Continuous,
                                                                -10.0f, 10.0f, -1.0f, nullptr, nullptr, nullptr,
                                                                nullptr, false));
        text.GetInfo().SetDefaultValue("default");
        readOnly.SetValue(0.75f);
        model.AddParam("p", &param, Used, false);
        model.AddCurve("c", &curve, Used, false);
        // Models take writable surfaces only as they come from another thread.
        model.AddSurface("s", static_cast<SurfaceProxy*>(&surface), Used, false);
        model.AddString("t", &text, Used, false);
        model.AddCollection("items", &items, false);
        model.AddParam("r", static_cast<DataModel::ConstParamObject*>(&readOnly), Used, false);
        for (const char* id : {"p", "c", "s", "t", "items", "r"})
            model.MakePersistent(id, true);
    }

    /// Gives every persistent object a value other than its default.
    void ChangeEverything()
    {
        param.SetValue(0.5f);
        curve.SetValue(Math::CConstantFunction(3.0f));
        surface.SetValue(Math::CConstantBinaryFunction(4.0f));
        text.SetValue("changed");
        items.SetCount(3);
    }

    CUnitParam param;
    CUnitParam readOnly;
    CCaptureCurve curve;
    bool surfaceGone = false;
    Testing::CFakeSurface surface{surfaceGone};
    CCaptureString text;
    CFakeCollection items;
    CSkinModel model{nullptr, nullptr, nullptr};
};

TEST(SkinModelStateLayout, AParameterStateIsWrittenAsVersion2AndFiveLists)
{
    CUnitParam param;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddParam("p", &param, Used, false);
    model.MakePersistent("p", false);
    param.SetValue(0.5f);

    EXPECT_EQ(ToXml(model), "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><state><version>2</version>"
                            "<paramStates><paramCount>1</paramCount><param0><name>p</name><value>0.5</value>"
                            "</param0></paramStates><curveStates><curveCount>0</curveCount></curveStates>"
                            "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates><stringStates>"
                            "<stringCount>0</stringCount></stringStates><collectionCountStates>"
                            "<collectionCount>0</collectionCount></collectionCountStates></state></Preset>");
}

TEST_F(SkinModelState, ASavedStateReadBackIsWrittenAgainToTheSameText)
{
    ChangeEverything();
    CSkinModel::CState state;
    model.GetState(state);
    const std::string saved = ToXml(state);

    CSkinModel::CState readBack;
    ASSERT_TRUE(FromXml(saved, readBack));
    EXPECT_EQ(ToXml(readBack), saved);
    EXPECT_NE(saved.find("<name>items.count</name><value>3</value>"), std::string::npos);
    EXPECT_EQ(saved.find("<name>r</name>"), std::string::npos) << "read-only parameters are not saved";
}

TEST_F(SkinModelState, AStateAppliedToTheModelRestoresEveryValue)
{
    ChangeEverything();
    const std::string saved = ToXml(model);
    param.SetValue(0.0f);
    curve.SetValue(Math::CConstantFunction(0.0f));
    surface.SetValue(Math::CConstantBinaryFunction(0.0f));
    text.SetValue("other");
    items.SetCount(5);
    // Items are made or dropped before the values are restored.
    float paramWhenCounted = -1.0f;
    items.onSet = [&] { paramWhenCounted = param.GetValue(); };

    ASSERT_TRUE(FromXml(saved, model));
    EXPECT_EQ(param.GetValue(), 0.5f);
    EXPECT_EQ(curve.GetValue().Evaluate(0.0f), 3.0f);
    EXPECT_EQ(surface.GetValue().Evaluate(0.0f, 0.0f), 4.0f);
    EXPECT_STREQ(text.GetValue(), "changed");
    EXPECT_EQ(items.GetCount(), 3);
    EXPECT_EQ(paramWhenCounted, 0.0f);
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(SkinModelState, AnEmptyStateResetsWritableObjectsToTheirDefaults)
{
    ChangeEverything();
    model.SetState(CSkinModel::CState());

    EXPECT_EQ(param.GetValue(), 0.25f);
    EXPECT_EQ(curve.GetValue().Evaluate(0.0f), -1.0f);
    EXPECT_STREQ(text.GetValue(), "default");
    EXPECT_EQ(surface.GetValue().Evaluate(0.0f, 0.0f), 4.0f) << "surfaces keep their value";
    EXPECT_EQ(items.GetCount(), 3) << "and collections their count";
    EXPECT_EQ(readOnly.GetValue(), 0.75f) << "read-only objects are not touched";
}

TEST_F(SkinModelState, AVersion1StateRestoresNoCountsAndANegativeCountIs0)
{
    const std::string counts = "<collectionCountStates><collectionCount>1</collectionCount><collection0>"
                               "<name>items.count</name><value>-4</value></collection0></collectionCountStates>";
    const std::string lists = "<paramStates><paramCount>0</paramCount></paramStates><curveStates><curveCount>0"
                              "</curveCount></curveStates><surfaceStates><surfaceCount>0</surfaceCount>"
                              "</surfaceStates><stringStates><stringCount>0</stringCount></stringStates>";
    items.SetCount(2);

    ASSERT_TRUE(FromXml("<Preset><state><version>1</version>" + lists + counts + "</state></Preset>", model));
    EXPECT_EQ(items.GetCount(), 2);
    ASSERT_TRUE(FromXml("<Preset><state><version>2</version>" + lists + counts + "</state></Preset>", model));
    EXPECT_EQ(items.GetCount(), 0);
}

TEST_F(SkinModelState, AnIncompleteStateChangesNothing)
{
    ChangeEverything();
    model.SetEnabled(false);
    EXPECT_FALSE(FromXml("<Preset><state><version>2</version><paramStates><paramCount>0</paramCount>"
                         "</paramStates></state></Preset>",
                         model));
    EXPECT_FALSE(FromXml("<Preset><other/></Preset>", model));
    EXPECT_EQ(param.GetValue(), 0.5f);
    EXPECT_FALSE(model.IsEnabled());
}

/// A link that writes "P" when paused and "R" when resumed, and the value of
/// the parameter it watches at that moment.
class CPauseRecorder : public DataModel::IDisconnectAndPause
{
public:
    explicit CPauseRecorder(const CCaptureParam& watched) : m_Watched(watched) {}
    void Pause(bool paused) override { trace += (paused ? "P" : "R") + std::to_string(m_Watched.GetValue()); }
    void Disconnect() override {}

    std::string trace;

private:
    const CCaptureParam& m_Watched;
};

TEST_F(SkinModelState, LinksArePausedForTheWholeRestore)
{
    auto* link = new CPauseRecorder(param);
    model.AddLink(link, true);
    param.SetValue(1.0f);
    CSkinModel::CState state;
    model.GetState(state);
    param.SetValue(0.0f);

    model.SetState(state);
    EXPECT_EQ(link->trace, "P0.000000R1.000000");
}

} // namespace
} // namespace Orvex::SkinEngine
