#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Objects/TextCopy.h"
#include "Orvex/SkinEngine/TypedObjectLookup.h"

namespace Orvex::SkinEngine {

// The deferred connections of a model file: a model object (a link, a value
// parameter, a formula, a FOREACH) names the objects it reads or writes by
// identifier, and those may be defined after it. Each command waits in the
// model factory's queues until the whole MODEL section is read; Execute then
// looks the identifier up as the interface TTarget and calls the member of the
// object with what it found (see also `TConnectByRefCommand`).
// Thread: the model's. Real-time safe: no.
// Ownership: the dictionary and the object are borrowed and must outlive the
// command; the identifier is the command's own copy.

/// Calls a member taking the object found as a pointer.
template <class TObject, class TTarget>
class TConnectCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    using Member = void (TObject::*)(TTarget*);

    TConnectCommand(ISkinDynamicObjectsDictionary* dictionary, TObject* object, Member member, const char* id)
        : m_Dictionary(dictionary), m_Object(object), m_Member(member), m_Id(id)
    {
    }

    /// True when the object was found with the interface and connected; a
    /// failure is logged by the lookup and leaves the object as it was.
    bool Execute() override
    {
        TTarget* target = FindTypedObject<TTarget>(m_Dictionary, m_Id.Get(), true);
        if (target == nullptr || m_Object == nullptr)
            return false;
        (m_Object->*m_Member)(target);
        return true;
    }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    TObject* m_Object;
    Member m_Member;
    DataModel::Objects::CTextCopy m_Id;
};

/// Calls a member taking the identifier and the object found (TArg: the
/// reference type the member takes), for objects that know their sources by
/// name: a formula's placeholders, a FOREACH's collections.
template <class TObject, class TTarget, class TArg = TTarget&>
class TConnectByRefWithIdCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    using Member = void (TObject::*)(const char*, TArg);

    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* dictionary, TObject* object, Member member,
                               const char* id)
        : m_Dictionary(dictionary), m_Object(object), m_Member(member), m_Id(id)
    {
    }

    /// As `TConnectCommand::Execute`.
    bool Execute() override
    {
        TTarget* target = FindTypedObject<TTarget>(m_Dictionary, m_Id.Get(), true);
        if (target == nullptr || m_Object == nullptr)
            return false;
        (m_Object->*m_Member)(m_Id.Get(), *target);
        return true;
    }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    TObject* m_Object;
    Member m_Member;
    DataModel::Objects::CTextCopy m_Id;
};

} // namespace Orvex::SkinEngine
