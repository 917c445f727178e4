#pragma once

#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Math {

/// The library function F of two variables as a function object: the operators
/// and the variables of surface formulas, and the combining functions of
/// combinations (`Average` by default).
///
/// Stateless: every object of one F behaves like any other, is stored as its
/// type identifier alone (its content is empty) and may be used by any number
/// of threads at a time.
/// Thread: any. Real-time safe: yes, except Clone (allocates).
/// Ownership: GetInstance is borrowed and never deleted; Clone and the
/// registry's factories give new objects that the caller owns.
template <float (*F)(float, float)>
class TBinaryFunction : public IBinaryFunction
{
public:
    static const char* const TypeId;

    /// The shared object of F, built on first use (safely from any thread) and
    /// destroyed when the program exits.
    static const IBinaryFunction* GetInstance()
    {
        static const TBinaryFunction instance{};
        return &instance;
    }

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float x, float y) const override { return F(x, y); }
    /// A new object, never the shared one.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
    /// Writes no item.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    /// Reads no item.
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The class identifiers, under which the classes are registered and stored.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Average>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Max>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Min>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Sum>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Difference>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Product>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Power>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Division>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Module>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Distance>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Equality>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::NotEqual>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThan>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThanEqual>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThan>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::And>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Or>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::X>::TypeId;
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Y>::TypeId;

} // namespace Orvex::Math
