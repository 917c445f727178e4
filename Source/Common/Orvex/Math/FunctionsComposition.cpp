/*
 * Evaluates nested functions in two forms: a chain of one-variable functions, and a one-variable
 * function wrapped around a two-variable one. Each intermediate float goes straight into the next
 * function, and evaluation changes no member. Both classes are registered during static
 * initialisation; their identifiers are string literals, set at constant initialisation and so
 * ready before that.
 */
#include "Orvex/Math/FunctionsComposition.h"

#include "Orvex/Math/DefaultFunction.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CFunctionsComposition::TypeId = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";
const char* const CBinaryFunctionComposition::TypeId = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

namespace {

const bool s_FunctionsCompositionRegistered = RegisterFunctionClass<CFunctionsComposition, IFunction>();
const bool s_BinaryFunctionCompositionRegistered =
    RegisterFunctionClass<CBinaryFunctionComposition, IBinaryFunction>();

} // namespace

CFunctionsComposition::CFunctionsComposition(int count, int ownership)
    : TNFunctionsAggregate<IFunction>(count, ownership)
{
}

const char* CFunctionsComposition::GetTypeId() const
{
    return TypeId;
}

float CFunctionsComposition::Evaluate(float x) const
{
    // Order matters: with x + 1 in slot 0 and x * 2 in slot 1, x = 3 gives 4 and then 8; swapped,
    // the slots would give 7.
    float value = x;
    for (int i = 0; i < GetCount(); ++i)
    {
        const IFunction* function = GetFunction(i);
        if (function != nullptr)
            value = function->Evaluate(value);
    }
    return value;
}

IFunction* CFunctionsComposition::Clone() const
{
    return CloneAggregate();
}

TNFunctionsAggregate<IFunction>* CFunctionsComposition::CloneAggregate() const
{
    return new CFunctionsComposition(*this);
}

// Ownership 0 because the defaults are shared: this object must not delete them.
CBinaryFunctionComposition::CBinaryFunctionComposition()
    : CBinaryFunctionComposition(TDefaultFunction<IFunction>::Get(), TDefaultFunction<IBinaryFunction>::Get(), 0)
{
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const IFunction* function,
                                                       const IBinaryFunction* binaryFunction, int ownership)
    : m_Function(function, ownership), m_BinaryFunction(binaryFunction, ownership)
{
}

const char* CBinaryFunctionComposition::GetTypeId() const
{
    return TypeId;
}

float CBinaryFunctionComposition::Evaluate(float x, float y) const
{
    return m_Function.Get()->Evaluate(m_BinaryFunction.Get()->Evaluate(x, y));
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    return new CBinaryFunctionComposition(*this);
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both results are stored first, because && between the calls would skip the second write
    // after a failed first one.
    const bool functionWritten = WriteFunctionMember(stream, "function", m_Function.Get());
    const bool binaryFunctionWritten = WriteFunctionMember(stream, "binaryFunction", m_BinaryFunction.Get());
    return functionWritten && binaryFunctionWritten;
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Chained with &&, a failed first read would leave m_BinaryFunction with its earlier function.
    const bool functionRead = ReadFunctionMember(stream, "function", m_Function);
    const bool binaryFunctionRead = ReadFunctionMember(stream, "binaryFunction", m_BinaryFunction);
    return functionRead && binaryFunctionRead;
}

} // namespace Orvex::Math
