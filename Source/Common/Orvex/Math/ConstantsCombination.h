#pragma once

#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsCombination.h"

namespace Orvex::Math {

/// A constant made by joining two constants with a function of two variables:
/// combineFunction(func1, func2), func1 giving the first argument. The object
/// the registry makes owns two constants 0 and a clone of `Average`, so its
/// value is 0; an operand that cannot be read becomes an owned constant 0.
/// Thread: any for GetValue, writing and cloning; one at a time for changes.
/// Real-time safe: GetValue is; the rest is not (allocates).
/// Ownership: as `TNFunctionsCombination`; Clone returns a deep copy that the
/// caller owns.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    static const char* const TypeId;

    CConstantsCombination();
    /// Ownership: as `TNFunctionsCombination`.
    CConstantsCombination(const IConstant* func1, const IConstant* func2, const IBinaryFunction* combineFunction,
                          int ownership);

    const char* GetTypeId() const override { return TypeId; }
    /// func1's value first, then func2's, then the combining function of both.
    float GetValue() const override;
    IConstant* Clone() const override { return new CConstantsCombination(*this); }
    /// A new constant 0.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Orvex::Math
