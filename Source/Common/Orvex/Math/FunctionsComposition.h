#pragma once

#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsAggregate.h"

namespace Orvex::Math {

/// A chain of functions of one variable: slot 0 is applied to x first, each
/// later slot to the result of the one before, f2(f1(f0(x))). Empty slots are
/// skipped, so a composition without functions returns x.
///
/// Slots, ownership and storage are those of `TNFunctionsAggregate`; the object
/// the registry makes has no slots and borrows (ownership 0).
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is; Clone and changes are not (allocate).
/// Ownership: Clone returns a deep copy that the caller owns.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    static const char* const TypeId;

    /// `count` empty slots; `ownership` 1 owns what they will hold, 0 borrows it.
    explicit CFunctionsComposition(int count = 0, int ownership = 0);

    const char* GetTypeId() const override;
    float Evaluate(float x) const override;
    IFunction* Clone() const override;
    TNFunctionsAggregate<IFunction>* CloneAggregate() const override;
};

/// A function of one variable applied to the result of a function of two:
/// function(binaryFunction(x, y)).
///
/// Stored as the member items "function" and "binaryFunction". Each member has
/// an ownership of its own: a member read from a stream is owned, a member that
/// cannot be read becomes the shared default (`Identity`, `Average`), borrowed.
/// The object the registry makes borrows both defaults, so it averages x and y.
/// Members are never null: evaluation uses them without a test.
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is; Clone and DeSerialize are not.
/// Ownership: Clone returns a deep copy that the caller owns.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    static const char* const TypeId;

    /// The shared defaults, borrowed.
    CBinaryFunctionComposition();
    /// Ownership: both members are owned with `ownership` 1 and borrowed with 0.
    /// Neither may be null.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, int ownership);

    const char* GetTypeId() const override;
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override;

    /// Writes both members even after a failure; true when both were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads both members; a member that cannot be read, or that was stored as
    /// null, becomes its shared default and the result is false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    // Declared outer first: the inner member goes first on destruction.
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_BinaryFunction;
};

} // namespace Orvex::Math
