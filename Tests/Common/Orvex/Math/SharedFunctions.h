/*
 * Gives tests one pointer per library function, with the unary ones held as IFunction and the
 * two-argument ones as IBinaryFunction. The variables are inline, so all test sources that include
 * the header share the same pointers.
 */
#pragma once

#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::Math::Testing {

/// The library's shared function objects, as the aggregates under test borrow
/// them for their members.
inline const IFunction* const SharedSquare = TFunction<&FunctionsLibrary::Square>::GetInstance();
inline const IFunction* const SharedNegate = TFunction<&FunctionsLibrary::Negate>::GetInstance();
// The wrapped function is a template argument, so Sum, Difference and Division are separate
// wrapper classes.
inline const IBinaryFunction* const SharedSum = TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance();
inline const IBinaryFunction* const SharedDifference = TBinaryFunction<&FunctionsLibrary::Difference>::GetInstance();
inline const IBinaryFunction* const SharedDivision = TBinaryFunction<&FunctionsLibrary::Division>::GetInstance();
inline const IBinaryFunction* const SharedX = TBinaryFunction<&FunctionsLibrary::X>::GetInstance();
inline const IBinaryFunction* const SharedY = TBinaryFunction<&FunctionsLibrary::Y>::GetInstance();

} // namespace Orvex::Math::Testing
