#pragma once

#include "Orvex/Core/Destroy.h"

namespace Orvex::Serialization {

class IReadDataStream;
class IWriteDataStream;

/// An object that writes its items, by name, into a named-value stream.
/// Writers write every item even after a failure and return the AND of all
/// writes. Thread: one at a time (no locking in this layer).
class ISerialize : public virtual Core::IDestroy
{
public:
    virtual bool Serialize(IWriteDataStream& stream) const = 0;
};

/// An object that reads its items back. A missing item keeps the member's value
/// (or its default); readers go on after a failure and return the AND of all
/// reads. A false result never undoes the members already read.
class IDeSerialize : public virtual Core::IDestroy
{
public:
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;
};

class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};

/// A serializable object created again through the object registry from the
/// type identifier it reports: a GUID string in braces, 38 characters.
class ITypeSerializable : public virtual ISerializable
{
public:
    virtual const char* GetTypeId() const = 0;
};

} // namespace Orvex::Serialization
