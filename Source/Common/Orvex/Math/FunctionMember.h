#pragma once

#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Math/DefaultFunction.h"

namespace Orvex::Math {

// How a function object stores a member that is itself a function object: one
// object item holding "isNull", "type" and "content", created again through the
// object registry when read.
// Thread: one at a time. Real-time safe: no (allocates).

/// Writes `member` (which may be null) as the object item `name`.
template <class I>
bool WriteFunctionMember(Serialization::IWriteDataStream& stream, const char* name, const I* member)
{
    return stream.Write(name, Serialization::CTypeSerializer(member));
}

/// The object item `name` created again as an I.
/// Ownership: the caller owns the object returned.
/// Null when the item is missing, names no class of interface I, fails to read
/// its content, or holds a null member: owners put their default in its place
/// in every one of these cases, since none of them can evaluate a null member.
template <class I>
I* ReadFunctionMember(const Serialization::IReadDataStream& stream, const char* name)
{
    Serialization::TRuntimeDeSerializer<I> reader;
    if (!stream.Read(name, reader))
        return nullptr;
    return reader.GetObject();
}

/// Reads the object item `name` into `member`: the object read, owned, or, when
/// there is none (see above), the shared default of I, borrowed. The member's
/// old object is deleted first when it was owned. True when an object was read.
template <class I>
bool ReadFunctionMember(const Serialization::IReadDataStream& stream, const char* name,
                        Core::TOwnershipWithClone<const I>& member)
{
    const I* read = ReadFunctionMember<I>(stream, name);
    if (read == nullptr)
    {
        member.Reset(TDefaultFunction<I>::Get(), 0);
        return false;
    }
    member.Reset(read, 1);
    return true;
}

} // namespace Orvex::Math
