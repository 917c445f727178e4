#pragma once

#include "Orvex/Math/ConstantValue.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

/// A flat curve: the same value for every x.
/// The registry makes it with the value 0.
/// Thread: any for evaluating, writing and cloning; one at a time for changes.
/// Real-time safe: yes, except Clone (allocates).
/// Ownership: the caller owns the clone.
class CConstantFunction : public TConstantValue<IFunction>
{
public:
    static const char* const TypeId;

    explicit CConstantFunction(float value = 0.0f) : TConstantValue(value) {}

    float GetValue() const { return m_Value; }

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float) const override { return m_Value; }
    IFunction* Clone() const override { return new CConstantFunction(*this); }
};

} // namespace Orvex::Math
