#pragma once

#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsAggregate.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Math {

/// An n-ary operation: the values of its slots at x folded from the left with
/// the library operation F, F(F(f0(x), f1(x)), f2(x))...
///
/// Empty slots are skipped, except slot 0, which counts as 0; an operation
/// without slots is 0 everywhere. F is `FunctionsLibrary::Sum`, `Difference`,
/// `Product` or `Division`; each has its own type identifier and registration.
/// The object the registry makes has no slots and borrows (ownership 0).
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is; Clone and changes are not (allocate).
/// Ownership: Clone returns a deep copy that the caller owns.
template <float (*F)(float, float)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    static const char* const TypeId;

    /// `count` empty slots; `ownership` 1 owns what they will hold, 0 borrows it.
    explicit TFunctionsOperation(int count = 0, int ownership = 0)
        : TNFunctionsAggregate<IFunction>(count, ownership)
    {
    }

    const char* GetTypeId() const override { return TypeId; }

    float Evaluate(float x) const override
    {
        const int count = GetCount();
        if (count == 0)
            return 0.0f;
        const IFunction* first = GetFunction(0);
        float result = first != nullptr ? first->Evaluate(x) : 0.0f;
        for (int i = 1; i < count; ++i)
        {
            const IFunction* function = GetFunction(i);
            if (function != nullptr)
                result = F(result, function->Evaluate(x));
        }
        return result;
    }

    IFunction* Clone() const override { return CloneAggregate(); }
    TNFunctionsAggregate<IFunction>* CloneAggregate() const override { return new TFunctionsOperation(*this); }
};

template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Sum>::TypeId;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Difference>::TypeId;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Product>::TypeId;
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Division>::TypeId;

} // namespace Orvex::Math
