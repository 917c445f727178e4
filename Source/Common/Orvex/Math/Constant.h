#pragma once

#include "Orvex/Math/ConstantValue.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

/// A constant value: the leaves of constant formulas and the values of named
/// parameters.
/// The registry makes it with the value 0.
/// Thread: any for evaluating, writing and cloning; one at a time for changes.
/// Real-time safe: yes, except Clone (allocates).
/// Ownership: the caller owns the clone.
class CConstant : public TConstantValue<IConstant>
{
public:
    static const char* const TypeId;

    explicit CConstant(float value = 0.0f) : TConstantValue(value) {}

    const char* GetTypeId() const override { return TypeId; }
    float GetValue() const override { return m_Value; }
    IConstant* Clone() const override { return new CConstant(*this); }
};

} // namespace Orvex::Math
