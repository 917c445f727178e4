#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Math/DefaultFunction.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionMember.h"

namespace Orvex::Math {

/// Two operands of interface I (`IFunction`, `IBinaryFunction` or `IConstant`)
/// evaluated on the same arguments and joined by a function of two variables:
/// combine(func1(...), func2(...)); func1 always gives the first argument.
/// Derived classes evaluate, name their class and choose the operand default.
///
/// One ownership covers the three members: 1 owns them, 0 borrows them.
/// Stored as the member items "func1", "func2" and "combineFunction". A member
/// that cannot be read (or was stored as null) is replaced by
/// `CreateDefaultFunction` or, for the combining function, by a clone of the
/// shared `Average`; after a read the combination owns all three.
/// Members are never null: evaluation uses them without a test.
/// Thread: any for evaluating, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: evaluating is; the rest is not (allocates).
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
    /// Ownership: the three members are owned with `ownership` 1 and borrowed
    /// with 0. None may be null.
    TNFunctionsCombination(const I* func1, const I* func2, const IBinaryFunction* combineFunction, int ownership)
        : m_Func1(func1), m_Func2(func2), m_CombineFunction(combineFunction), m_Ownership(ownership)
    {
    }

    /// A deep copy that owns clones of the three members.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : I(other), m_Func1(CloneOf(other.m_Func1)), m_Func2(CloneOf(other.m_Func2)),
          m_CombineFunction(CloneOf(other.m_CombineFunction)), m_Ownership(1)
    {
    }

    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    ~TNFunctionsCombination() override { DeleteOwned(); }

    /// Writes the three members even after a failure; true when all were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const bool func1Written = WriteFunctionMember(stream, "func1", m_Func1);
        const bool func2Written = WriteFunctionMember(stream, "func2", m_Func2);
        const bool combineWritten = WriteFunctionMember(stream, "combineFunction", m_CombineFunction);
        return func1Written && func2Written && combineWritten;
    }

    /// Reads the three members, putting the defaults in place of those that
    /// cannot be read; true when all three were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteOwned();
        m_Ownership = 1;
        bool allRead = true;
        m_Func1 = ReadFunctionMember<I>(stream, "func1");
        if (m_Func1 == nullptr)
        {
            m_Func1 = CreateDefaultFunction();
            allRead = false;
        }
        m_Func2 = ReadFunctionMember<I>(stream, "func2");
        if (m_Func2 == nullptr)
        {
            m_Func2 = CreateDefaultFunction();
            allRead = false;
        }
        m_CombineFunction = ReadFunctionMember<IBinaryFunction>(stream, "combineFunction");
        if (m_CombineFunction == nullptr)
        {
            m_CombineFunction = TDefaultFunction<IBinaryFunction>::Get()->Clone();
            allRead = false;
        }
        return allRead;
    }

    /// The operand that replaces one that cannot be read.
    /// Ownership: the caller owns the new object.
    virtual I* CreateDefaultFunction() const = 0;

protected:
    /// Real-time safe: yes.
    const I& GetFunc1() const { return *m_Func1; }
    const I& GetFunc2() const { return *m_Func2; }
    const IBinaryFunction& GetCombineFunction() const { return *m_CombineFunction; }

private:
    template <class J>
    static J* CloneOf(const J* member)
    {
        return member != nullptr ? member->Clone() : nullptr;
    }

    void DeleteOwned()
    {
        if (m_Ownership != 1)
            return;
        delete m_Func1;
        delete m_Func2;
        delete m_CombineFunction;
        m_Func1 = nullptr;
        m_Func2 = nullptr;
        m_CombineFunction = nullptr;
    }

    const I* m_Func1;
    const I* m_Func2;
    const IBinaryFunction* m_CombineFunction;
    int m_Ownership;
};

/// combine(func1(x), func2(x)). The object the registry makes borrows the shared
/// defaults (`Identity` twice, `Average`), so it returns x; an operand that
/// cannot be read becomes an owned clone of `Identity`.
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is; the rest is not (allocates).
/// Ownership: Clone returns a deep copy that the caller owns.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    static const char* const TypeId;

    /// The shared defaults, borrowed.
    CFunctionsCombination();
    /// Ownership: as `TNFunctionsCombination`.
    CFunctionsCombination(const IFunction* func1, const IFunction* func2, const IBinaryFunction* combineFunction,
                          int ownership);

    const char* GetTypeId() const override;
    float Evaluate(float x) const override;
    IFunction* Clone() const override;
    IFunction* CreateDefaultFunction() const override;
};

/// combine(func1(x, y), func2(x, y)). The object the registry makes borrows the
/// shared `Average` for all three members, so it averages x and y; an operand
/// that cannot be read becomes an owned clone of `Average`.
/// Thread: any for Evaluate, GetTypeId, Serialize and Clone; one at a time for
/// changes. Real-time safe: Evaluate is; the rest is not (allocates).
/// Ownership: Clone returns a deep copy that the caller owns.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    static const char* const TypeId;

    /// The shared defaults, borrowed.
    CBinaryFunctionsCombination();
    /// Ownership: as `TNFunctionsCombination`.
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, int ownership);

    const char* GetTypeId() const override;
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override;
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Orvex::Math
