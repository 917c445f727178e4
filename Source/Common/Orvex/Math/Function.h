#pragma once

#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Math {

/// A function of one variable (a curve): evaluates, clones and serializes itself,
/// and is created again from its type identifier through the object registry.
///
/// Evaluation only reads the object and its members, so one object may be
/// evaluated from several threads while nobody changes it.
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is, Clone is not (allocates).
/// Ownership: Clone returns a deep copy that the caller owns.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    static const char* const InterfaceId;

    virtual float Evaluate(float x) const = 0;
    virtual IFunction* Clone() const = 0;
};

/// A function of two variables (a surface). Same rules as `IFunction`.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    static const char* const InterfaceId;

    virtual float Evaluate(float x, float y) const = 0;
    virtual IBinaryFunction* Clone() const = 0;
};

/// A value without variable (a constant formula). Same rules as `IFunction`.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    static const char* const InterfaceId;

    virtual float GetValue() const = 0;
    virtual IConstant* Clone() const = 0;
};

} // namespace Orvex::Math
