/*
 * Computes a constant from two operand constants and a two-argument function, which the
 * TNFunctionsCombination base holds, and supplies the zero constant used as default operand.
 */
#include "Orvex/Math/ConstantsCombination.h"

#include "Orvex/Math/Constant.h"
#include "Orvex/Math/DefaultFunction.h"
#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CConstantsCombination::TypeId = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

namespace {
const bool s_ConstantsCombinationRegistered = RegisterFunctionClass<CConstantsCombination, IConstant>();
} // namespace

// One ownership value covers all three arguments, so the shared default function is cloned to be
// owned like the two new constants.
CConstantsCombination::CConstantsCombination()
    : CConstantsCombination(new CConstant(0.0f), new CConstant(0.0f),
                            TDefaultFunction<IBinaryFunction>::Get()->Clone(), 1)
{
}

CConstantsCombination::CConstantsCombination(const IConstant* func1, const IConstant* func2,
                                             const IBinaryFunction* combineFunction, int ownership)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, ownership)
{
}

float CConstantsCombination::GetValue() const
{
    // Separate locals fix the order of the two calls, which C++ leaves open for function
    // arguments. Operands 2 and 4 give Evaluate(2, 4).
    const float first = GetFunc1().GetValue();
    const float second = GetFunc2().GetValue();
    return GetCombineFunction().Evaluate(first, second);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    return new CConstant(0.0f);
}

} // namespace Orvex::Math
