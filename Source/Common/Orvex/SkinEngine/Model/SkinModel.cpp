#include "Orvex/SkinEngine/Model/SkinModel.h"

#include "Orvex/Core/Utilities/DestroyAdapter.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/DataModel/SettingBack.h"
#include "Orvex/SkinEngine/Model/ModelObjectRegistration.h"
#include "Orvex/SkinEngine/Model/ModelSubObjects.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

using Core::IRefreshTime;
using Core::IValueChangedEventProvider;
using DataModel::ConstCurveObject;
using DataModel::ConstParamObject;
using DataModel::ConstStringObject;
using DataModel::ConstSurfaceObject;
using DataModel::CurveObject;
using DataModel::ICollection;
using DataModel::IConstCollection;
using DataModel::ParamObject;
using DataModel::StringObject;
using DataModel::SurfaceObject;
using DataModel::Objects::IConstAction;

/// Actions and collections are entered and kept whatever the skin uses.
constexpr std::uint32_t AlwaysUsed = 7;

/// The usage bits that ask for the range parameters of a parameter.
constexpr std::uint32_t RangeUsage =
    ISkinModelExposure::UsedDefault | ISkinModelExposure::UsedMin | ISkinModelExposure::UsedMax;

/// A collection count is saved under the collection's identifier and this.
constexpr char CountSuffix[] = ".count";

/// Of the items of a state's list, the last one for each identifier
/// (`identifier` of the item's name), in the list's order. A state edited by
/// hand or put together may name an object again: it leaves the object the
/// value it gives last, and setting the ones before on the way would only
/// move whatever reads the object, once for each. Reading the state passed
/// over the items that give no value, so none of them takes the place of
/// one that does. A list that names each object once keeps every item.
template <class Item, class Identifier>
std::vector<const Item*> LastGiven(const std::list<Item>& list, Identifier identifier)
{
    // The names in blocks given back together: a state holds thousands, and
    // an allocation each would cost the walk more than all else it does.
    std::pmr::monotonic_buffer_resource memory;
    std::pmr::unordered_set<std::string_view> named(&memory);
    named.reserve(list.size());
    std::vector<const Item*> last;
    last.reserve(list.size());
    for (auto item = list.rbegin(); item != list.rend(); ++item)
    {
        if (named.insert(identifier(item->GetName())).second)
            last.push_back(&*item);
    }
    // Walked from the end, the items stand in reverse.
    std::reverse(last.begin(), last.end());
    return last;
}

template <class Item>
std::vector<const Item*> LastGiven(const std::list<Item>& list)
{
    return LastGiven(list, [](const char* name) { return std::string_view(name); });
}

/// The kind of object a state's item of a parameter or text restores.
template <class Item>
struct TRestoredObject;

template <>
struct TRestoredObject<Serialization::TSerializableNamedValue<float>>
{
    using Type = ParamObject;
};

template <>
struct TRestoredObject<Serialization::TSerializableNamedValue<char*>>
{
    using Type = StringObject;
};

/// Whether `param` or `text` holds the value of the state's `item`.
bool Holds(const ParamObject& param, const Serialization::TSerializableNamedValue<float>& item)
{
    return !(param.GetValue() < item.GetValue() || param.GetValue() > item.GetValue());
}

bool Holds(const StringObject& text, const Serialization::TSerializableNamedValue<char*>& item)
{
    return std::strcmp(text.GetValue(), item.GetValue()) == 0;
}

/// The interface I of a dictionary entry, or null.
template <class I>
I* Find(Runtime::IDynamicObject& object)
{
    return static_cast<I*>(object.GetInterface(DataModel::TInterfaceId<I>::Value));
}

template <class I>
const I* Find(const Runtime::IDynamicObject& object)
{
    return static_cast<const I*>(object.GetConstInterface(DataModel::TInterfaceId<I>::Value));
}

/// Calls `visit(id, object)` for each entry of `dictionary`, in its order.
template <class Visit>
void ForEachEntry(const CDynamicObjectsDictionary& dictionary, Visit visit)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.NewIdsIterator());
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        visit(id, *dictionary.Get(id));
    }
}

/// The description entries of a parameter, a curve and a surface.
auto ParamInfoRegistration(CSkinModel& model, const char* id)
{
    return [&model, id](ConstParamObject& object) { return RegisterInfo(model, id, object.GetInfo()); };
}

auto CurveAxesRegistration(CSkinModel& model, const char* id)
{
    return [&model, id](ConstCurveObject& object) {
        DataModel::Objects::IConstCurveInfo& info = object.GetInfo();
        return RegisterAxisInfos(model, id, {&info.GetXInfo(), &info.GetYInfo()});
    };
}

auto SurfaceAxesRegistration(CSkinModel& model, const char* id)
{
    return [&model, id](ConstSurfaceObject& object) {
        DataModel::Objects::IConstSurfaceInfo& info = object.GetInfo();
        return RegisterAxisInfos(model, id, {&info.GetXInfo(), &info.GetYInfo(), &info.GetZInfo()});
    };
}

auto NoSubObjectsRegistration()
{
    return [](const auto&) { return true; };
}

/// A read-only parameter of any form, then the range parameters its usage
/// asks for, which only read its description. `Extra` are the interfaces of
/// the form beyond those of the kind (the refresh time of a timer proxy).
template <class... Extra, class T>
bool RegisterConstParam(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    const bool result = RegisterModelObject<IValueChangedEventProvider, ConstParamObject, Extra...>(
        model, id, object, owned, usage, ParamInfoRegistration(model, id));
    // Asked for only with a usage that keeps the object alive.
    if (!result || (usage & RangeUsage) == 0)
        return result;
    return RegisterRangeParams(model, id, static_cast<ConstParamObject&>(*object).GetInfo(), usage);
}

/// The same for a writable parameter.
template <class... Extra, class T>
bool RegisterParam(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterConstParam<ParamObject, Extra...>(model, id, object, usage, owned);
}

template <class... Extra, class T>
bool RegisterConstCurve(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterModelObject<IValueChangedEventProvider, ConstCurveObject, Extra...>(
        model, id, object, owned, usage, CurveAxesRegistration(model, id));
}

template <class T>
bool RegisterCurve(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterConstCurve<CurveObject>(model, id, object, usage, owned);
}

template <class... Extra, class T>
bool RegisterConstString(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterModelObject<IValueChangedEventProvider, ConstStringObject, Extra...>(
        model, id, object, owned, usage, NoSubObjectsRegistration());
}

template <class T>
bool RegisterString(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterConstString<StringObject>(model, id, object, usage, owned);
}

template <class... Extra, class T>
bool RegisterConstSurface(CSkinModel& model, const char* id, T* object, std::uint32_t usage, bool owned)
{
    return RegisterModelObject<IValueChangedEventProvider, ConstSurfaceObject, Extra...>(
        model, id, object, owned, usage, SurfaceAxesRegistration(model, id));
}

/// Returns `registered`, after listing `object` in `list` when it was
/// registered with a usage (with 0 it may be gone already).
template <class Item, class T>
bool ListWhenRegistered(bool registered, std::uint32_t usage, std::vector<Item*>& list, T* object)
{
    if (registered && usage != 0)
        list.push_back(object);
    return registered;
}

} // namespace

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_TimerProvider(timerProvider), m_ThreadInvoker(threadInvoker), m_AllObjects(log)
{
    const DataModel::Objects::CParamInfo unknown(DataModel::Objects::IConstParamInfo::Continuous, 0.0f, 0.0f, 0.0f,
                                                 "?", "?", nullptr, nullptr, false);
    m_PlaceholderParam.GetInfo().Copy(unknown);
    m_PlaceholderParam.GetInfo().SetComment("Parameter not found");
    m_PlaceholderParam.SetValue(0.0f);

    DataModel::Objects::CCurveInfo& curve = m_PlaceholderCurve.GetInfo();
    curve.SetComment("Curve not found");
    curve.SetXInfo(unknown);
    curve.SetYInfo(unknown);
    curve.SetName("?");

    DataModel::Objects::CSurfaceInfo& surface = m_PlaceholderSurface.GetInfo();
    surface.SetComment("Surface not found");
    surface.SetXInfo(unknown);
    surface.SetYInfo(unknown);
    surface.SetZInfo(unknown);
    surface.SetName("?");

    m_PlaceholderString.GetInfo().SetComment("String not found");
    m_PlaceholderString.GetInfo().SetName("?");
    m_PlaceholderString.SetValue("?");

    m_PlaceholderAction.GetInfo().SetName("?");
    m_PlaceholderAction.GetInfo().SetComment("Action not found");
    m_AllObjects.GetAddedEventProvider().AddListener(m_ObjectAddedCommand);
}

CSkinModel::~CSkinModel()
{
    Clear();
    Reset();
    m_AllObjects.GetAddedEventProvider().RemoveListener(&m_ObjectAddedCommand);
}

bool CSkinModel::AddParam(const char* id, DataModel::Objects::CCaptureParam* object, std::uint32_t usage, bool owned)
{
    const bool result = RegisterModelObject<IValueChangedEventProvider, ConstParamObject, ParamObject>(
        *this, id, object, owned, usage, ParamInfoRegistration(*this, id));
    if (!result || (usage & RangeUsage) == 0)
        return result;
    return RegisterWritableRangeParams(*this, id, object->GetInfo(), usage);
}

bool CSkinModel::AddParam(const char* id, ParamWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterParam(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddParam(const char* id, ParamProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterParam(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddParam(const char* id, ParamTimerProxy* object, std::uint32_t usage, bool owned)
{
    return RegisterParam<IRefreshTime>(*this, id, object, usage, owned);
}

bool CSkinModel::AddParam(const char* id, ConstParamObject* object, std::uint32_t usage, bool owned)
{
    return RegisterConstParam(*this, id, object, usage, owned);
}

bool CSkinModel::AddParam(const char* id, ConstParamWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstParam(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddParam(const char* id, ConstParamProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstParam(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddParam(const char* id, ConstParamTimerProxy* object, std::uint32_t usage, bool owned)
{
    return RegisterConstParam<IRefreshTime>(*this, id, object, usage, owned);
}

bool CSkinModel::AddCurve(const char* id, CurveObject* object, std::uint32_t usage, bool owned)
{
    return RegisterCurve(*this, id, object, usage, owned);
}

bool CSkinModel::AddCurve(const char* id, CurveProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterCurve(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddCurve(const char* id, ConstCurveObject* object, std::uint32_t usage, bool owned)
{
    return RegisterConstCurve(*this, id, object, usage, owned);
}

bool CSkinModel::AddCurve(const char* id, ConstCurveWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstCurve(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddCurve(const char* id, ConstCurveProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstCurve(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddCurve(const char* id, ConstCurveTimerProxy* object, std::uint32_t usage, bool owned)
{
    return RegisterConstCurve<IRefreshTime>(*this, id, object, usage, owned);
}

bool CSkinModel::AddString(const char* id, StringObject* object, std::uint32_t usage, bool owned)
{
    return RegisterString(*this, id, object, usage, owned);
}

bool CSkinModel::AddString(const char* id, StringWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterString(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddString(const char* id, StringProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterString(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddString(const char* id, ConstStringObject* object, std::uint32_t usage, bool owned)
{
    return RegisterConstString(*this, id, object, usage, owned);
}

bool CSkinModel::AddString(const char* id, ConstStringWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstString(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddString(const char* id, ConstStringProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstString(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddString(const char* id, ConstStringTimerProxy* object, std::uint32_t usage, bool owned)
{
    return RegisterConstString<IRefreshTime>(*this, id, object, usage, owned);
}

bool CSkinModel::AddSurface(const char* id, SurfaceProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstSurface<SurfaceObject>(*this, id, object, usage, owned), usage, m_Proxies,
                              object);
}

bool CSkinModel::AddSurface(const char* id, ConstSurfaceObject* object, std::uint32_t usage, bool owned)
{
    return RegisterConstSurface(*this, id, object, usage, owned);
}

bool CSkinModel::AddSurface(const char* id, ConstSurfaceWrapper* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstSurface(*this, id, object, usage, owned), usage, m_Disconnects, object);
}

bool CSkinModel::AddSurface(const char* id, ConstSurfaceProxy* object, std::uint32_t usage, bool owned)
{
    return ListWhenRegistered(RegisterConstSurface(*this, id, object, usage, owned), usage, m_Proxies, object);
}

bool CSkinModel::AddSurface(const char* id, ConstSurfaceTimerProxy* object, std::uint32_t usage, bool owned)
{
    return RegisterConstSurface<IRefreshTime>(*this, id, object, usage, owned);
}

bool CSkinModel::AddAction(const char* id, IConstAction* object, bool owned)
{
    return RegisterModelObject<IConstAction>(*this, id, object, owned, AlwaysUsed, NoSubObjectsRegistration());
}

bool CSkinModel::AddCollection(const char* id, IConstCollection* object, bool owned)
{
    const bool result =
        RegisterModelObject<IConstCollection>(*this, id, object, owned, AlwaysUsed, NoSubObjectsRegistration());
    if (result)
        m_Disconnects.push_back(object);
    return result;
}

bool CSkinModel::AddCollection(const char* id, ICollection* object, bool owned)
{
    const bool result = RegisterModelObject<IConstCollection, ICollection>(*this, id, object, owned, AlwaysUsed,
                                                                           NoSubObjectsRegistration());
    if (result)
        m_Disconnects.push_back(object);
    return result;
}

void CSkinModel::AddLink(DataModel::IDisconnectAndPause* link, bool owned)
{
    if (link == nullptr)
        return;
    m_Links.push_back(link);
    if (owned)
        TakeOwnership(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(link));
}

void CSkinModel::AddDisconnect(Core::IDisconnect* object, bool owned)
{
    if (object == nullptr)
        return;
    m_Disconnects.push_back(object);
    if (owned)
        TakeOwnership(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

void CSkinModel::TakeOwnership(Core::IDestroy* object)
{
    if (object != nullptr)
        m_Owned.push_front(object);
}

bool CSkinModel::MakePersistent(const char* id, bool notifyStateChange)
{
    Runtime::IDynamicObject* object = m_AllObjects.Get(id);
    if (object == nullptr || !m_PersistentObjects.Add(id, object, false))
        return false;
    Hook(*object, m_PersistentChangedCommand);
    if (notifyStateChange)
        Hook(*object, m_StateChangedCommand);
    return true;
}

bool CSkinModel::ExposeObject(const char* id)
{
    Runtime::IDynamicObject* object = m_AllObjects.Get(id);
    return object != nullptr && m_ExposedObjects.Add(id, object, false);
}

void CSkinModel::AdoptRangeParam(const char* id, Core::IDisconnect& param, Core::IDestroy* adapter)
{
    m_RangeParams.emplace(id, &param);
    TakeOwnership(adapter);
}

void CSkinModel::RemoveObject(const char* id)
{
    if (id == nullptr)
        return;
    if (Runtime::IDynamicObject* object = m_AllObjects.Get(id))
        Unhook(*object);
    const auto rangeParams = m_RangeParams.equal_range(Core::CCharString(id));
    for (auto position = rangeParams.first; position != rangeParams.second; ++position)
        position->second->Disconnect();
    m_RangeParams.erase(rangeParams.first, rangeParams.second);
    m_ExposedObjects.Delete(id);
    m_PersistentObjects.Delete(id);
    m_AllObjects.Delete(id);
}

void CSkinModel::Hook(Runtime::IDynamicObject& object, Core::ICommand& command)
{
    if (auto* value = Find<IValueChangedEventProvider>(object))
        value->GetValueChangedEventProvider().AddListener(command);
    else if (auto* collection = Find<ICollection>(object))
        collection->GetChangeProvider().AddListener(command);
}

void CSkinModel::Unhook(Runtime::IDynamicObject& object)
{
    Core::IEventProvider* provider = nullptr;
    if (auto* value = Find<IValueChangedEventProvider>(object))
        provider = &value->GetValueChangedEventProvider();
    else if (auto* collection = Find<ICollection>(object))
        provider = &collection->GetChangeProvider();
    if (provider == nullptr)
        return;
    provider->RemoveListener(&m_PersistentChangedCommand);
    provider->RemoveListener(&m_StateChangedCommand);
}

void CSkinModel::Clear()
{
    SetEnabled(false);
    ForEachEntry(m_PersistentObjects, [this](const char*, Runtime::IDynamicObject& object) { Unhook(object); });
    // By index: disconnecting may list further objects, which are disconnected
    // too.
    for (std::size_t index = 0; index < m_Disconnects.size(); ++index)
        m_Disconnects[index]->Disconnect();
    for (std::size_t index = 0; index < m_Links.size(); ++index)
        m_Links[index]->Disconnect();
    m_Links.clear();
    m_Propagation.Clear();
    m_Disconnects.clear();
    m_Proxies.clear();
}

void CSkinModel::Reset()
{
    Clear();
    m_ExposedObjects.Clear();
    m_PersistentObjects.Clear();
    m_AllObjects.Clear();
    m_RangeParams.clear();
    // One at a time from the front: an object that hands another one over
    // while it is destroyed has it destroyed in the same walk.
    while (!m_Owned.empty())
    {
        std::unique_ptr<Core::IDestroy> object(m_Owned.front());
        m_Owned.pop_front();
    }
}

void CSkinModel::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnableChanged.Notify();
}

void CSkinModel::GetState(CState& state) const
{
    state.Clear();
    ForEachEntry(m_PersistentObjects, [&state](const char* id, const Runtime::IDynamicObject& object) {
        if (const auto* collection = Find<ICollection>(object))
        {
            Core::CCharString name(id);
            name.Append(CountSuffix);
            state.m_CollectionCounts.emplace_back(name, collection->GetCount());
        }
    });
    // A collection's count is also its parameter "<id>.count": when both are
    // persistent, the count is saved once, with the collections. States that
    // hold it twice still load: the parameter sets the count it already has.
    std::unordered_set<Core::CCharString, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> counts;
    for (const auto& item : state.m_CollectionCounts)
        counts.emplace(item.GetName());
    ForEachEntry(m_PersistentObjects, [&state, &counts](const char* id, const Runtime::IDynamicObject& object) {
        const auto* param = Find<ParamObject>(object);
        if (param != nullptr && counts.count(Core::CCharString(id)) == 0)
            state.m_Params.emplace_back(id, param->GetValue());
        if (const auto* curve = Find<CurveObject>(object))
            state.m_Curves.emplace_back(id, curve->GetValue().Clone());
        if (const auto* surface = Find<SurfaceObject>(object))
            state.m_Surfaces.emplace_back(id, surface->GetValue().Clone());
        if (const auto* text = Find<ConstStringObject>(object))
            state.m_Strings.emplace_back(id, Core::CCharString(text->GetValue()));
    });
}

void CSkinModel::SetState(const CState& state)
{
    std::vector<SCountTaken> taken;
    SetState(state, taken);
    for (const SCountTaken& each : taken)
    {
        const std::string most = std::to_string(each.count);
        LogMessage(m_AllObjects.GetMessageLog(), Core::IMessageLog::Warning,
                   {"\"", each.id.GetString(), "\": the restored state asks for more items than the collection may ",
                    "have now: it has ", most.c_str(), "."});
    }
}

void CSkinModel::SetState(const CState& state, std::vector<SCountTaken>& taken)
{
    taken.clear();
    // However many links resuming them sets off, a restore is bounded as
    // one action, as a load is.
    const DataModel::CPropagationAction restore;
    SetEnabled(false);
    PauseOwnLinks(true);
    for (std::size_t index = 0; index < m_Proxies.size(); ++index)
        m_Proxies[index]->UpdateValue();

    // Collections first: their items, with persistent objects of their own,
    // come and go with the count.
    const std::vector<SRestored<SavedCount>> counts = RestoreCounts(state, taken);

    // The items' links are the model's too, those the counts just built
    // among them: a value restored is no move for a difference of an item
    // either, whichever comes first in the state.
    PauseItemLinks(true);

    ResetUnnamedObjects(state);

    std::vector<SRestored<SavedParam>> params;
    for (const auto* item : LastGiven(state.m_Params))
    {
        auto* param = FindTypedObject<ParamObject>(&m_PersistentObjects, item->GetName(), true);
        if (param != nullptr)
            param->SetValue(item->GetValue());
        params.push_back({item, param});
    }
    for (const auto* item : LastGiven(state.m_Curves))
    {
        if (auto* curve = FindTypedObject<CurveObject>(&m_PersistentObjects, item->GetName(), true))
            curve->SetValue(*item->GetValue());
    }
    for (const auto* item : LastGiven(state.m_Surfaces))
    {
        if (auto* surface = FindTypedObject<SurfaceObject>(&m_PersistentObjects, item->GetName(), true))
            surface->SetValue(*item->GetValue());
    }
    std::vector<SRestored<SavedString>> strings;
    for (const auto* item : LastGiven(state.m_Strings))
    {
        auto* text = FindTypedObject<StringObject>(&m_PersistentObjects, item->GetName(), true);
        if (text != nullptr)
            text->SetValue(item->GetValue());
        strings.push_back({item, text});
    }

    // A count several links write would follow each of them as they
    // resume, taking away the items the state built and building them
    // again: it keeps the count the state gave it instead, as a parameter
    // they write comes back to its saved value, and its items stand.
    CWritersNow writers(*this);
    const auto held = HoldCounts(counts, writers);
    PauseOwnLinks(false);
    PauseItemLinks(false);
    SetSavedValuesBack(params, strings, counts, DataModel::CPropagationAction::PastBound(), writers);
    ReleaseCounts(held);
    SetEnabled(true);
}

const CModelWriters& CSkinModel::CWritersNow::Get()
{
    if (!m_Any || m_Collected != m_Model.m_ItemModelChanges)
    {
        m_Model.CollectWriters(m_Writers);
        m_Collected = m_Model.m_ItemModelChanges;
        m_Any = true;
    }
    return m_Writers;
}

bool CSkinModel::IsCountWrittenBySeveral(const SavedCount& item, CWritersNow& writers, long long& rank) const
{
    const Runtime::IDynamicObject* counter = m_AllObjects.Get(item.GetName());
    return counter != nullptr && (m_Propagation.IsWrittenBySeveral(counter, rank) ||
                                  (!m_ItemModels.empty() && writers.Get().IsWrittenBySeveral(counter)));
}

std::vector<std::pair<Core::CCharString, ICollection*>> CSkinModel::HoldCounts(
    const std::vector<SRestored<SavedCount>>& counts, CWritersNow& writers)
{
    std::vector<std::pair<Core::CCharString, ICollection*>> held;
    for (const auto& restored : counts)
    {
        const Core::CCharString id = CountedCollectionId(*restored.item);
        auto* collection = FindTypedObject<ICollection>(&m_PersistentObjects, id, false);
        long long rank = 0;
        if (collection == nullptr || collection != restored.setOn ||
            !IsCountWrittenBySeveral(*restored.item, writers, rank))
            continue;
        collection->HoldCount(true);
        held.emplace_back(id, collection);
    }
    return held;
}

void CSkinModel::ReleaseCounts(const std::vector<std::pair<Core::CCharString, ICollection*>>& held)
{
    // One that went with its item while held is never used again.
    for (const auto& [id, collection] : held)
    {
        if (FindTypedObject<ICollection>(&m_PersistentObjects, id, false) == collection)
            collection->HoldCount(false);
    }
}

std::vector<CSkinModel::SRestored<CSkinModel::SavedCount>> CSkinModel::RestoreCounts(const CState& state,
                                                                                     std::vector<SCountTaken>& taken)
{
    std::vector<SRestored<SavedCount>> restored;
    std::vector<const SavedCount*> waiting = LastGiven(state.m_CollectionCounts, CState::CountedCollection);
    // A count cut to the most any collection may hold when it was read
    // asked for more than it takes, even where the collection may hold that
    // many.
    std::unordered_set<std::string_view> cutAtReading;
    for (const Core::CCharString& id : state.m_CountsCut)
        cutAtReading.insert(id.GetString());
    // The collection of an item is there only once the count of the
    // collection that holds the item has built it, and the state may name it
    // first: what is not there yet is looked for again after each round that
    // restored a count.
    for (std::size_t found = 1; found != 0 && !waiting.empty();)
    {
        found = 0;
        std::vector<const SavedCount*> notYet;
        for (const SavedCount* item : waiting)
        {
            const Core::CCharString id = CountedCollectionId(*item);
            if (auto* collection = FindTypedObject<ICollection>(&m_PersistentObjects, id, false))
            {
                const int count = RestoreCount(*collection, item->GetValue());
                if (count < item->GetValue() || cutAtReading.count(id.GetString()) != 0)
                    taken.push_back({id, count});
                restored.push_back({item, collection});
                ++found;
            }
            else
                notYet.push_back(item);
        }
        waiting.swap(notYet);
    }
    // Asked once more, to be told of.
    for (const SavedCount* item : waiting)
        FindTypedObject<ICollection>(&m_PersistentObjects, CountedCollectionId(*item), true);
    return restored;
}

Core::CCharString CSkinModel::CountedCollectionId(const SavedCount& item)
{
    return Core::CCharString(std::string(CState::CountedCollection(item.GetName())).c_str());
}

int CSkinModel::RestoreCount(ICollection& collection, int count)
{
    count = std::min(std::max(count, 0), collection.GetLargestCount());
    if (collection.GetCount() != count)
        collection.SetCount(count);
    return count;
}

void CSkinModel::AddItemModel(CSkinModel& item)
{
    m_ItemModels.push_back(&item);
    ++m_ItemModelChanges;
}

void CSkinModel::RemoveItemModel(CSkinModel& item)
{
    const auto found = std::find(m_ItemModels.begin(), m_ItemModels.end(), &item);
    if (found == m_ItemModels.end())
        return;
    ++m_ItemModelChanges;
    // A walk through the list keeps its places: the item's is emptied.
    if (m_ItemWalks > 0)
        *found = nullptr;
    else
        m_ItemModels.erase(found);
}

void CSkinModel::PauseOwnLinks(bool paused)
{
    for (std::size_t index = 0; index < m_Links.size(); ++index)
        m_Links[index]->Pause(paused);
}

void CSkinModel::PauseItemLinks(bool paused)
{
    // By index: a link resumed may build items, whose links never paused,
    // or take items away.
    ++m_ItemWalks;
    for (std::size_t index = 0; index < m_ItemModels.size(); ++index)
    {
        if (CSkinModel* item = m_ItemModels[index])
            item->PauseOwnLinks(paused);
    }
    if (--m_ItemWalks == 0)
        m_ItemModels.erase(std::remove(m_ItemModels.begin(), m_ItemModels.end(), nullptr), m_ItemModels.end());
}

void CSkinModel::CollectWriters(CModelWriters& writers) const
{
    writers = CModelWriters();
    writers.Add(m_Propagation, m_AllObjects);
    for (const CSkinModel* item : m_ItemModels)
    {
        if (item != nullptr)
            writers.Add(item->m_Propagation, m_AllObjects);
    }
}

void CSkinModel::SetSavedValuesBack(const std::vector<SRestored<SavedParam>>& params,
                                    const std::vector<SRestored<SavedString>>& strings,
                                    const std::vector<SRestored<SavedCount>>& counts, bool resumeStopped,
                                    CWritersNow& writers)
{
    const bool withItems = !m_ItemModels.empty();

    // Each value of the state: its object, whether resuming gave it back,
    // whether resuming took the object the state set away (an item a count
    // rebuilt, or took away until a value set back builds it again), and
    // the call that sets it back when it is off its saved value, true when
    // it was: what follows it may have moved it off again round a cycle.
    struct SSaved
    {
        const void* object;
        bool givenBack;
        bool rebuilt;
        std::function<bool()> setBack;
    };
    std::vector<SSaved> saved;
    std::vector<const void*> objects;
    // Where items are, the object is looked up at each setting back: setting
    // back a count's source may build an item again. A rebuilt item whose
    // one link writes what it hears was built in line with it, as resuming
    // brings a model's object in line; every other one takes its saved value.
    const auto keep = [this, &saved, &objects, &writers, withItems](const auto& restored) {
        using Object = typename TRestoredObject<std::decay_t<decltype(*restored.item)>>::Type;
        const char* id = restored.item->GetName();
        Object* object = FindTypedObject<Object>(&m_PersistentObjects, id, false);
        const bool rebuilt = object != restored.setOn;
        if (object == nullptr && !rebuilt)
            return;
        const auto* item = restored.item;
        const void* setOn = restored.setOn;
        std::function<bool()> setBack;
        if (withItems || rebuilt)
            setBack = [this, id, item, setOn, &writers] {
                Object* current = FindTypedObject<Object>(&m_PersistentObjects, id, false);
                if (current == nullptr || Holds(*current, *item))
                    return false;
                if (current != setOn && writers.Get().FollowsOneLink(m_PersistentObjects.Get(id)))
                    return false;
                current->SetValue(item->GetValue());
                return true;
            };
        else
            setBack = [object, item] {
                if (Holds(*object, *item))
                    return false;
                object->SetValue(item->GetValue());
                return true;
            };
        const Runtime::IDynamicObject* now = object != nullptr ? m_PersistentObjects.Get(id) : nullptr;
        saved.push_back({now, object != nullptr && Holds(*object, *item), rebuilt, std::move(setBack)});
        objects.push_back(now);
    };
    for (const auto& restored : params)
        keep(restored);
    for (const auto& restored : strings)
        keep(restored);

    // Kept with its rank: upstream first, so that setting one back moves
    // what it feeds before that is set back in turn.
    constexpr long long Downstream = std::numeric_limits<long long>::max();
    std::vector<std::pair<long long, std::function<bool()>>> kept;
    const std::vector<bool> behindSeveral = m_Propagation.ReachedFromSeveral(objects);
    const std::vector<bool> behindSeveralItems =
        withItems ? writers.Get().ReachedFromSeveral(objects) : std::vector<bool>(objects.size(), false);
    for (std::size_t index = 0; index < saved.size(); ++index)
    {
        SSaved& each = saved[index];
        long long rank = 0;
        if (each.object != nullptr && m_Propagation.IsWrittenBySeveral(each.object, rank))
            kept.emplace_back(rank, std::move(each.setBack));
        else if (withItems && writers.Get().IsWrittenBySeveral(each.object))
            kept.emplace_back(Downstream - 1, std::move(each.setBack));
        else if (each.givenBack || each.rebuilt || resumeStopped || behindSeveral[index] ||
                 behindSeveralItems[index])
            kept.emplace_back(Downstream, std::move(each.setBack));
    }
    // The collections of items that resuming took away or rebuilt, which a
    // value set back may build again: built with the count their file gives,
    // they take their saved one, but where one link writes their count
    // parameter, which built them in line with what it reads. A count
    // parameter that several links write takes its saved count as any
    // parameter they write, wherever its collection stands (one that could
    // not hold its count while they resumed), with its rank where the
    // model's own links write it. They come before the values of the items
    // they build; one whose outer collection is set back after it in the
    // state's order is found in the next round.
    for (const auto& restored : counts)
    {
        const Core::CCharString id = CountedCollectionId(*restored.item);
        long long rank = Downstream - 2;
        if (!IsCountWrittenBySeveral(*restored.item, writers, rank) &&
            FindTypedObject<ICollection>(&m_PersistentObjects, id, false) == restored.setOn)
            continue;
        const auto* item = restored.item;
        kept.emplace_back(rank, [this, id, item, &writers] {
            auto* current = FindTypedObject<ICollection>(&m_PersistentObjects, id, false);
            if (current == nullptr || current->GetCount() == item->GetValue() ||
                writers.Get().FollowsOneLink(m_AllObjects.Get(item->GetName())))
                return false;
            RestoreCount(*current, item->GetValue());
            return current->GetCount() == item->GetValue();
        });
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto setBackAll = [&kept] {
        bool moved = false;
        for (const auto& each : kept)
            moved = each.second() || moved;
        return moved;
    };
    // What reads a value set back follows it, but for what judges moves: a
    // value set back is no move. Setting back a value can move another kept
    // one, which the next round sets back; values that move each other round
    // a cycle are set back at last with nothing following.
    constexpr int MostRounds = 4;
    bool moved = true;
    for (int round = 0; moved && round < MostRounds; ++round)
    {
        const DataModel::CSettingBack settingBack;
        moved = setBackAll();
    }
    if (moved)
    {
        const DataModel::CSettingBack nobodyFollows(true);
        setBackAll();
    }
}

void CSkinModel::ResetUnnamedObjects(const CState& state)
{
    std::unordered_map<Core::CCharString, Runtime::IDynamicObject*, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        unnamed;
    ForEachEntry(m_PersistentObjects,
                 [&unnamed](const char* id, Runtime::IDynamicObject& object) { unnamed.emplace(id, &object); });
    const auto forget = [&unnamed](const auto& items) {
        for (const auto& item : items)
            unnamed.erase(Core::CCharString(item.GetName()));
    };
    forget(state.m_Params);
    forget(state.m_Curves);
    forget(state.m_Surfaces);
    forget(state.m_Strings);
    forget(state.m_CollectionCounts);

    for (const auto& entry : unnamed)
    {
        Runtime::IDynamicObject& object = *entry.second;
        if (auto* param = Find<ParamObject>(object))
            param->SetValue(param->GetConstInfo().GetDefault());
        if (auto* curve = Find<CurveObject>(object))
            curve->SetValue(curve->GetConstInfo().GetDefaultCurve());
        if (auto* text = Find<StringObject>(object))
            text->SetValue(text->GetConstInfo().GetDefaultValue());
    }
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CState state;
    GetState(state);
    return stream.Write("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CState state;
    if (!stream.Read("state", state))
        return false;
    SetState(state);
    return true;
}

} // namespace Orvex::SkinEngine
