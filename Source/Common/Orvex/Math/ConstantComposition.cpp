/*
 * Evaluates, writes and reads a constant formed by applying one function to another constant. Each
 * member carries its own ownership flag, so after a read one can be owned while the other is
 * borrowed. The class is registered as an IConstant during static initialization.
 */
#include "Orvex/Math/ConstantComposition.h"

#include "Orvex/Math/Constant.h"
#include "Orvex/Math/DefaultFunction.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CConstantComposition::TypeId = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

namespace {
const bool s_ConstantCompositionRegistered = RegisterFunctionClass<CConstantComposition, IConstant>();

constexpr int Owned = 1;
constexpr int Borrowed = 0;
} // namespace

// The shared default is cloned because an Owned member gets deleted, which must not happen to the
// static instance.
CConstantComposition::CConstantComposition()
    : m_Function(TDefaultFunction<IFunction>::Get()->Clone(), Owned), m_ConstFunction(new CConstant(0.0f), Owned)
{
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction, int ownership)
    : m_Function(function, ownership), m_ConstFunction(constFunction, ownership)
{
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool functionWritten = WriteFunctionMember(stream, "function", m_Function.Get());
    // Both writes run before their results are joined, so a failed first write does not skip the
    // second.
    const bool constantWritten = WriteFunctionMember(stream, "constFunction", m_ConstFunction.Get());
    return functionWritten && constantWritten;
}

float CConstantComposition::GetValue() const
{
    return m_Function.Get()->Evaluate(m_ConstFunction.Get()->GetValue());
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const IFunction* function = ReadFunctionMember<IFunction>(stream, "function");
    if (function != nullptr)
        m_Function.Reset(function, Owned);
    else
        m_Function.Reset(TDefaultFunction<IFunction>::Get(), Borrowed);

    const IConstant* constant = ReadFunctionMember<IConstant>(stream, "constFunction");
    // Unlike the function above, the fallback here is a new object, so both outcomes are Owned.
    m_ConstFunction.Reset(constant != nullptr ? constant : new CConstant(0.0f), Owned);
    return function != nullptr && constant != nullptr;
}

} // namespace Orvex::Math
