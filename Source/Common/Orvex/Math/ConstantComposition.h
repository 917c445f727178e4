#pragma once

#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

/// A constant made by applying a function of one variable to another constant:
/// function(constFunction). Stored as the function members "function" and
/// "constFunction".
///
/// Reading never leaves a member unusable: a "function" that cannot be read
/// becomes the shared `Identity` object (borrowed), a "constFunction" a new
/// constant 0 (owned), and the read reports false. Both members must be non-null
/// when the value is asked for.
/// Thread: any for GetValue, writing and cloning; one at a time for
/// DeSerialize. Real-time safe: GetValue is; Clone and DeSerialize are not
/// (they allocate).
/// Ownership: each member is owned while its own flag is 1; Clone owns clones
/// of both.
class CConstantComposition : public virtual IConstant
{
public:
    static const char* const TypeId;

    /// The registry's default: an owned identity applied to an owned constant 0.
    CConstantComposition();
    /// Ownership: both members are owned when `ownership` is 1, borrowed when 0.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, int ownership);
    /// A deep copy that owns clones of both members.
    CConstantComposition(const CConstantComposition& other) = default;
    CConstantComposition& operator=(const CConstantComposition&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return TypeId; }
    /// The constant's value first, then the function of it.
    float GetValue() const override;
    IConstant* Clone() const override { return new CConstantComposition(*this); }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    // Declared in this order so that the constant goes first on destruction.
    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IConstant> m_ConstFunction;
};

} // namespace Orvex::Math
