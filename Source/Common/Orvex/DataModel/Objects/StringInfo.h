#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/DataModel/ObjectInfo.h"

namespace Orvex::DataModel::Objects {

/// The description of a string object.
/// Ownership: the text returned stays the description's.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    /// The text a string object starts from; never null.
    virtual const char* GetDefaultValue() const = 0;
};

/// The plain string description; texts never set read as "".
/// Thread: one at a time. Real-time safe: getters yes; setters no (allocate).
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    CStringInfo() = default;
    /// Takes name, comment and default text of `other`, none of its listeners.
    explicit CStringInfo(const IConstStringInfo& other);
    CStringInfo(const CStringInfo& other);
    /// As `Copy`.
    CStringInfo& operator=(const CStringInfo& other);
    ~CStringInfo() override = default;

    const char* GetDefaultValue() const override { return m_DefaultValue.GetString(); }

    /// Replaces the default text; notifies on every call.
    void SetDefaultValue(const char* text);

    using CObjectInfo::Copy;
    /// Takes name, comment and default text of `other` (which may be this
    /// description) and notifies once.
    void Copy(const IConstStringInfo& other);

private:
    Core::CCharString m_DefaultValue;
};

} // namespace Orvex::DataModel::Objects
