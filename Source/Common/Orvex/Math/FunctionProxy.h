#pragma once

#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Math/DefaultFunction.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionMember.h"

namespace Orvex::Math {

/// A stand-in of interface I (`IFunction` or `IBinaryFunction`) whose value is
/// that of its target, which can be replaced while the proxy stays in place (the
/// named placeholders of parametrized formulas). Nobody is told of a change: an
/// evaluation sees the target of the moment.
///
/// The target is never null: where none is given, or none can be read, it is
/// the shared default of I (`Identity`, `Average`), borrowed.
/// Stored as the member item "value".
/// Thread: any for evaluating, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: evaluating is; changes and Clone are not.
template <class I>
class TFunctionProxyBase : public virtual I
{
public:
    /// Replaces the target, deleting the old one when it was owned. A null
    /// target means the shared default, borrowed whatever `ownership` says.
    /// Ownership: `target` is owned with `ownership` 1, borrowed with 0 (several
    /// proxies may share one target that only one of them owns).
    void SetTarget(const I* target, int ownership)
    {
        if (target == nullptr)
            m_Target.Reset(TDefaultFunction<I>::Get(), 0);
        else
            m_Target.Reset(target, ownership);
    }

    /// Writes the target as "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return WriteFunctionMember(stream, "value", m_Target.Get());
    }

    /// Takes the target read (owned), or the shared default (borrowed) when
    /// "value" cannot be read or was stored as null; true when a target was read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return ReadFunctionMember(stream, "value", m_Target);
    }

protected:
    /// Ownership: as `SetTarget`.
    TFunctionProxyBase(const I* target, int ownership) : m_Target(nullptr, 0) { SetTarget(target, ownership); }

    /// The copy owns a clone of the target.
    TFunctionProxyBase(const TFunctionProxyBase& other) : I(other), m_Target(other.m_Target) {}

    TFunctionProxyBase& operator=(const TFunctionProxyBase&) = delete;

    /// Real-time safe: yes.
    const I& GetTarget() const { return *m_Target.Get(); }

private:
    Core::TOwnershipWithClone<const I> m_Target;
};

/// A function of one variable that forwards to its target (a curve placeholder:
/// the identity until a curve is bound). The registry makes it with the shared
/// `Identity` as target.
/// Thread and real-time safety: as `TFunctionProxyBase`.
/// Ownership: Clone returns a proxy that owns a clone of the target; it does not
/// follow later changes of this proxy's target.
class CFunctionProxy : public TFunctionProxyBase<IFunction>
{
public:
    static const char* const TypeId;

    /// Ownership: as `SetTarget`.
    explicit CFunctionProxy(const IFunction* target = nullptr, int ownership = 0);

    const char* GetTypeId() const override;
    float Evaluate(float x) const override;
    IFunction* Clone() const override;
};

/// A function of two variables that forwards to its target (a surface
/// placeholder: the average of x and y until a surface is bound). The registry
/// makes it with the shared `Average` as target.
/// Thread and real-time safety: as `TFunctionProxyBase`.
/// Ownership: Clone returns a proxy that owns a clone of the target; it does not
/// follow later changes of this proxy's target.
class CBinaryFunctionProxy : public TFunctionProxyBase<IBinaryFunction>
{
public:
    static const char* const TypeId;

    /// Ownership: as `SetTarget`.
    explicit CBinaryFunctionProxy(const IBinaryFunction* target = nullptr, int ownership = 0);

    const char* GetTypeId() const override;
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override;
};

} // namespace Orvex::Math
