// The skin model: registration of each kind of object, ownership, the
// persistent and exposed objects, and the sub-objects of descriptions.
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/CaptureObjectLink.h"
#include "Orvex/DataModel/ModelObjectWrappers.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include "Common/Orvex/SkinEngine/Model/DictionaryIds.h"
#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Support/Core/EventLog.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstCurveObject;
using DataModel::ConstParamObject;
using DataModel::ConstStringObject;
using DataModel::ConstSurfaceObject;
using DataModel::CurveObject;
using DataModel::ParamObject;
using DataModel::StringObject;
using DataModel::Objects::CCaptureParam;
using Ids = std::vector<std::string>;
using Testing::CFakeCollection;
using Testing::CFakeCurve;
using Testing::CFakeParam;
using Testing::CFakeString;
using Testing::CFakeSurface;
using Testing::Offers;
using Testing::Used;

/// Registers one object of a kind under "x", first borrowed and then owned,
/// and checks the interfaces its entry offers, the list it joins ("D" when
/// `Clear` disconnects it, "U" when a state restore updates it) and that the
/// model destroys it at `Reset` only when it owns it.
template <class Fake, class Add>
void CheckKind(const char* kind, Add add, const std::string& offers, const std::string& listed)
{
    // Adds the name of the form to each failure message below, since all rows of the table share
    // these same checks.
    SCOPED_TRACE(kind);
    {
        CSkinModel model(nullptr, nullptr, nullptr);
        bool destroyed = false;
        // The borrowed pass uses an object on the stack, so a model that wrongly destroyed it
        // would set the flag while the object is still in scope.
        Fake object(destroyed);
        ASSERT_TRUE(add(model, &object, false));
        ASSERT_NE(model.GetAllObjects().Get("x"), nullptr);
        EXPECT_EQ(Offers(*model.GetAllObjects().Get("x")), offers);
        // Restoring a state and clearing are each done once, so an object on one of the lists is
        // reached exactly once.
        model.SetState(CSkinModel::CState());
        model.Clear();
        // Each counter becomes that many letters, so one disconnect and no update gives "D", while
        // a second disconnect would give "DD" and fail. An object on neither list gives the empty
        // string.
        EXPECT_EQ(std::string(object.disconnects, 'D') + std::string(object.updates, 'U'), listed);
        model.Reset();
        EXPECT_FALSE(destroyed);
    }
    // Declared before the model so that the flag outlives the owned object, even when the
    // assertion below leaves the function early.
    bool destroyed = false;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(add(model, new Fake(destroyed), true));
    // Registration alone must leave the owned object alive. Without this check, an object
    // destroyed during the call would look the same as one destroyed by `Reset`.
    EXPECT_FALSE(destroyed);
    model.Reset();
    EXPECT_TRUE(destroyed);
}

/// `CheckKind` of the form Form of the fake object Fake, registered through
/// the Add operation that takes that form.
#define CHECK_KIND(Fake, Add, Form, offers, listed)                                                                 \
    CheckKind<Fake>(                                                                                                \
        #Add " " #Form,                                                                                             \
        [](CSkinModel& model, Fake* object, bool owned) {                                                           \
            return model.Add("x", static_cast<Form*>(object), Used, owned);                                         \
        },                                                                                                          \
        offers, listed)

// The static type in the cast selects the Add overload, and that overload alone decides the
// result, as the same fake class serves many rows. CFakeParam as ParamProxy gives "VpP" and "U";
// as ConstParamProxy it loses the "P" of the writable interface but still joins the update list.
TEST(SkinModel, EveryKindOfObjectRegistersWithItsInterfacesListAndOwnership)
{
    CHECK_KIND(CFakeParam, AddParam, CCaptureParam, "VpP", "");
    CHECK_KIND(CFakeParam, AddParam, ParamWrapper, "VpP", "D");
    CHECK_KIND(CFakeParam, AddParam, ParamProxy, "VpP", "U");
    // The timer proxies are the forms that add "R", and they join neither the disconnect list nor
    // the update list.
    CHECK_KIND(CFakeParam, AddParam, ParamTimerProxy, "VpPR", "");
    CHECK_KIND(CFakeParam, AddParam, ConstParamObject, "Vp", "");
    CHECK_KIND(CFakeParam, AddParam, ConstParamWrapper, "Vp", "D");
    CHECK_KIND(CFakeParam, AddParam, ConstParamProxy, "Vp", "U");
    CHECK_KIND(CFakeParam, AddParam, ConstParamTimerProxy, "VpR", "");
    CHECK_KIND(CFakeCurve, AddCurve, CurveObject, "VcC", "");
    CHECK_KIND(CFakeCurve, AddCurve, CurveProxy, "VcC", "U");
    CHECK_KIND(CFakeCurve, AddCurve, ConstCurveObject, "Vc", "");
    CHECK_KIND(CFakeCurve, AddCurve, ConstCurveWrapper, "Vc", "D");
    CHECK_KIND(CFakeCurve, AddCurve, ConstCurveProxy, "Vc", "U");
    CHECK_KIND(CFakeCurve, AddCurve, ConstCurveTimerProxy, "VcR", "");
    CHECK_KIND(CFakeString, AddString, StringObject, "VtT", "");
    CHECK_KIND(CFakeString, AddString, StringWrapper, "VtT", "D");
    CHECK_KIND(CFakeString, AddString, StringProxy, "VtT", "U");
    CHECK_KIND(CFakeString, AddString, ConstStringObject, "Vt", "");
    CHECK_KIND(CFakeString, AddString, ConstStringWrapper, "Vt", "D");
    CHECK_KIND(CFakeString, AddString, ConstStringProxy, "Vt", "U");
    CHECK_KIND(CFakeString, AddString, ConstStringTimerProxy, "VtR", "");
    CHECK_KIND(CFakeSurface, AddSurface, SurfaceProxy, "VsS", "U");
    CHECK_KIND(CFakeSurface, AddSurface, ConstSurfaceObject, "Vs", "");
    CHECK_KIND(CFakeSurface, AddSurface, ConstSurfaceWrapper, "Vs", "D");
    CHECK_KIND(CFakeSurface, AddSurface, ConstSurfaceProxy, "Vs", "U");
    CHECK_KIND(CFakeSurface, AddSurface, ConstSurfaceTimerProxy, "VsR", "");
}

// These two Add operations take no usage argument, unlike those for parameters, curves, strings
// and surfaces, so there is no usage that could keep the object out of the dictionary.
TEST(SkinModel, ActionsAndCollectionsAreAlwaysEnteredAndCollectionsDisconnected)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    bool actionGone = false;
    bool readOnlyGone = false;
    bool writableGone = false;
    auto* readOnly = new Tests::TTracked<CFakeCollection>(readOnlyGone);
    auto* writable = new Tests::TTracked<CFakeCollection>(writableGone);

    EXPECT_TRUE(
        model.AddAction("a", new Tests::TTracked<DataModel::Objects::CAction>(actionGone, nullptr, false), true));
    // The same collection class is registered through its read-only and its writable interface.
    // The read-only entry must offer just "l", although the object behind it could do more.
    EXPECT_TRUE(model.AddCollection("r", static_cast<DataModel::IConstCollection*>(readOnly), true));
    EXPECT_TRUE(model.AddCollection("w", static_cast<DataModel::ICollection*>(writable), true));
    EXPECT_EQ(Offers(*model.GetAllObjects().Get("a")), "a");
    EXPECT_EQ(Offers(*model.GetAllObjects().Get("r")), "l");
    EXPECT_EQ(Offers(*model.GetAllObjects().Get("w")), "lL");
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), (Ids{"a", "r", "w"})) << "no sub-objects";

    model.Clear();
    // The raw pointers may still be read here because `Clear` disconnects the collections without
    // destroying them; after `Reset` they would dangle.
    EXPECT_EQ(readOnly->disconnects, 1);
    EXPECT_EQ(writable->disconnects, 1);
    // Called explicitly because the flags are declared after the model and would end before its
    // destructor runs.
    model.Reset();
    EXPECT_TRUE(actionGone && readOnlyGone && writableGone);
}

TEST(SkinModel, ANewModelIsDisabledWithItsPlaceholders)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_STREQ(model.GetName(), "");
    // A real name is set first, so that the empty name afterwards shows that null cleared it and
    // not that it was never set.
    model.SetName("skin");
    model.SetName(nullptr);
    EXPECT_STREQ(model.GetName(), "");

    const DataModel::Objects::IConstParamInfo& param = model.GetPlaceholderParam().GetConstInfo();
    EXPECT_EQ(model.GetPlaceholderParam().GetValue(), 0.0f);
    EXPECT_STREQ(param.GetName(), "?");
    EXPECT_STREQ(param.GetUnit(), "?");
    EXPECT_STREQ(param.GetComment(), "Parameter not found");
    EXPECT_EQ(param.GetMin(), 0.0f);
    EXPECT_EQ(param.GetMax(), 0.0f);
    EXPECT_EQ(param.GetType(), 2);
    EXPECT_STREQ(model.GetPlaceholderString().GetValue(), "?");
    EXPECT_STREQ(model.GetPlaceholderString().GetConstInfo().GetComment(), "String not found");
    EXPECT_STREQ(model.GetPlaceholderCurve().GetConstInfo().GetComment(), "Curve not found");
    EXPECT_STREQ(model.GetPlaceholderCurve().GetConstInfo().GetXInfo().GetName(), "?");
    EXPECT_STREQ(model.GetPlaceholderSurface().GetConstInfo().GetComment(), "Surface not found");
    EXPECT_STREQ(model.GetPlaceholderSurface().GetConstInfo().GetZInfo().GetUnit(), "?");
    EXPECT_STREQ(model.GetPlaceholderAction().GetInfo().GetComment(), "Action not found");
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), Ids{}) << "placeholders are never registered";

    // The second call sets the state the model already has, so the two calls together must give
    // one notification.
    const auto enableTwice = [&] {
        model.SetEnabled(true);
        model.SetEnabled(true);
    };
    EXPECT_EQ(Tests::CountNotifications(model.GetEnableChangedEventProvider(), enableTwice), 1);
}

TEST(SkinModel, ANewWritableSurfaceIsTheAverageOfItsVariables)
{
    DataModel::Objects::CCaptureSurface surface;
    // The average of the two arguments: (1 + 2) / 2 = 1.5.
    EXPECT_EQ(surface.GetValue().Evaluate(1.0f, 2.0f), 1.5f);
    EXPECT_FALSE(surface.IsCaptured());
    EXPECT_STREQ(surface.GetConstInfo().GetName(), "");
    EXPECT_STREQ(surface.GetConstInfo().GetComment(), "");
}

// Usage 0 enters nothing, and an owned object is then destroyed before the Add call returns. With
// a nonzero usage the model keeps the owned object until `Reset`, even if no entry results.
TEST(SkinModel, TheUsageDecidesWhatIsEnteredAndWhenAnOwnedObjectDies)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    bool unusedGone = false;
    bool infoOnlyGone = false;
    bool curveGone = false;
    bool stringGone = false;
    bool wrapperGone = false;
    bool borrowedGone = false;
    CFakeParam borrowed(borrowedGone);
    auto* wrapper = new CFakeParam(wrapperGone);

    EXPECT_TRUE(model.AddParam("unused", static_cast<CCaptureParam*>(new CFakeParam(unusedGone)), 0, true));
    EXPECT_TRUE(unusedGone) << "deleted during the call";
    EXPECT_TRUE(model.AddParam("borrowed", static_cast<CCaptureParam*>(&borrowed), 0, false));
    // In this form a used object would join the disconnect list. With usage 0 it must stay off it,
    // or the `Clear` below would call an object that is already destroyed.
    EXPECT_TRUE(model.AddParam("wrapper", static_cast<ConstParamWrapper*>(wrapper), 0, true));
    EXPECT_TRUE(wrapperGone) << "and not listed for disconnection";
    // Just the description is entered, as "P.info", but it belongs to the parameter, so the
    // parameter has to live as long as the entry.
    EXPECT_TRUE(model.AddParam("P", static_cast<CCaptureParam*>(new CFakeParam(infoOnlyGone)),
                               ISkinModelExposure::UsedInfo, true));
    // This usage enters nothing for a curve, yet it is not 0, so the curve is kept until `Reset`
    // and not destroyed during the call.
    EXPECT_TRUE(model.AddCurve("C", static_cast<CurveObject*>(new CFakeCurve(curveGone)),
                               ISkinModelExposure::UsedDefault, true));
    EXPECT_TRUE(model.AddString("s", static_cast<StringObject*>(new CFakeString(stringGone)), 3, true));
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), (Ids{"P.info", "s"}));

    model.Clear();
    EXPECT_FALSE(infoOnlyGone || curveGone || stringGone) << "adopted all the same";
    model.Reset();
    EXPECT_TRUE(infoOnlyGone && curveGone && stringGone);
    EXPECT_FALSE(borrowedGone);
}

// A false result does not hand the object back. The model has taken ownership of it either way, so
// a caller that deleted it after a refusal would destroy it twice.
TEST(SkinModel, ATakenIdentifierIsRefusedButItsObjectStillAdopted)
{
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    bool firstGone = false;
    bool secondGone = false;
    auto* first = new CFakeParam(firstGone);

    EXPECT_TRUE(model.AddParam("x", static_cast<CCaptureParam*>(first), 31, true));
    EXPECT_FALSE(model.AddParam("x", static_cast<CCaptureParam*>(new CFakeParam(secondGone)), 31, true));
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(FindTypedObject<ParamObject>(&model.GetObjectsDictionary(), "x", true), first);
    // Both calls ask for sub-objects too. Had the second gone on to them after "x" was refused,
    // their identifiers would also have been taken and the log would hold more than one line.
    EXPECT_EQ(Testing::LogLines(log).size(), 1u) << "the second registers no sub-object either";
    model.Reset();
    EXPECT_TRUE(firstGone && secondGone);
}

TEST(SkinModel, NullIdentifiersAndObjectsAreRefusedWithoutHarm)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    bool gone = false;

    // The null identifier fails the registration, but the object is owned and so stays with the
    // model until the `Reset` at the end.
    EXPECT_FALSE(model.AddParam(nullptr, static_cast<CCaptureParam*>(new CFakeParam(gone)), 31, true));
    EXPECT_FALSE(gone) << "adopted like a refused one";
    EXPECT_FALSE(model.AddParam("x", static_cast<CCaptureParam*>(nullptr), Used, false));
    // A null object passed as owned is refused even with usage 0. The null string below is
    // borrowed with usage 0, which leaves nothing to enter and nothing to own, so that call
    // succeeds.
    EXPECT_FALSE(model.AddCurve("x", static_cast<CurveObject*>(nullptr), 0, true));
    EXPECT_TRUE(model.AddString("x", static_cast<StringObject*>(nullptr), 0, false)) << "nothing to do";
    EXPECT_FALSE(model.AddAction("x", nullptr, true));
    model.AddLink(nullptr, true);
    model.AddDisconnect(nullptr, true);
    model.TakeOwnership(nullptr);
    EXPECT_FALSE(model.MakePersistent(nullptr, true));
    EXPECT_FALSE(model.ExposeObject(nullptr));
    model.RemoveObject(nullptr);
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), Ids{});
    // Both walk what the model has stored, so a null link, disconnect or owned object that had
    // been kept above would be reached here.
    model.Clear();
    model.Reset();
    EXPECT_TRUE(gone);
}

TEST(SkinModel, ResetDestroysOwnedObjectsNewestFirstAfterEmptyingTheDictionaries)
{
    std::vector<std::string> order;
    CSkinModel model(nullptr, nullptr, nullptr);
    // Borrowed between two owned parameters, so a `Reset` that ignored ownership would put "B"
    // between "C" and "A". It destroys itself at the end of the test, after the last check.
    Testing::TOrdered<CCaptureParam> borrowed(order, "B");
    model.AddParam("A", new Testing::TOrdered<CCaptureParam>(order, "A"), Used, true);
    model.AddParam("B", &borrowed, Used, false);
    model.AddParam("C", new Testing::TOrdered<CCaptureParam>(order, "C"), Used, true);
    model.MakePersistent("A", true);
    model.ExposeObject("C");

    model.Reset();
    EXPECT_EQ(order, (Ids{"C", "A"}));
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), Ids{});
    EXPECT_EQ(Testing::Ids(model.GetPersistentObjects()), Ids{});
    EXPECT_EQ(Testing::Ids(model.GetExposedObjects()), Ids{});
    // A second `Reset` finds nothing left to own, so the order stays as it was and no object is
    // destroyed twice.
    model.Reset();
    EXPECT_EQ(order, (Ids{"C", "A"}));
}

TEST(SkinModel, PersistentObjectsReportTheirChanges)
{
    CCaptureParam quiet;
    CCaptureParam tracked;
    CFakeCollection items;
    CSkinModel model(nullptr, nullptr, nullptr);
    // Raises the maximum so that the values 1 and 2 written below are within it.
    for (CCaptureParam* param : {&quiet, &tracked})
        param->GetInfo().SetMax(10.0f);
    model.AddParam("quiet", &quiet, Used, false);
    model.AddParam("tracked", &tracked, Used, false);
    model.AddCollection("items", &items, false);
    Tests::CEventLog log;
    log.Watch(model.GetPersistentChangedEventProvider(), 'P');
    log.Watch(model.GetStateChangedEventProvider(), 'S');

    EXPECT_FALSE(model.MakePersistent("never", true));
    // The flag decides whether changes of the object also count as changes of the state. With
    // false they reach the persistent event alone.
    EXPECT_TRUE(model.MakePersistent("quiet", false));
    // A repeated call is refused and does not alter the first choice: "quiet" still gives no "S"
    // below, although true was passed here.
    EXPECT_FALSE(model.MakePersistent("quiet", true));
    EXPECT_TRUE(model.MakePersistent("tracked", true));
    EXPECT_TRUE(model.MakePersistent("items", true));
    // The expected identifiers stand in alphabetical order, not in the order of registration,
    // which was "quiet", "tracked", "items".
    EXPECT_EQ(Testing::Ids(model.GetPersistentObjects()), (Ids{"items", "quiet", "tracked"}));

    quiet.SetValue(1.0f);
    tracked.SetValue(1.0f);
    items.SetCount(2);
    // The three writes give "P" for "quiet", then "PS" for "tracked" and "PS" for "items".
    EXPECT_EQ(log.Take(), "PPSPS");

    // Removal by name takes the object out of the persistent dictionary as well and stops the
    // model following it. The parameter is borrowed, so it can still be written afterwards.
    model.RemoveObject("tracked");
    tracked.SetValue(2.0f);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(model.GetAllObjects().Get("tracked"), nullptr);
    EXPECT_EQ(Testing::Ids(model.GetPersistentObjects()), (Ids{"items", "quiet"}));

    model.Clear();
    quiet.SetValue(2.0f);
    EXPECT_EQ(log.Take(), "") << "a cleared model follows nothing";
}

TEST(SkinModel, ExposedObjectsAreASubsetWithoutHooks)
{
    CCaptureParam param;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddParam("p", &param, Used, false);
    EXPECT_TRUE(model.ExposeObject("p"));
    // Exposing fails for an identifier that is already exposed and, on the next line, for one that
    // was never registered.
    EXPECT_FALSE(model.ExposeObject("p"));
    EXPECT_FALSE(model.ExposeObject("q"));
    // Both dictionaries give the same entry, so exposing makes no second one.
    EXPECT_EQ(model.GetExposedObjects().Get("p"), model.GetAllObjects().Get("p"));
}

/// A multiple link over parameters that copies the changed source.
class CCopyLink : public DataModel::TMultipleCaptureObjectLink<ConstParamObject, ParamObject>
{
protected:
    void Update(ConstParamObject* changed) override
    {
        for (const STarget& target : GetTargets())
        {
            // Without a changed source there is no value to copy, and the targets keep what they
            // have.
            if (changed != nullptr)
                target.object->SetValue(changed->GetValue());
        }
    }
};

TEST(SkinModel, ClearDisconnectsEachListedObjectOnceAndKeepsTheRegistrations)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    bool gone = false;
    CFakeParam wrapper(gone);
    CFakeParam other(gone);
    CCaptureParam source;
    CCaptureParam target;
    source.GetInfo().SetMax(10.0f);
    target.GetInfo().SetMax(10.0f);
    auto* link = new CCopyLink;
    link->AddSource(&source);
    link->AddTarget(&target);
    link->SetEnabled(true);
    model.AddParam("w", static_cast<ParamWrapper*>(&wrapper), Used, false);
    // Listed for disconnection without an identifier, so this object never appears in the
    // dictionary.
    model.AddDisconnect(static_cast<Core::IDisconnect*>(&other), false);
    model.AddLink(link, true);
    model.SetEnabled(true);
    source.SetValue(3.0f);
    // Proves that the link works before the model is cleared; otherwise the unchanged target at
    // the end would show nothing.
    ASSERT_EQ(target.GetValue(), 3.0f);

    model.Clear();
    // The first call empties the disconnect list, so the second must leave both counters at 1.
    model.Clear();
    EXPECT_EQ(wrapper.disconnects, 1);
    EXPECT_EQ(other.disconnects, 1);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_NE(model.GetAllObjects().Get("w"), nullptr);
    source.SetValue(4.0f);
    EXPECT_EQ(target.GetValue(), 3.0f) << "the link no longer listens to its source";
}

TEST(SkinModel, AParameterOffersItsDescriptionAndRangeAsSubObjects)
{
    // The range parameters listen to the description until the model goes.
    CCaptureParam param;
    CSkinModel model(nullptr, nullptr, nullptr);
    param.GetInfo().SetName("Gain");
    param.GetInfo().SetMax(1.0f);
    param.GetInfo().SetDefault(0.5f);
    // This usage asks for the parameter and all its sub-objects, which gives the five identifiers
    // checked below.
    model.AddParam("P", &param, 31, false);
    ISkinDynamicObjectsDictionary* objects = &model.GetObjectsDictionary();
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), (Ids{"P", "P.default", "P.info", "P.max", "P.min"}));
    EXPECT_EQ(FindTypedObject<DataModel::Objects::IConstParamInfo>(objects, "P.info", false), &param.GetInfo());

    ParamObject* minimum = FindTypedObject<ParamObject>(objects, "P.min", false);
    ASSERT_NE(minimum, nullptr) << "a free-standing parameter's range is writable";
    EXPECT_STREQ(minimum->GetConstInfo().GetName(), "Gain Min");
    // The range of the minimum is the whole range of a float, so it does not restrict the write of
    // -5 below.
    EXPECT_EQ(minimum->GetConstInfo().GetMin(), -FLT_MAX);
    EXPECT_EQ(minimum->GetConstInfo().GetMax(), FLT_MAX);
    EXPECT_EQ(minimum->GetConstInfo().GetDefault(), 0.0f);
    // The write changes the description, to which this parameter itself listens. Exactly one
    // notification means that the change coming back is not reported a second time.
    EXPECT_EQ(Tests::CountNotifications(minimum->GetValueChangedEventProvider(), [&] { minimum->SetValue(-5.0f); }),
              1);
    EXPECT_EQ(param.GetConstInfo().GetMin(), -5.0f);
    EXPECT_EQ(minimum->GetValue(), -5.0f);
    EXPECT_EQ(FindTypedObject<ConstParamObject>(objects, "P.default", false)->GetValue(), 0.5f);
}

TEST(SkinModel, AParameterUsedThroughTheWildcardCanExposeEachOfItsParts)
{
    CCaptureParam param;
    CSkinModel model(nullptr, nullptr, nullptr);
    model.GetExposure().AddUsedId("*");
    // The usage is asked for after the wildcard is added, since it is computed from the
    // identifiers known to the exposure at that moment.
    ASSERT_TRUE(model.AddParam("P", &param, model.GetExposure().GetParamUsage("P"), false));

    // Only registered objects can be exposed, so each success also shows that the wildcard asked
    // for that part.
    for (const char* id : {"P", "P.info", "P.default", "P.min", "P.max"})
        EXPECT_TRUE(model.ExposeObject(id)) << id;
    EXPECT_EQ(Testing::Ids(model.GetExposedObjects()), (Ids{"P", "P.default", "P.info", "P.max", "P.min"}));
    EXPECT_EQ(model.GetExposedObjects().Get("P.min"), model.GetAllObjects().Get("P.min"));
}

TEST(SkinModel, ARangeSubObjectOfAReadOnlyParameterFollowsItsDescription)
{
    CCaptureParam param;
    CSkinModel model(nullptr, nullptr, nullptr);
    param.GetInfo().SetName("Level");
    param.GetInfo().SetMax(10.0f);
    // The range part is requested without the parameter, and through the read-only form, so the
    // part can be found only as a read-only object.
    model.AddParam("P", static_cast<ConstParamObject*>(&param), ISkinModelExposure::UsedMax, false);
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), Ids{"P.max"}) << "the parameter itself is not used";
    ISkinDynamicObjectsDictionary* objects = &model.GetObjectsDictionary();
    EXPECT_EQ(FindTypedObject<ParamObject>(objects, "P.max", false), nullptr);
    ConstParamObject* maximum = FindTypedObject<ConstParamObject>(objects, "P.max", false);
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(maximum->GetValue(), 10.0f);

    EXPECT_EQ(
        Tests::CountNotifications(maximum->GetValueChangedEventProvider(), [&] { param.GetInfo().SetMax(20.0f); }),
        1);
    EXPECT_EQ(maximum->GetValue(), 20.0f);
    EXPECT_STREQ(maximum->GetConstInfo().GetName(), "Level Max");
    // Its minimum and maximum were both taken from the value at registration, 10. The current
    // value of 20 therefore lies outside its own described range, and readers must not assume
    // otherwise.
    EXPECT_EQ(maximum->GetConstInfo().GetMin(), 10.0f) << "its own description stays as it was made";
    EXPECT_EQ(maximum->GetConstInfo().GetMax(), 10.0f);
}

TEST(SkinModel, ABorrowedParameterRemovedByNameMayGoBeforeTheModel)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* writable = new CCaptureParam;
    auto* readOnly = new CCaptureParam;
    for (CCaptureParam* param : {writable, readOnly})
        param->GetInfo().SetMax(10.0f);
    model.AddParam("W", writable, Used | ISkinModelExposure::UsedMax, false);
    model.AddParam("R", static_cast<ConstParamObject*>(readOnly), Used | ISkinModelExposure::UsedMin, false);
    ConstParamObject* maximum = FindTypedObject<ConstParamObject>(&model.GetObjectsDictionary(), "W.max", false);
    ASSERT_NE(maximum, nullptr);

    // Must come before the deletes. Removal makes the range parts let go of the description they
    // listen to, which is destroyed with the parameter.
    model.RemoveObject("W");
    model.RemoveObject("R");
    delete writable;
    delete readOnly;
    EXPECT_EQ(maximum->GetValue(), 10.0f) << "its own default, the maximum it was made with";
    // Removing "W" and "R" takes out just those entries; their range parts stay registered under
    // their own identifiers.
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), (Ids{"R.min", "W.max"}));
    // Destroys the remaining range parts while the parameters they came from are already gone, so
    // they must not reach back to them.
    model.Reset();
}

TEST(SkinModel, ATakenSubObjectIdentifierFailsTheRegistrationOnly)
{
    CCaptureParam param;
    CCaptureParam squatter;
    DataModel::Objects::CCaptureCurve curve;
    CSkinModel model(nullptr, nullptr, nullptr);
    // One object holds both contested identifiers, as the same object may be registered under
    // several.
    model.AddParam("P.max", &squatter, Used, false);
    model.AddParam("C.x_info", &squatter, Used, false);

    // False here does not mean that nothing was entered: "P" and "P.min" stay, and only the taken
    // "P.max" is left out.
    EXPECT_FALSE(
        model.AddParam("P", &param, Used | ISkinModelExposure::UsedMin | ISkinModelExposure::UsedMax, false));
    EXPECT_FALSE(model.AddCurve("C", &curve, Used | ISkinModelExposure::UsedInfo, false));
    EXPECT_EQ(Testing::Ids(model.GetAllObjects()), (Ids{"C", "C.x_info", "P", "P.max", "P.min"}))
        << "the others are registered; the curve stops at its first refused axis";
    EXPECT_EQ(FindTypedObject<ParamObject>(&model.GetObjectsDictionary(), "P.max", false), &squatter);
}

TEST(SkinModel, DestroyingAModelReleasesEverythingItOwnsInOrder)
{
    std::vector<std::string> order;
    bool gone = false;
    {
        CSkinModel model(nullptr, nullptr, nullptr);
        // Given sub-objects, a persistent hook and an owner, so the destructor has to release all
        // of these without an explicit `Clear` or `Reset`.
        auto* param = new Testing::TOrdered<CCaptureParam>(order, "param");
        model.AddParam("P", param, 31, true);
        model.MakePersistent("P", true);
        model.AddLink(new CCopyLink, true);
        model.AddDisconnect(static_cast<ParamWrapper*>(new CFakeParam(gone)), true);
        // Hands over an object that has no identifier. It is the newest thing owned, so it must be
        // the first destroyed, giving "last" before "param".
        model.TakeOwnership(new CoreUtilities::TDestroyAdapter<Testing::TOrdered<CCaptureParam>>(
            new Testing::TOrdered<CCaptureParam>(order, "last")));
    }
    EXPECT_EQ(order, (Ids{"last", "param"}));
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace Orvex::SkinEngine
