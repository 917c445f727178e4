#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace Orvex::Core {

// --- Command interfaces -------------------------------------------------------

/// One unit of work: a listener of an event provider, a deferred call handed to
/// an invoker, a handler kept in a list.
class ICommand
{
public:
    virtual void Execute() = 0;
    virtual ~ICommand() = default;
};

/// A command that receives one argument of type A when executed.
template <class A>
class TIArgCommand
{
public:
    virtual void Execute(A argument) = 0;
    virtual ~TIArgCommand() = default;
};

/// A command that returns a result of type R.
template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() = default;
};

/// A command that receives one argument of type A and returns a result of type R.
template <class R, class A>
class TIArgReturnCommand
{
public:
    virtual R Execute(A argument) = 0;
    virtual ~TIArgReturnCommand() = default;
};

// --- Commands bound to a member function ----------------------------------------
//
// Each template binds Execute to one member function of one object. The member may
// be virtual: it is then called through the object's table, so overrides run.
// Ownership: a command never owns or deletes its object; the object must outlive
// every Execute. Thread: the caller's (the bound member decides what is allowed).
// Real-time safe: yes, as far as the bound member is.

/// The member function and the object that a member command calls.
template <class O, class M>
class TMemberBinding
{
public:
    using Object = O;
    using Method = M;

    TMemberBinding(Object* object, Method method) : m_Method(method), m_Object(object) {}

protected:
    template <class... Arguments>
    decltype(auto) Call(Arguments&&... arguments) const
    {
        return (m_Object->*m_Method)(std::forward<Arguments>(arguments)...);
    }

private:
    Method m_Method;
    Object* m_Object;
};

/// Calls a member of T without argument or result.
template <class T>
class TCommand : public virtual ICommand, public TMemberBinding<T, void (T::*)()>
{
public:
    using TMemberBinding<T, void (T::*)()>::TMemberBinding;

    void Execute() override { this->Call(); }
};

/// Calls a const member of T without argument or result.
template <class T>
class TConstCommand : public virtual ICommand, public TMemberBinding<const T, void (T::*)() const>
{
public:
    using TMemberBinding<const T, void (T::*)() const>::TMemberBinding;

    void Execute() override { this->Call(); }
};

/// Calls a member of T taking A, with the argument given to Execute.
template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A>, public TMemberBinding<T, void (T::*)(A)>
{
public:
    using Argument = A;
    using TMemberBinding<T, void (T::*)(A)>::TMemberBinding;

    void Execute(A argument) override { this->Call(std::forward<A>(argument)); }
};

/// Calls a const member of T taking A, with the argument given to Execute.
template <class T, class A>
class TConstArgCommand : public virtual TIArgCommand<A>, public TMemberBinding<const T, void (T::*)(A) const>
{
public:
    using Argument = A;
    using TMemberBinding<const T, void (T::*)(A) const>::TMemberBinding;

    void Execute(A argument) override { this->Call(std::forward<A>(argument)); }
};

/// Calls a member of T without argument and returns its result.
template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R>, public TMemberBinding<T, R (T::*)()>
{
public:
    using TMemberBinding<T, R (T::*)()>::TMemberBinding;

    R Execute() override { return this->Call(); }
};

/// Calls a member of T taking A and returns its result for the argument given.
template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>, public TMemberBinding<T, R (T::*)(A)>
{
public:
    using TMemberBinding<T, R (T::*)(A)>::TMemberBinding;

    R Execute(A argument) override { return this->Call(std::forward<A>(argument)); }
};

/// Binds an argument in advance: turns an argument command C (a `TArgCommand` or
/// `TConstArgCommand`) into a plain command that always passes the same argument,
/// for example one command per menu entry holding its entry index.
/// Ownership: a value argument is copied; for a reference argument only the
/// address of the referenced object is kept, so that object must outlive the
/// wrapper. Thread and real-time safety: as for the wrapped command.
template <class C>
class TArgCommandWrapper : public virtual ICommand
{
public:
    using Argument = typename C::Argument;

    TArgCommandWrapper(typename C::Object* object, typename C::Method method, Argument argument)
        : m_Command(object, method), m_Argument(argument)
    {
    }

    void Execute() override { m_Command.Execute(m_Argument); }

private:
    using StoredArgument = std::conditional_t<std::is_reference_v<Argument>,
                                              std::reference_wrapper<std::remove_reference_t<Argument>>, Argument>;

    C m_Command;
    StoredArgument m_Argument;
};

} // namespace Orvex::Core
