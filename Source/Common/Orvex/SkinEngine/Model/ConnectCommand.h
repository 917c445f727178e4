#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Objects/TextCopy.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include <type_traits>

namespace Orvex::SkinEngine {

/// A connection queued by identifier (`TDeferredConnection`), which can
/// tell before it runs whether it would find what it names.
/// Thread: the model's. Real-time safe: no.
class IDeferredConnection : public virtual Core::TIReturnCommand<bool>
{
public:
    /// Whether Execute would find what the identifier names, as things stand;
    /// logs nothing.
    virtual bool Resolves() const = 0;
    /// The identifier it names.
    virtual const char* GetId() const = 0;
};

/// A connection whose identifier named nothing when its MODEL section closed
/// and that only a later section declares: it fails as it would have failed
/// at that close, whatever the identifier names when it runs.
/// Thread: the model's. Real-time safe: no.
/// Ownership: the dictionary is borrowed and must outlive the command.
class CUnknownAtCloseConnection : public IDeferredConnection
{
public:
    CUnknownAtCloseConnection(ISkinDynamicObjectsDictionary* dictionary, const char* id)
        : m_Dictionary(dictionary), m_Id(id)
    {
    }

    /// Logs the lookup's "Unknown identifier" error; false.
    bool Execute() override
    {
        LogLookupFailure(m_Dictionary->GetMessageLog(), m_Id.Get(), nullptr);
        return false;
    }

    bool Resolves() const override { return false; }
    const char* GetId() const override { return m_Id.Get(); }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    DataModel::Objects::CTextCopy m_Id;
};

/// A deferred connection of a model file: a model object (a link, a value
/// parameter, a formula, a FOREACH) names the objects it reads or writes by
/// identifier, and those may be defined after it. The command waits in the
/// model factory's queues until the whole MODEL section is read; Execute then
/// looks the identifier up as the interface TTarget and calls the member of
/// the object with what it found. TMember takes the object found as a pointer
/// (`TConnectCommand`), as a reference (`TConnectByRefCommand`, also for
/// widgets' viewers and controls and their configurations), or the identifier
/// and the object found
/// (`TConnectByRefWithIdCommand`, for objects that know their sources by name:
/// a formula's placeholders, a FOREACH's collections).
/// Whoever queues a command also makes the object let go of what it finds
/// when that leaves the model, and runs a second command of the same kind
/// when an object comes back under the identifier (`CRemovalWatch`,
/// `CWidgetBindings`): the command connects, it never keeps the target alive.
/// Thread: the model's. Real-time safe: no.
/// Ownership: the dictionary and the object are borrowed and must outlive the
/// command; the identifier is the command's own copy.
template <class TObject, class TTarget, class TMember>
class TDeferredConnection : public IDeferredConnection
{
public:
    TDeferredConnection(ISkinDynamicObjectsDictionary* dictionary, TObject* object, TMember member, const char* id)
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
        if constexpr (std::is_invocable_v<TMember, TObject*, TTarget*>)
            (m_Object->*m_Member)(target);
        else if constexpr (std::is_invocable_v<TMember, TObject*, TTarget&>)
            (m_Object->*m_Member)(*target);
        else
            (m_Object->*m_Member)(m_Id.Get(), *target);
        return true;
    }

    bool Resolves() const override
    {
        return m_Object != nullptr && FindTypedObject<TTarget>(m_Dictionary, m_Id.Get(), false) != nullptr;
    }

    const char* GetId() const override { return m_Id.Get(); }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    TObject* m_Object;
    TMember m_Member;
    DataModel::Objects::CTextCopy m_Id;
};

template <class TObject, class TTarget>
using TConnectCommand = TDeferredConnection<TObject, TTarget, void (TObject::*)(TTarget*)>;

template <class TObject, class TTarget>
using TConnectByRefCommand = TDeferredConnection<TObject, TTarget, void (TObject::*)(TTarget&)>;

/// TArg: the reference type the member takes.
template <class TObject, class TTarget, class TArg = TTarget&>
using TConnectByRefWithIdCommand = TDeferredConnection<TObject, TTarget, void (TObject::*)(const char*, TArg)>;

} // namespace Orvex::SkinEngine
