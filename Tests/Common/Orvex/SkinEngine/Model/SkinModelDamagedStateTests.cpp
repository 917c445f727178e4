// A saved skin-model state whose numbers were damaged on their way (a preset
// edited by hand, a truncated copy) restores what it still says: an item
// whose text is no whole number is passed over, as if the state did not
// name its object, and the items after it restore.
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"

#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

/// A state document with one parameter "p" and the count of "items", each
/// holding the text given.
std::string StateXml(const std::string& paramValue, const std::string& countValue)
{
    return "<Preset><state><version>2</version>"
           "<paramStates><paramCount>2</paramCount>"
           "<param0><name>p</name><value>" +
           paramValue +
           "</value></param0>"
           "<param1><name>q</name><value>0.75</value></param1></paramStates>"
           "<curveStates><curveCount>0</curveCount></curveStates>"
           "<surfaceStates><surfaceCount>0</surfaceCount></surfaceStates>"
           "<stringStates><stringCount>0</stringCount></stringStates>"
           "<collectionCountStates><collectionCount>1</collectionCount>"
           "<collection0><name>items.count</name><value>" +
           countValue + "</value></collection0></collectionCountStates></state></Preset>";
}

bool Restore(CSkinModel& model, const std::string& xml)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    return document.LoadStream(xml.c_str(), 0) && model.DeSerialize(document);
}

TEST(SkinModelDamagedState, AValueWhoseTextIsNoNumberIsPassedOver)
{
    struct SCase
    {
        const char* paramValue;
        const char* countValue;
        float param;
        int count;
    };
    // The parameter not named goes back to its default, 0; a collection
    // the state does not count keeps its items.
    const SCase cases[] = {
        {"abc", "abc", 0.0f, 3},          {"", "", 0.0f, 3}, {"0.125", "abc", 0.125f, 3}, {"abc", "2", 0.0f, 2},
        {"0.375xyz", "4 items", 0.0f, 3},
    };
    for (const SCase& c : cases)
    {
        DataModel::Objects::CCaptureParam param;
        DataModel::Objects::CCaptureParam other;
        Testing::CFakeCollection items;
        param.GetInfo().SetMax(1.0f);
        other.GetInfo().SetMax(1.0f);
        CSkinModel model(nullptr, nullptr, nullptr);
        model.AddParam("p", &param, Testing::Used, false);
        model.AddParam("q", &other, Testing::Used, false);
        model.AddCollection("items", &items, false);
        for (const char* id : {"p", "q", "items"})
            model.MakePersistent(id, true);
        param.SetValue(0.5f);
        items.SetCount(3);

        EXPECT_TRUE(Restore(model, StateXml(c.paramValue, c.countValue)));
        SCOPED_TRACE(std::string("value \"") + c.paramValue + "\", count \"" + c.countValue + "\"");
        EXPECT_EQ(param.GetValue(), c.param);
        EXPECT_EQ(items.GetCount(), c.count);
        EXPECT_EQ(other.GetValue(), 0.75f) << "the items after a damaged one are restored";
    }
}

} // namespace
} // namespace Orvex::SkinEngine
