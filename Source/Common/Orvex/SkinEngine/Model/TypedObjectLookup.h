#pragma once

#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

namespace Orvex::SkinEngine {

/// The word that names the interface T in the wrong-type message of
/// `FindTypedObject`; one per interface that identifiers are resolved to.
template <class T>
struct TTypedObjectKind;

template <>
struct TTypedObjectKind<DataModel::ConstParamObject>
{
    static constexpr const char* Word = "read only parameter";
};

template <>
struct TTypedObjectKind<DataModel::ParamObject>
{
    static constexpr const char* Word = "parameter";
};

template <>
struct TTypedObjectKind<DataModel::ConstCurveObject>
{
    static constexpr const char* Word = "read only curve";
};

template <>
struct TTypedObjectKind<DataModel::CurveObject>
{
    static constexpr const char* Word = "curve";
};

template <>
struct TTypedObjectKind<DataModel::ConstSurfaceObject>
{
    static constexpr const char* Word = "read only surface";
};

template <>
struct TTypedObjectKind<DataModel::SurfaceObject>
{
    static constexpr const char* Word = "surface";
};

template <>
struct TTypedObjectKind<DataModel::ConstStringObject>
{
    static constexpr const char* Word = "read only string";
};

template <>
struct TTypedObjectKind<DataModel::StringObject>
{
    static constexpr const char* Word = "string";
};

template <>
struct TTypedObjectKind<DataModel::IConstCollection>
{
    static constexpr const char* Word = "read only collection";
};

template <>
struct TTypedObjectKind<DataModel::ICollection>
{
    static constexpr const char* Word = "collection";
};

template <>
struct TTypedObjectKind<DataModel::Objects::IConstParamInfo>
{
    static constexpr const char* Word = "parameter info";
};

template <>
struct TTypedObjectKind<DataModel::Objects::IConstAction>
{
    static constexpr const char* Word = "action";
};

/// Writes the error of a lookup that found nothing under `id` (null counts as
/// ""), or, with `kindWord`, found an object without the interface asked for.
/// Nothing without a log.
void LogLookupFailure(Core::IMessageLog* log, const char* id, const char* kindWord);

/// The object filed under `id` in `dictionary`, as its interface T; null when
/// there is none or it lacks T. With `report` the failure goes to the
/// dictionary's log as an error: "<id>: Unknown identifier (object does not
/// exist)." or "<id>: Unknown <kind word> identifier (wrong object type).".
/// A null dictionary or `id` finds nothing.
/// Thread: the dictionary's. Real-time safe: no (a failure allocates its
/// message). Ownership: the object is borrowed from whoever owns it.
template <class T>
T* FindTypedObject(ISkinDynamicObjectsDictionary* dictionary, const char* id, bool report)
{
    if (dictionary == nullptr)
        return nullptr;
    Core::IMessageLog* log = report ? dictionary->GetMessageLog() : nullptr;
    Runtime::IDynamicObject* object = dictionary->Get(id);
    if (object == nullptr)
    {
        LogLookupFailure(log, id, nullptr);
        return nullptr;
    }
    T* found = static_cast<T*>(object->GetInterface(DataModel::TInterfaceId<T>::Value));
    if (found == nullptr)
        LogLookupFailure(log, id, TTypedObjectKind<T>::Word);
    return found;
}

} // namespace Orvex::SkinEngine
