#pragma once

#include "Orvex/Core/Containers/ConstIterator.h"
#include "Orvex/Core/Value.h"

namespace Orvex::DataModel::Objects {

/// The values that a multiple parameter link combines, in the order of its
/// sources.
using IConstFloatValues = Containers::IConstIterator<Core::TIConstValue<float>>;

/// Combines a list of values into one (see `GetCombineFunction`).
using CombineFunction = float (*)(IConstFloatValues& values);

/// The combine function of a keyword of the skin's "mux_function":
///
/// | keyword | result |
/// | "max", "min", "mean" | largest, smallest value, or the mean; 0 without any |
/// | "-max", "-min", "-mean" | the same, negated |
/// | "<", "<=", ">", ">=", "=" | 1 when every value stands so to the next, else 0 |
///
/// The comparisons stop at the first pair that fails; one value (or none)
/// gives 1. A NaN is never the largest or smallest value unless it comes first,
/// and fails every comparison. Null or any other keyword gives the mean.
/// Thread: any. Real-time safe: yes.
CombineFunction GetCombineFunction(const char* keyword);

float CombineMax(IConstFloatValues& values);
float CombineMin(IConstFloatValues& values);
float CombineMean(IConstFloatValues& values);
float CombineNegatedMax(IConstFloatValues& values);
float CombineNegatedMin(IConstFloatValues& values);
float CombineNegatedMean(IConstFloatValues& values);
float CombineIncreasing(IConstFloatValues& values);
float CombineNonDecreasing(IConstFloatValues& values);
float CombineDecreasing(IConstFloatValues& values);
float CombineNonIncreasing(IConstFloatValues& values);
float CombineEqual(IConstFloatValues& values);

} // namespace Orvex::DataModel::Objects
