#pragma once

#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Math {

/// The library function F of one variable as a function object: the leaves and
/// the default members (`Identity`) of the function system.
///
/// Stateless: every object of one F behaves like any other, is stored as its
/// type identifier alone (its content is empty) and may be used by any number
/// of threads at a time.
/// Thread: any. Real-time safe: yes, except Clone (allocates).
/// Ownership: GetInstance is borrowed and never deleted; Clone and the
/// registry's factories give new objects that the caller owns.
template <float (*F)(float)>
class TFunction : public virtual IFunction
{
public:
    static const char* const TypeId;

    /// The shared object of F, built on first use (safely from any thread) and
    /// destroyed when the program exits.
    static const IFunction* GetInstance()
    {
        static const TFunction instance{};
        return &instance;
    }

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float x) const override { return F(x); }
    /// A new object, never the shared one.
    IFunction* Clone() const override { return new TFunction(); }
    /// Writes no item.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    /// Reads no item.
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The class identifiers, under which the classes are registered and stored.
template <>
const char* const TFunction<&FunctionsLibrary::Identity>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Negate>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Square>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::SquareRoot>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Exp>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Log>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp1>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog1>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp2>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog2>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormExp3>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::NormLog3>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::TodB>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::FromdB>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Not>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Cos>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Sin>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Tan>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Cosh>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Sinh>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Tanh>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Floor>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Ceil>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Round>::TypeId;
template <>
const char* const TFunction<&FunctionsLibrary::Abs>::TypeId;

} // namespace Orvex::Math
