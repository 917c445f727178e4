#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Objects/TextCopy.h"
#include "Orvex/SkinEngine/TypedObjectLookup.h"

namespace Orvex::SkinEngine {

/// Connects an object (a widget's viewer or control, a configuration) to the
/// model object named by an identifier, once the model holds all its objects:
/// Execute looks the identifier up as the interface TTarget and calls the
/// member with what it found. Skins refer to objects that may be defined after
/// the element that names them, so these commands wait in a list until the
/// model links its objects.
/// Thread: the model's. Real-time safe: no.
/// Ownership: the dictionary and the object are borrowed and must outlive the
/// command; the identifier is the command's own copy.
template <class TObject, class TTarget>
class TConnectByRefCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    using Member = void (TObject::*)(TTarget&);

    /// Keeps a copy of `id`; a command built without one connects nothing.
    TConnectByRefCommand(ISkinDynamicObjectsDictionary* dictionary, TObject* object, Member member, const char* id)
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
        (m_Object->*m_Member)(*target);
        return true;
    }

private:
    ISkinDynamicObjectsDictionary* m_Dictionary;
    TObject* m_Object;
    Member m_Member;
    DataModel::Objects::CTextCopy m_Id;
};

} // namespace Orvex::SkinEngine
