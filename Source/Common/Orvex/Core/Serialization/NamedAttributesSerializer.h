#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Serialization {

// A set of named attributes as stream items: the int "count", then one object
// per pair, named by its index in decimal from 0 ("0", "1", ...), holding the
// texts "name" and "value". The pairs are written in the set's own order.
// Thread: one at a time. Real-time safe: no (allocates).
// Ownership: the views borrow the set, which must outlive them.

/// Writes a set. True when every item was written.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes)
        : m_Attributes(attributes)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Containers::IConstNamedAttributes& m_Attributes;
};

/// Reads a set, replacing the target's pairs. A "count" that is missing, not a
/// number or negative, or a pair that is missing or cannot be read, fails the
/// whole read: false, and the target keeps its pairs.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Containers::CNamedAttributes& attributes) : m_Attributes(attributes) {}

    bool DeSerialize(const IReadDataStream& stream) override;

private:
    Containers::CNamedAttributes& m_Attributes;
};

} // namespace Orvex::Serialization
