// The saved state of a skin model.
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"
#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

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

/// The base names of the items of a state's five lists, in their order.
const std::vector<std::string> ListBases = {"param", "curve", "surface", "string", "collection"};

/// The text inside each item of the list whose items are named after `base`
/// in the state text `xml`, in order.
std::vector<std::string> ListItems(const std::string& xml, const std::string& base)
{
    std::vector<std::string> items;
    for (int index = 0;; ++index)
    {
        const std::string open = "<" + base + std::to_string(index) + ">";
        const std::size_t start = xml.find(open);
        const std::size_t end = xml.find("</" + base + std::to_string(index) + ">");
        if (start == std::string::npos || end == std::string::npos)
            return items;
        items.push_back(xml.substr(start + open.size(), end - start - open.size()));
    }
}

/// A state text whose lists hold, by the base name of their items, the texts
/// inside the items, in order; a list not given is empty.
std::string StateText(const std::map<std::string, std::vector<std::string>>& lists)
{
    std::string text = "<Preset><state><version>2</version>";
    for (const std::string& base : ListBases)
    {
        const std::string list = (base == "collection" ? "collectionCount" : base) + "States";
        const auto given = lists.find(base);
        const std::size_t count = given != lists.end() ? given->second.size() : 0;
        text += "<" + list + "><" + base + "Count>" + std::to_string(count) + "</" + base + "Count>";
        for (std::size_t index = 0; index < count; ++index)
        {
            const std::string item = base + std::to_string(index);
            text += "<" + item + ">" + given->second[index] + "</" + item + ">";
        }
        text += "</" + list + ">";
    }
    return text + "</state></Preset>";
}

/// Counts the notifications of a provider while it lives.
class CHeard
{
public:
    explicit CHeard(Core::IEventProvider& provider) : m_Provider(provider) { provider.AddListener(m_Listener); }
    CHeard(const CHeard&) = delete;
    CHeard& operator=(const CHeard&) = delete;
    ~CHeard() { m_Provider.RemoveListener(&m_Listener); }

    int Count() const { return m_Listener.count; }

private:
    Core::IEventProvider& m_Provider;
    Tests::CCountingListener m_Listener;
};

// A state edited by hand, or put together from others, may name an object
// many times. The last value given stands (a damaged number does not count
// as given), and the objects, and whoever reads them, hear of it as often as
// when the state names it once, however many times it does.
TEST_F(SkinModelState, AnObjectNamedManyTimesIsRestoredAsWhenNamedOnce)
{
    param.SetValue(0.125f);
    curve.SetValue(Math::CConstantFunction(1.0f));
    surface.SetValue(Math::CConstantBinaryFunction(2.0f));
    text.SetValue("first");
    items.SetCount(1);
    const std::string firstXml = ToXml(model);
    ChangeEverything();
    const std::string lastXml = ToXml(model);
    // A letter per item of the lists of numbers (parameters, counts) and of
    // the others: "a" the first values, "b" the last, "x" the last with its
    // number damaged.
    const auto state = [&](const std::string& numbers, const std::string& others) {
        std::map<std::string, std::vector<std::string>> lists;
        for (const std::string& base : ListBases)
        {
            for (const char letter : base == "param" || base == "collection" ? numbers : others)
            {
                std::string item = ListItems(letter == 'a' ? firstXml : lastXml, base).at(0);
                const std::size_t value = item.find("<value>");
                if (letter == 'x')
                    item.replace(value, item.find("</value>") - value, "<value>abc");
                lists[base].push_back(item);
            }
        }
        return StateText(lists);
    };
    const auto restore = [&](const std::string& numbers, const std::string& others) {
        EXPECT_TRUE(FromXml(state("a", "a"), model));
        items.sets = 0;
        const CHeard heardParam(param.GetValueChangedEventProvider());
        const CHeard heardCurve(curve.GetValueChangedEventProvider());
        const CHeard heardSurface(surface.GetValueChangedEventProvider());
        const CHeard heardText(text.GetValueChangedEventProvider());
        const CHeard heardModel(model.GetPersistentChangedEventProvider());
        EXPECT_TRUE(FromXml(state(numbers, others), model));
        return "p " + std::to_string(param.GetValue()) + " heard " + std::to_string(heardParam.Count()) + ", c " +
               std::to_string(curve.GetValue().Evaluate(0.0f)) + " heard " + std::to_string(heardCurve.Count()) +
               ", s " + std::to_string(surface.GetValue().Evaluate(0.0f, 0.0f)) + " heard " +
               std::to_string(heardSurface.Count()) + ", t " + text.GetValue() + " heard " +
               std::to_string(heardText.Count()) + ", items " + std::to_string(items.GetCount()) + " set " +
               std::to_string(items.sets) + ", the model heard " + std::to_string(heardModel.Count());
    };

    const std::string once = restore("b", "b");
    EXPECT_EQ(once, "p 0.500000 heard 1, c 3.000000 heard 1, s 4.000000 heard 1, t changed heard 1, items 3 set 1, "
                    "the model heard 5");
    struct SCase
    {
        const char* what;
        const char* numbers;
        const char* others;
    };
    const SCase cases[] = {
        {"each named twice", "ab", "ab"},
        {"each named nine times", "babababab", "babababab"},
        {"a damaged number after the last", "babx", "ab"},
        {"damaged numbers between", "bxaxb", "ab"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(restore(c.numbers, c.others), once) << c.what;
}

// Links resumed after a restore move values that several of them write, and
// those are set back with whatever reads them following: a state naming such
// a value many times must not move its readers once for each time.
TEST(SkinModelRepeatedState, AValueSetBackMovesItsReadersAsWhenNamedOnce)
{
    const std::string wiring = R"(<MODEL><PARAM id="b" type="boolean" default="0" persistent="true"/>)"
                               R"(<PARAM id="H" max="1e9" persistent="true"/>)" +
                               Testing::Repeated(3, R"(<PARAM id="q#" max="1e9" persistent="true"/>)"
                                                    R"(<PARAM_LINK from="H" to="q#"/>)") +
                               Testing::Repeated(2, R"(<PARAM_LINK from="b" to="H" formula="x*#"/>)") + "</MODEL>";
    const auto restore = [&](const std::vector<std::string>& hub) {
        Testing::CChainBench bench;
        EXPECT_TRUE(bench.Parse(wiring));
        std::vector<std::string> params = {"<name>b</name><value>1</value>"};
        for (const std::string& value : hub)
            params.push_back("<name>H</name><value>" + value + "</value>");
        for (const char* reader : {"q1", "q2", "q3"})
            params.push_back(std::string("<name>") + reader + "</name><value>2</value>");
        auto& objects = bench.model.GetObjectsDictionary();
        auto* hubParam = FindTypedObject<DataModel::ParamObject>(&objects, "H", false);
        auto* reader = FindTypedObject<DataModel::ParamObject>(&objects, "q1", false);
        if (hubParam == nullptr || reader == nullptr)
            return std::string("not loaded");
        const CHeard heardHub(hubParam->GetValueChangedEventProvider());
        const CHeard heardReader(reader->GetValueChangedEventProvider());
        EXPECT_TRUE(FromXml(StateText({{"param", params}}), bench.model));
        return "H " + std::to_string(hubParam->GetValue()) + ", q1 " + std::to_string(reader->GetValue()) +
               "; heard " + std::to_string(heardHub.Count()) + " and " + std::to_string(heardReader.Count());
    };

    const std::string once = restore({"7"});
    EXPECT_EQ(once.substr(0, once.find(';')), "H 7.000000, q1 2.000000");
    EXPECT_EQ(restore({"1000000", "7", "1000000", "7"}), once);
}

} // namespace
} // namespace Orvex::SkinEngine
