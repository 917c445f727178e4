#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/NamedAttributesSerializer.h"
#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Serialization {

/// A set of named attributes as one serializable object, in the layout of
/// CNamedAttributesSerializer and CNamedAttributesDeSerializer.
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: borrows the set, which must outlive the view.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    explicit CSerializableNamedAttributes(Containers::CNamedAttributes& attributes)
        : m_Serializer(attributes), m_DeSerializer(attributes)
    {
    }

    bool Serialize(IWriteDataStream& stream) const override { return m_Serializer.Serialize(stream); }
    bool DeSerialize(const IReadDataStream& stream) override { return m_DeSerializer.DeSerialize(stream); }

private:
    CNamedAttributesSerializer m_Serializer;
    CNamedAttributesDeSerializer m_DeSerializer;
};

} // namespace Orvex::Serialization
