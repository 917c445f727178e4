#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace Platform::Objects {

// Sending messages: calling the method that a receiver's class (or, for a
// send to the superclass, a given class) has for a selector.
//
// The caller names the signature of the message, as in
// `Send<void(BOOL)>(view, RegisterSelector("setHidden:"), YES)`. The runtime
// calls the method only when its type string matches that signature; a BOOL
// and a C++ bool in the same place are taken as one another (the runtime
// converts the value). A send to null, for a selector the class has no method
// for, or with a signature the method does not have runs nothing and gives the
// neutral result (zero, null, NO, an all-zero structure).
//
// Thread: any (the method decides). Real-time safe: no.

/// The type string of each type a message may carry.
template <class T, class = void>
struct TEncoding;

#define ORVEX_PLATFORM_ENCODING(Type, Text)                                                                         \
    template <>                                                                                                     \
    struct TEncoding<Type>                                                                                          \
    {                                                                                                               \
        static constexpr const char* Get() { return Text; }                                                         \
    };
ORVEX_PLATFORM_ENCODING(void, "v")
ORVEX_PLATFORM_ENCODING(signed char, "c")
ORVEX_PLATFORM_ENCODING(bool, "B")
ORVEX_PLATFORM_ENCODING(int, "i")
ORVEX_PLATFORM_ENCODING(unsigned int, "I")
ORVEX_PLATFORM_ENCODING(long, "l")
ORVEX_PLATFORM_ENCODING(unsigned long, "L")
ORVEX_PLATFORM_ENCODING(float, "f")
ORVEX_PLATFORM_ENCODING(double, "d")
ORVEX_PLATFORM_ENCODING(const char*, "*")
ORVEX_PLATFORM_ENCODING(SEL, ":")
ORVEX_PLATFORM_ENCODING(Class, "#")
ORVEX_PLATFORM_ENCODING(void*, "^v")
ORVEX_PLATFORM_ENCODING(SPoint, "{_NSPoint=ff}")
ORVEX_PLATFORM_ENCODING(SSize, "{_NSSize=ff}")
ORVEX_PLATFORM_ENCODING(SRect, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}")
#undef ORVEX_PLATFORM_ENCODING

/// Every object pointer is "@".
template <class T>
struct TEncoding<T*, std::enable_if_t<std::is_base_of_v<CObject, T>>>
{
    static constexpr const char* Get() { return "@"; }
};

namespace Detail {

struct SFoundMethod
{
    IMP implementation;
    const char* types;
};

/// The method for the selector in `cls` or its nearest superclass that has
/// one; {null, null} when there is none.
SFoundMethod FindMethod(Class cls, SEL selector);

/// True when `types` is the return type's encoding, "@:", then each
/// argument's, as given in `parts` (return type first).
bool TypesMatch(const char* types, std::initializer_list<const char*> parts);

/// The type string of a method: `parts[0]` (the return type), "@:", then the
/// other parts.
std::string JoinTypes(const char* const* parts, std::size_t count);

/// A BOOL in place of a bool and the other way round; other types unchanged.
template <class T>
using TSwapBool =
    std::conditional_t<std::is_same_v<T, BOOL>, bool, std::conditional_t<std::is_same_v<T, bool>, BOOL, T>>;

template <class R>
R Neutral()
{
    if constexpr (!std::is_void_v<R>)
        return R{};
}

template <class R, class... A>
R Call(SFoundMethod method, id receiver, SEL selector, A... arguments)
{
    if (method.implementation == nullptr)
        return Neutral<R>();
    if (TypesMatch(method.types, {TEncoding<R>::Get(), TEncoding<A>::Get()...}))
        return reinterpret_cast<R (*)(id, SEL, A...)>(method.implementation)(receiver, selector, arguments...);
    using Swapped = TSwapBool<R> (*)(id, SEL, TSwapBool<A>...);
    if constexpr (!std::is_same_v<Swapped, R (*)(id, SEL, A...)>)
        if (TypesMatch(method.types, {TEncoding<TSwapBool<R>>::Get(), TEncoding<TSwapBool<A>>::Get()...}))
            return static_cast<R>(reinterpret_cast<Swapped>(method.implementation)(
                receiver, selector, static_cast<TSwapBool<A>>(arguments)...));
    return Neutral<R>();
}

template <class Signature>
struct TMessage;

template <class R, class... A>
struct TMessage<R(A...)>
{
    static R Send(id receiver, SEL selector, A... arguments)
    {
        if (receiver == nullptr)
            return Neutral<R>();
        return Call<R, A...>(FindMethod(GetObjectClass(receiver), selector), receiver, selector, arguments...);
    }

    static R SendSuper(id receiver, Class superclass, SEL selector, A... arguments)
    {
        if (receiver == nullptr || superclass == nullptr)
            return Neutral<R>();
        return Call<R, A...>(FindMethod(superclass, selector), receiver, selector, arguments...);
    }
};

} // namespace Detail

/// Sends `selector` with `arguments` (converted to the signature's parameter
/// types) to `receiver`, through the method of the receiver's class.
template <class Signature, class... Given>
decltype(auto) Send(id receiver, SEL selector, Given&&... arguments)
{
    return Detail::TMessage<Signature>::Send(receiver, selector, std::forward<Given>(arguments)...);
}

/// The same through the method that `superclass` has for the selector (the
/// receiver's own class is skipped): the default handling of an override.
template <class Signature, class... Given>
decltype(auto) SendSuper(id receiver, Class superclass, SEL selector, Given&&... arguments)
{
    return Detail::TMessage<Signature>::SendSuper(receiver, superclass, selector, std::forward<Given>(arguments)...);
}

/// Adds a method whose type string is that of the implementation's own
/// signature (receiver and selector first); as `AddMethod` otherwise.
template <class R, class... A>
bool AddTypedMethod(Class cls, SEL selector, R (*implementation)(id, SEL, A...))
{
    const char* const parts[] = {TEncoding<R>::Get(), TEncoding<A>::Get()...};
    return AddMethod(cls, selector, reinterpret_cast<IMP>(implementation),
                     Detail::JoinTypes(parts, 1 + sizeof...(A)).c_str());
}

} // namespace Platform::Objects
