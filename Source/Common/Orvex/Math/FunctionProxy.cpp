/*
 * Forwards each evaluation to the target set at that moment, and registers both proxy classes
 * during loading so that a stored proxy can be created again from its type identifier.
 */
#include "Orvex/Math/FunctionProxy.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CFunctionProxy::TypeId = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";
const char* const CBinaryFunctionProxy::TypeId = "{3F409A8F-20F5-4531-80DA-99441215C125}";

namespace {

const bool s_FunctionProxyRegistered = RegisterFunctionClass<CFunctionProxy, IFunction>();
const bool s_BinaryFunctionProxyRegistered = RegisterFunctionClass<CBinaryFunctionProxy, IBinaryFunction>();

} // namespace

CFunctionProxy::CFunctionProxy(const IFunction* target, int ownership)
    : TFunctionProxyBase<IFunction>(target, ownership)
{
}

const char* CFunctionProxy::GetTypeId() const
{
    return TypeId;
}

float CFunctionProxy::Evaluate(float x) const
{
    // Needs no null check: the base puts the shared default in place of a null target, both on
    // construction and on every later change.
    return GetTarget().Evaluate(x);
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* target, int ownership)
    : TFunctionProxyBase<IBinaryFunction>(target, ownership)
{
}

const char* CBinaryFunctionProxy::GetTypeId() const
{
    return TypeId;
}

float CBinaryFunctionProxy::Evaluate(float x, float y) const
{
    return GetTarget().Evaluate(x, y);
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    return new CBinaryFunctionProxy(*this);
}

} // namespace Orvex::Math
