/*
 * Evaluates two functions on the same input and feeds both results to a third function, which
 * gives the final value. One class does this for curves and the other for surfaces; the combining
 * function takes two numbers in both, so it is a binary function either way.
 */
#include "Orvex/Math/FunctionsCombination.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CFunctionsCombination::TypeId = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
const char* const CBinaryFunctionsCombination::TypeId = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

namespace {

const bool s_FunctionsCombinationRegistered = RegisterFunctionClass<CFunctionsCombination, IFunction>();
const bool s_BinaryFunctionsCombinationRegistered =
    RegisterFunctionClass<CBinaryFunctionsCombination, IBinaryFunction>();

} // namespace

// Ownership 0 because the shared defaults are borrowed and must not be deleted. With the identity
// twice and then the average, x = 3 gives 3 and 3, so the result is 3.
CFunctionsCombination::CFunctionsCombination()
    : CFunctionsCombination(TDefaultFunction<IFunction>::Get(), TDefaultFunction<IFunction>::Get(),
                            TDefaultFunction<IBinaryFunction>::Get(), 0)
{
}

CFunctionsCombination::CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                                             const IBinaryFunction* combineFunction, int ownership)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, ownership)
{
}

const char* CFunctionsCombination::GetTypeId() const
{
    return TypeId;
}

float CFunctionsCombination::Evaluate(float x) const
{
    const float first = GetFunc1().Evaluate(x);
    const float second = GetFunc2().Evaluate(x);
    // The combining function sees the two results, not x: with the average, results 2 and 6 give
    // 4.
    return GetCombineFunction().Evaluate(first, second);
}

IFunction* CFunctionsCombination::Clone() const
{
    return new CFunctionsCombination(*this);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    // Cloned because the shared default is borrowed; the caller gets a separate object that it
    // owns.
    return TDefaultFunction<IFunction>::Get()->Clone();
}

// With the average in all three places, x = 2 and y = 4 give 3 and 3, which combine to 3.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : CBinaryFunctionsCombination(TDefaultFunction<IBinaryFunction>::Get(), TDefaultFunction<IBinaryFunction>::Get(),
                                  TDefaultFunction<IBinaryFunction>::Get(), 0)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                                         const IBinaryFunction* combineFunction, int ownership)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, ownership)
{
}

const char* CBinaryFunctionsCombination::GetTypeId() const
{
    return TypeId;
}

float CBinaryFunctionsCombination::Evaluate(float x, float y) const
{
    const float first = GetFunc1().Evaluate(x, y);
    const float second = GetFunc2().Evaluate(x, y);
    // The order of the arguments matters when the combining function is not symmetric.
    return GetCombineFunction().Evaluate(first, second);
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    return new CBinaryFunctionsCombination(*this);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    return TDefaultFunction<IBinaryFunction>::Get()->Clone();
}

} // namespace Orvex::Math
