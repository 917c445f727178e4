/*
 * Loads a model from a file, shows the exposed objects of one model in another, and takes such
 * objects out again. Both imports walk the source's exposed objects under names built by one
 * helper. The direct import enters the object itself; the proxy import first has the source's
 * thread list typed interface pointers, then builds and registers a proxy for each on the calling
 * thread. Either one carries on after a refusal and reports it in its result. The removals work
 * from a copied list of the other model's identifiers.
 */
#include "Orvex/SkinEngine/Model/ModelImport.h"

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/CaptureValueMTProxy.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/ObjectMTProxy.h"
#include "Orvex/DataModel/Objects/ParamFloatValueHolder.h"
#include "Orvex/DataModel/Objects/StringValueHolder.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

using namespace DataModel;
using Objects::CParamFloatValueHolder;
using Objects::CStringValueHolder;

namespace {

std::string ImportedId(const CSkinModel& source, const char* name)
{
    // A model named "Filter" turns "cutoff" into "Filter.cutoff"; with a null or empty model name
    // the result is plain "cutoff", without a leading dot.
    const char* modelName = source.GetName();
    if (modelName == nullptr || modelName[0] == '\0')
        return name;
    return std::string(modelName) + "." + name;
}

/// Calls `visit` (imported identifier, object) for each exposed object of
/// `source`, in the dictionary's order.
template <class Visit>
void ForEachExposed(CSkinModel& source, Visit visit)
{
    CDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    // Both iterators are allocated by the dictionary's New calls and belong to this function,
    // hence the unique pointers.
    const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(exposed.NewIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(exposed.NewIdsIterator());
    objects->First();
    names->Begin();
    // Names and objects come from separate iterators and are paired by position alone, so both
    // must advance together; the walk ends with the shorter one.
    for (; !objects->IsEnd() && !names->IsEnd(); objects->Next(), names->Next())
        visit(ImportedId(source, names->GetValue()), objects->Get());
}

/// The kinds of objects that cross models through proxies, in the order in
/// which an object's interfaces are asked.
enum class EProxyKind
{
    Surface,
    ConstSurface,
    Curve,
    ConstCurve,
    Param,
    ConstParam,
    String,
    ConstString
};

/// An exposed object of the source as listed on its thread: the interface of
/// its kind.
struct SImportEntry
{
    // A copy, because the name is built during the walk and is needed after it.
    std::string id;
    EProxyKind kind;
    // Untyped, so `kind` is the sole record of which interface the pointer must be cast back to.
    void* object;
};

// Asks for one interface and, if it is there, appends an entry. The returned bool lets the caller
// chain several kinds and stop at the first match.
template <class I>
bool Offers(Runtime::IDynamicObject& object, EProxyKind kind, std::vector<SImportEntry>& entries,
            const std::string& id)
{
    void* found = object.GetInterface(TInterfaceId<I>::Value);
    if (found != nullptr)
        entries.push_back({id, kind, found});
    return found != nullptr;
}

/// Lists the importable objects of a model; runs on the model's thread.
class CImportListing
{
public:
    explicit CImportListing(CSkinModel& source) : m_Source(source) {}

    // Appends without clearing, so a second run would list each object twice.
    void Execute()
    {
        ForEachExposed(m_Source, [this](const std::string& id, Runtime::IDynamicObject& object) {
            // The short-circuiting || gives an object at most one entry. A writable kind is asked
            // before its read-only form, so an object offering both ParamObject and
            // ConstParamObject is listed as Param and keeps its setters. An object offering none
            // of the eight adds nothing.
            Offers<SurfaceObject>(object, EProxyKind::Surface, m_Entries, id) ||
                Offers<ConstSurfaceObject>(object, EProxyKind::ConstSurface, m_Entries, id) ||
                Offers<CurveObject>(object, EProxyKind::Curve, m_Entries, id) ||
                Offers<ConstCurveObject>(object, EProxyKind::ConstCurve, m_Entries, id) ||
                Offers<ParamObject>(object, EProxyKind::Param, m_Entries, id) ||
                Offers<ConstParamObject>(object, EProxyKind::ConstParam, m_Entries, id) ||
                Offers<StringObject>(object, EProxyKind::String, m_Entries, id) ||
                Offers<ConstStringObject>(object, EProxyKind::ConstString, m_Entries, id);
        });
    }

    // Unlocked, so it may be read only once Execute has finished.
    const std::vector<SImportEntry>& GetEntries() const { return m_Entries; }

private:
    CSkinModel& m_Source;
    std::vector<SImportEntry> m_Entries;
};

using CSurfaceMTProxy =
    TObjectMTProxy<SurfaceObject, ConstSurfaceObject, Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CConstSurfaceMTProxy =
    TConstObjectMTProxy<ConstSurfaceObject, Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CCurveMTProxy = TObjectMTProxy<CurveObject, ConstCurveObject, Objects::IConstCurveInfo, Math::IFunction>;
using CConstCurveMTProxy = TConstObjectMTProxy<ConstCurveObject, Objects::IConstCurveInfo, Math::IFunction>;
using CParamMTProxy =
    TCaptureValueMTProxy<ParamObject, ConstParamObject, Objects::IConstParamInfo, float, CParamFloatValueHolder>;
using CConstParamMTProxy =
    TConstCaptureValueMTProxy<ConstParamObject, Objects::IConstParamInfo, float, CParamFloatValueHolder>;
using CStringMTProxy = TCaptureValueMTProxy<StringObject, ConstStringObject, Objects::IConstStringInfo, const char*,
                                            CStringValueHolder>;
using CConstStringMTProxy =
    TConstCaptureValueMTProxy<ConstStringObject, Objects::IConstStringInfo, const char*, CStringValueHolder>;

/// Creates the proxy of one entry and registers it when used.
class CProxyImport
{
public:
    CProxyImport(CSkinModel& target, CSkinModel& source, const ISkinModelExposure* usage)
        : m_Target(target), m_Usage(usage), m_TargetInvoker(target.GetThreadInvoker()),
          m_SourceInvoker(source.GetThreadInvoker())
    {
    }

    // Each case ties a kind to its proxy class, to the interface its pointer was listed as, and to
    // the type it is registered under. These must agree with the chain in CImportListing::Execute,
    // since the compiler cannot check a cast from void*.
    bool Import(const SImportEntry& entry)
    {
        switch (entry.kind)
        {
        // A writable kind and its read-only form share one usage query and one Add name; the
        // registered type selects the Add overload.
        case EProxyKind::Surface:
            return Register<CSurfaceMTProxy, SurfaceObject, SurfaceProxy>(
                entry, &ISkinModelExposure::GetSurfaceUsage, &CSkinModel::AddSurface);
        case EProxyKind::ConstSurface:
            return Register<CConstSurfaceMTProxy, ConstSurfaceObject, ConstSurfaceProxy>(
                entry, &ISkinModelExposure::GetSurfaceUsage, &CSkinModel::AddSurface);
        case EProxyKind::Curve:
            return Register<CCurveMTProxy, CurveObject, CurveProxy>(entry, &ISkinModelExposure::GetCurveUsage,
                                                                    &CSkinModel::AddCurve);
        case EProxyKind::ConstCurve:
            return Register<CConstCurveMTProxy, ConstCurveObject, ConstCurveProxy>(
                entry, &ISkinModelExposure::GetCurveUsage, &CSkinModel::AddCurve);
        case EProxyKind::Param:
            return Register<CParamMTProxy, ParamObject, ParamProxy>(entry, &ISkinModelExposure::GetParamUsage,
                                                                    &CSkinModel::AddParam);
        case EProxyKind::ConstParam:
            return Register<CConstParamMTProxy, ConstParamObject, ConstParamProxy>(
                entry, &ISkinModelExposure::GetParamUsage, &CSkinModel::AddParam);
        // Strings are asked through the general GetUsage, unlike the other kinds.
        case EProxyKind::String:
            return Register<CStringMTProxy, StringObject, StringProxy>(entry, &ISkinModelExposure::GetUsage,
                                                                       &CSkinModel::AddString);
        case EProxyKind::ConstString:
            return Register<CConstStringMTProxy, ConstStringObject, ConstStringProxy>(
                entry, &ISkinModelExposure::GetUsage, &CSkinModel::AddString);
        }
        return false;
    }

private:
    // `query` reads the usage bits for the identifier and `add` is the target's registration
    // method for the kind.
    template <class TProxy, class TSource, class TRegistered>
    bool Register(const SImportEntry& entry, std::uint32_t (ISkinModelExposure::*query)(const char*) const,
                  bool (CSkinModel::*add)(const char*, TRegistered*, std::uint32_t, bool))
    {
        const char* id = entry.id.c_str();
        // Without a record the mask is 7, that is bits 1, 2 and 4: the object, its descriptions
        // and, for a parameter, ".default". Bits 8 and 16, which ask for ".min" and ".max", stay
        // unset.
        const std::uint32_t mask = m_Usage != nullptr ? (m_Usage->*query)(id) : 7;
        // An unused object is no failure, and no proxy is built for it.
        if (mask == 0)
            return true;
        // Valid only because Offers stored the pointer that GetInterface returned for this same
        // interface.
        auto* proxy = new TProxy(static_cast<TSource*>(entry.object), m_TargetInvoker, m_SourceInvoker);
        // The final true hands the proxy to the target, so it is not deleted here, whatever the
        // result.
        return (m_Target.*add)(id, static_cast<TRegistered*>(proxy), mask, true);
    }

    CSkinModel& m_Target;
    const ISkinModelExposure* m_Usage;
    System::IThreadInvoker* m_TargetInvoker;
    System::IThreadInvoker* m_SourceInvoker;
};

} // namespace

bool LoadModel(const char* path, CSkinModel& model, Core::IMessageLog* log)
{
    // The factory is given the parser's address, so the parser is declared first and destroyed
    // last. Both live only for this call.
    CSkinParser parser(log);
    CSkinModelFactory factory(log, &parser, &model, nullptr);
    return factory.ParseModel(path, true);
}

bool ImportModelObjects(CSkinModel& target, CSkinModel& source, const ISkinModelExposure* usage)
{
    bool result = true;
    CDynamicObjectsDictionary& objects = target.GetObjectsDictionary();
    ForEachExposed(source, [&](const std::string& id, Runtime::IDynamicObject& object) {
        // The curve query is put to objects of every kind here, as it also covers the axis
        // descriptions. Skipping an unused object leaves the result as it was.
        if (usage != nullptr && usage->GetCurveUsage(id.c_str()) == 0)
            return;
        // Add stands left of && so that it still runs after an earlier refusal. The false leaves
        // ownership with the source.
        result = objects.Add(id.c_str(), &object, false) && result;
    });
    return result;
}

bool ImportModelObjectsThroughProxies(CSkinModel& target, CSkinModel& source, const ISkinModelExposure* usage)
{
    // The source's dictionary is its thread's: it is read there.
    CImportListing listing(source);
    // The command refers to the local listing, so the call below has to finish before this
    // function goes on.
    Core::TCommand<CImportListing> list(&listing, &CImportListing::Execute);
    // A source without an invoker is listed directly on the calling thread.
    if (System::IThreadInvoker* invoker = source.GetThreadInvoker())
        invoker->Invoke(&list, false);
    else
        listing.Execute();

    CProxyImport import(target, source, usage);
    bool result = true;
    // The entries are complete by now, and one refusal does not stop the rest.
    for (const SImportEntry& entry : listing.GetEntries())
        result = import.Import(entry) && result;
    return result;
}

namespace {

// Copies the identifiers, so that removing objects afterwards can neither disturb the iterator nor
// leave a name dangling.
std::vector<std::string> Ids(const CSkinModel& model)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
        model.GetAllObjects().NewIdsIterator());
    std::vector<std::string> ids;
    for (names->Begin(); !names->IsEnd(); names->Next())
        ids.emplace_back(names->GetValue());
    return ids;
}

} // namespace

// Goes by identifier alone: an unrelated object that `model` holds under the same name is removed
// too.
void RemoveModelObjects(CSkinModel& model, const CSkinModel& other)
{
    for (const std::string& id : Ids(other))
        model.RemoveObject(id.c_str());
}

void RemoveJoinedObjects(CSkinModel& model, const CSkinModel& item)
{
    for (const std::string& id : Ids(item))
    {
        // Compares object addresses, not names. If "knob" in the model now leads to a rebuilt
        // item's object, the pointers differ and the entry stays. The item must therefore still
        // hold its objects when this is called.
        if (model.GetAllObjects().Get(id.c_str()) == item.GetAllObjects().Get(id.c_str()))
            model.RemoveObject(id.c_str());
    }
}

} // namespace Orvex::SkinEngine
