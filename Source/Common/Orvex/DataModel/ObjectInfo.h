#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::DataModel {

/// The root description of every data-model object: a name, a free comment, and
/// the provider its listeners watch to re-read the description.
/// Thread: one at a time (the holder's thread); listeners run on the thread of
/// the change. Real-time safe: getters yes; setters no (allocate).
/// Ownership: texts returned stay the description's, valid until it changes.
class IConstObjectInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;
    /// Notified after every change of the description. Ownership: the
    /// description's; listeners are borrowed and must leave before it goes.
    virtual Core::IEventProvider& GetInfoChangedEventProvider() = 0;
    virtual ~IConstObjectInfo() = default;
};

/// A description whose name and comment can be replaced. Texts are copied.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
};

/// The plain description: name and comment kept as strings, so that a text never
/// set, or set from null, reads as "" and no getter returns null.
/// Setters and `Copy` notify once on every call, also when nothing changed.
/// Thread: one at a time. Real-time safe: getters yes; setters no (allocate).
class CObjectInfo : public virtual IObjectInfo
{
public:
    /// Copies both texts; notifies nobody.
    explicit CObjectInfo(const char* name = nullptr, const char* comment = nullptr);
    /// Takes name and comment of `other` but none of its listeners.
    CObjectInfo(const CObjectInfo& other);
    /// As `Copy`.
    CObjectInfo& operator=(const CObjectInfo& other);
    ~CObjectInfo() override = default;

    const char* GetName() const override { return m_Name.GetString(); }
    const char* GetComment() const override { return m_Comment.GetString(); }
    Core::IEventProvider& GetInfoChangedEventProvider() override { return m_InfoChanged; }

    void SetName(const char* name) override;
    void SetComment(const char* comment) override;

    /// Takes name and comment of `other` (which may be this description) and
    /// notifies once.
    virtual void Copy(const IConstObjectInfo& other);

    /// Takes name and comment of `other` without notifying: for descriptions
    /// still being built.
    void InitFrom(const IConstObjectInfo& other);

protected:
    void NotifyInfoChanged() { m_InfoChanged.Notify(); }

private:
    Core::CEventProvider m_InfoChanged;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
};

} // namespace Orvex::DataModel
