// Finding model objects by identifier and interface, and connecting to them.
#include "Orvex/SkinEngine/Model/ConnectCommand.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstCurveObject;
using DataModel::ConstParamObject;
using DataModel::CurveObject;
using DataModel::ParamObject;
using Lines = std::vector<std::string>;

/// A model with a writable parameter "p" and a read-only curve "c".
class TypedObjectLookup : public ::testing::Test
{
protected:
    // The constructor files both objects before a test body runs, so the lookups by "p" and "c" go
    // against a filled dictionary.
    TypedObjectLookup()
    {
        model.AddParam("p", &param, ISkinModelExposure::UsedObject, false);
        // The cast picks the const interface for the filing, which is why "c" is later found as
        // ConstCurveObject but refused as CurveObject.
        model.AddCurve("c", static_cast<ConstCurveObject*>(&curve), ISkinModelExposure::UsedObject, false);
    }

    // Declaration order matters. The model is built with the address of the log and hands out the
    // addresses of param and curve, so these come first and are destroyed after it. The dictionary
    // pointer is taken from the model and so has to follow it.
    CoreUtilities::CMemMessageLog log;
    DataModel::Objects::CCaptureParam param;
    DataModel::Objects::CCaptureCurve curve;
    CSkinModel model{nullptr, nullptr, &log};
    ISkinDynamicObjectsDictionary* dictionary = &model.GetObjectsDictionary();
};

TEST_F(TypedObjectLookup, FindsAnObjectAsEveryInterfaceOfItsKindAndNamesWhatIsMissing)
{
    // Comparing addresses shows that the lookup hands back the registered object itself, seen
    // through the requested interface.
    EXPECT_EQ(FindTypedObject<ParamObject>(dictionary, "p", true), &param);
    EXPECT_EQ(FindTypedObject<ConstParamObject>(dictionary, "p", true), &param);
    EXPECT_EQ(FindTypedObject<ConstCurveObject>(dictionary, "c", true), &curve);
    EXPECT_EQ(Testing::LogLines(log), Lines{});

    EXPECT_EQ(FindTypedObject<ParamObject>(dictionary, "nope", true), nullptr);
    EXPECT_EQ(FindTypedObject<CurveObject>(dictionary, "c", true), nullptr) << "filed as read-only";
    EXPECT_EQ(FindTypedObject<ConstCurveObject>(dictionary, "p", true), nullptr);
    // A null identifier is reported like an empty name: the last expected line has nothing between
    // "E " and the colon.
    EXPECT_EQ(FindTypedObject<ParamObject>(dictionary, nullptr, true), nullptr);
    // A missing name and a name of another kind give different messages. The kind in the second
    // sort is the one asked for, not the one found: "p" is a parameter, but looking it up as
    // ConstCurveObject reports a read only curve.
    EXPECT_EQ(Testing::LogLines(log), (Lines{"E nope: Unknown identifier (object does not exist).",
                                             "E c: Unknown curve identifier (wrong object type).",
                                             "E p: Unknown read only curve identifier (wrong object type).",
                                             "E : Unknown identifier (object does not exist)."}));
}

// Failure can be quiet in three ways: the caller passes false for the report, the model has no
// log, or there is no dictionary at all. The result is null in each case.
TEST_F(TypedObjectLookup, FailsSilentlyWithoutReportOrLog)
{
    EXPECT_EQ(FindTypedObject<ParamObject>(dictionary, "nope", false), nullptr);
    EXPECT_EQ(FindTypedObject<CurveObject>(dictionary, "c", false), nullptr);
    // From here on the report flag is true again, so the lookups have to cope with having nowhere
    // to write.
    model.SetMessageLog(nullptr);
    EXPECT_EQ(FindTypedObject<ParamObject>(dictionary, "nope", true), nullptr);
    EXPECT_EQ(FindTypedObject<ParamObject>(nullptr, "p", true), nullptr);
    EXPECT_EQ(Testing::LogLines(log), Lines{});
}

/// Something connected to a parameter, as a widget's control is.
class CParamUser : public Core::TIConnect<ConstParamObject>
{
public:
    // Keeps the address only, so a test can tell which object was connected, and null means that
    // none was.
    void Connect(ConstParamObject& source) override { connected = &source; }
    ConstParamObject* connected = nullptr;
};

TEST_F(TypedObjectLookup, AConnectCommandConnectsToWhatItsIdentifierNamesOnceItExists)
{
    // The commands are built while "late" does not exist yet. That works because the identifier is
    // resolved in Execute, not in the constructor.
    CParamUser user;
    // The method is named through the base interface. It is virtual, so the call still ends in
    // CParamUser::Connect.
    TConnectByRefCommand<Core::TIConnect<ConstParamObject>, ConstParamObject> later(
        dictionary, &user, &Core::TIConnect<ConstParamObject>::Connect, "late");
    TConnectByRefCommand<Core::TIConnect<ConstParamObject>, ConstParamObject> wrongKind(
        dictionary, &user, &Core::TIConnect<ConstParamObject>::Connect, "c");
    TConnectByRefCommand<Core::TIConnect<ConstParamObject>, ConstParamObject> noId(
        dictionary, &user, &Core::TIConnect<ConstParamObject>::Connect, nullptr);
    DataModel::Objects::CCaptureParam late;
    model.AddParam("late", &late, ISkinModelExposure::UsedObject, false);

    EXPECT_TRUE(later.Execute());
    EXPECT_EQ(user.connected, &late);
    // The failing commands run after the good one on the same user, so a stray connect or a reset
    // to null would show as a change from &late.
    EXPECT_FALSE(wrongKind.Execute());
    EXPECT_FALSE(noId.Execute());
    EXPECT_EQ(user.connected, &late) << "a failed lookup connects nothing";
    EXPECT_EQ(Testing::LogLines(log), (Lines{"E c: Unknown read only parameter identifier (wrong object type).",
                                             "E : Unknown identifier (object does not exist)."}));
}

TEST_F(TypedObjectLookup, EachConfigurationTakesTheDescriptionItsIdentifierNames)
{
    using CConfig = DataModel::Controls::CParamViewerConfig;
    using CBindDescription = TConnectByRefCommand<CConfig, DataModel::Objects::IConstParamInfo>;
    DataModel::Objects::CCaptureParam described;
    // UsedInfo is what makes the description available as "q.info", next to the parameter itself
    // under "q".
    model.AddParam("q", &described, ISkinModelExposure::UsedObject | ISkinModelExposure::UsedInfo, false);
    // Both configurations start on the placeholder's description, so finding q's description later
    // proves that the commands replaced it.
    DataModel::Objects::CParamInfo& placeholder = model.GetPlaceholderParam().GetInfo();
    CConfig first(placeholder);
    CConfig second(placeholder);
    CBindDescription bindFirst(dictionary, &first, &CConfig::SetParamInfo, "q.info");
    CBindDescription bindSecond(dictionary, &second, &CConfig::SetParamInfo, "q.info");
    // "q" names the parameter, not its description, so the lookup as IConstParamInfo finds the
    // wrong type.
    CBindDescription wrongKind(dictionary, &first, &CConfig::SetParamInfo, "q");

    EXPECT_TRUE(bindFirst.Execute());
    EXPECT_TRUE(bindSecond.Execute());
    EXPECT_EQ(&first.GetParamInfo(), &described.GetInfo());
    EXPECT_EQ(&second.GetParamInfo(), &described.GetInfo());
    EXPECT_FALSE(wrongKind.Execute());
    // The failed command had the first configuration as its target, which must keep the
    // description bound before.
    EXPECT_EQ(&first.GetParamInfo(), &described.GetInfo());
    EXPECT_EQ(Testing::LogLines(log), Lines{"E q: Unknown parameter info identifier (wrong object type)."});
}

} // namespace
} // namespace Orvex::SkinEngine
