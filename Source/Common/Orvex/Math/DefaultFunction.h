#pragma once

#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::Math {

/// The function that stands in for a member of interface I that was not given or
/// could not be read: the shared `Identity` for one variable, the shared
/// `Average` for two.
/// Thread: any. Real-time safe: yes once built (the first call builds it).
/// Ownership: borrowed; holders keep it with ownership 0, and whoever needs an
/// object of its own clones it.
template <class I>
class TDefaultFunction;

template <>
class TDefaultFunction<IFunction>
{
public:
    static const IFunction* Get() { return TFunction<&FunctionsLibrary::Identity>::GetInstance(); }
};

template <>
class TDefaultFunction<IBinaryFunction>
{
public:
    static const IBinaryFunction* Get() { return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(); }
};

} // namespace Orvex::Math
