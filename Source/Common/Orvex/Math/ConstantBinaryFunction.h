#pragma once

#include "Orvex/Math/ConstantValue.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

/// A flat surface: the same value for every x and y.
/// The registry makes it with the value 0.
/// Thread: any for evaluating, writing and cloning; one at a time for changes.
/// Real-time safe: yes, except Clone (allocates).
/// Ownership: the caller owns the clone.
class CConstantBinaryFunction : public TConstantValue<IBinaryFunction>
{
public:
    static const char* const TypeId;

    explicit CConstantBinaryFunction(float value = 0.0f) : TConstantValue(value) {}

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float, float) const override { return m_Value; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(*this); }
};

} // namespace Orvex::Math
