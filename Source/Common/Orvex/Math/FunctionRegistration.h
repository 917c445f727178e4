#pragma once

#include "Orvex/Core/Runtime/ObjectsFactory.h"

namespace Orvex::Math {

/// Files the two factories of the function class C of interface I (`IFunction`,
/// `IBinaryFunction` or `IConstant`) in the object registry, in this order:
/// C under (C::TypeId, C::TypeId), then C as I under (C::TypeId, I::InterfaceId).
/// A class's source file calls it once while it loads:
///     static const bool s_ConstantRegistered = RegisterFunctionClass<CConstant, IConstant>();
/// True when both were filed. Thread: the loading thread, before any lookup.
/// Real-time safe: no (allocates).
template <class C, class I>
bool RegisterFunctionClass()
{
    const bool asItself = Runtime::RegisterObjectFactory<C, C>();
    const bool asInterface = Runtime::RegisterObjectFactory<C, I>();
    return asItself && asInterface;
}

/// RegisterFunctionClass<C, I> for every class C of `Cs`, in the order given
/// (template instances of one family, such as the library functions). True when
/// all were filed.
template <class I, class... Cs>
bool RegisterFunctionClasses()
{
    bool registered = true;
    ((registered = RegisterFunctionClass<Cs, I>() && registered), ...);
    return registered;
}

} // namespace Orvex::Math
