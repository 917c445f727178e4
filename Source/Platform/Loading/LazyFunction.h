#pragma once

#include "Platform/Loading/SharedLibrary.h"

#include <atomic>

namespace Platform::Loading {

/// The address of one symbol of a CSharedLibrary, looked up on first use.
///
/// Thread: any (the look-up may run on two threads at once and finds the
/// same address; the answer is published through an atomic).
/// Real-time safe: no for the first call, then yes.
/// Ownership: none; an object of static storage, made at compile time.
class CLazySymbol
{
public:
    constexpr CLazySymbol(CSharedLibrary& library, const char* name) : m_Library(library), m_Name(name) {}
    CLazySymbol(const CLazySymbol&) = delete;
    CLazySymbol& operator=(const CLazySymbol&) = delete;

    /// The symbol's address, its library opened first; null when the
    /// library or the symbol is missing (asked of the library once).
    void* Resolve() const
    {
        void* address = m_Address.load(std::memory_order_acquire);
        if (address == nullptr && !m_Missing.load(std::memory_order_acquire))
        {
            address = m_Library.FindSymbol(m_Name);
            if (address == nullptr)
                m_Missing.store(true, std::memory_order_release);
            else
                m_Address.store(address, std::memory_order_release);
        }
        return address;
    }

private:
    CSharedLibrary& m_Library;
    const char* m_Name;
    mutable std::atomic<void*> m_Address{nullptr};
    mutable std::atomic<bool> m_Missing{false};
};

template <typename Signature>
class TLazyFunction;

/// One C function of a CSharedLibrary, called as the function itself: the
/// first call opens the library and looks the function up, later calls go
/// straight to it. The layer declares one of these under each function's
/// own name in namespace `Platform` (PLATFORM_DECLARE_LAZY_FUNCTION), so its
/// code calls `cairo_create(...)` as written and never links the library:
/// unqualified look-up from inside `Platform` finds the lazy function before
/// the C declaration.
///
/// When the library or the function is missing, a call does nothing and
/// answers a value-initialised result (null, 0, false): the caller's own
/// checks for a failed creation take over and the process keeps running.
/// Whoever must tell a person asks the library's GetError.
///
/// Thread, real-time safety and ownership: as CLazySymbol.
template <typename Result, typename... Arguments>
class TLazyFunction<Result(Arguments...)> : public CLazySymbol
{
public:
    using CLazySymbol::CLazySymbol;

    Result operator()(Arguments... arguments) const
    {
        const auto function = reinterpret_cast<Result (*)(Arguments...)>(Resolve());
        if (function == nullptr)
            return Result();
        return function(arguments...);
    }
};

/// A C function with a variable argument list: the extra arguments are
/// passed on as given (and promoted as in any call through `...`).
template <typename Result, typename... Arguments>
class TLazyFunction<Result(Arguments..., ...)> : public CLazySymbol
{
public:
    using CLazySymbol::CLazySymbol;

    template <typename... Extra>
    Result operator()(Arguments... arguments, Extra... extra) const
    {
        const auto function = reinterpret_cast<Result (*)(Arguments..., ...)>(Resolve());
        if (function == nullptr)
            return Result();
        return function(arguments..., extra...);
    }
};

} // namespace Platform::Loading

/// Declares, in its namespace (`Platform`), the lazy function of the C function `name` of a system library.
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the name declared, not an expression
#define PLATFORM_DECLARE_LAZY_FUNCTION(name) extern const ::Platform::Loading::TLazyFunction<decltype(::name)> name;
/// Defines it, in the same namespace, as a function of `library` (a
/// CSharedLibrary of static storage).
#define PLATFORM_DEFINE_LAZY_FUNCTION(library, name)                                                                \
    const ::Platform::Loading::TLazyFunction<decltype(::name)> name(library, #name);
