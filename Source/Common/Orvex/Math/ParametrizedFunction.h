#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/ConstValueIterator.h"
#include "Orvex/Core/Containers/StdConstValueIterator.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionProxy.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::Math {

/// A function built from a formula whose names outside the formula language
/// stand for values supplied later: a bare name is a parameter (a number), a
/// name called with one argument a curve, with two arguments a surface. Setting
/// or binding a name reaches every occurrence of it in the built function at
/// once; evaluating the function afterwards sees the new value or function
/// without looking any name up.
///
/// T is the result type of the formula: `IConstant`, `IFunction` or
/// `IBinaryFunction`. Until a name is set or bound its occurrences keep their
/// defaults: a parameter is 0, a curve passes its argument through, a surface
/// gives the average of its two arguments.
///
/// The object itself is neither copied, stored nor registered. A `Clone` of the
/// built function is a plain function object: it keeps the values and targets
/// of the moment and is not reached by later calls.
/// Thread: one at a time, evaluation of the built function included.
/// Real-time safe: no (binding clones; names are copied to be looked up).
/// Ownership: the caller of the formula entry owns the object and deletes it
/// through this interface.
template <class T>
class TIParametrizedFunction
{
public:
    /// The built function, owned by this object and valid as long as it. Its
    /// members must not be replaced (no `DeSerialize`): the names point into it.
    virtual T* GetFunction() const = 0;

    /// Gives `value` to every occurrence of the parameter `name`. False, with
    /// nothing changed, for a null name or a name that is no parameter of the
    /// formula (even when it is one of its curves or surfaces).
    virtual bool SetParamValue(const char* name, float value) = 0;

    /// Makes every occurrence of the curve `name` evaluate a clone of `curve`;
    /// the clone of an earlier binding is deleted. False, with nothing changed
    /// and nothing cloned, for a null name or a name that is no curve of the
    /// formula. Ownership: `curve` stays the caller's.
    virtual bool BindCurve(const char* name, const IFunction& curve) = 0;

    /// `BindCurve` for the surfaces of the formula.
    virtual bool BindSurface(const char* name, const IBinaryFunction& surface) = 0;

    /// New iterators over the names of the parameters, curves and surfaces, each
    /// name once, in no order a caller may rely on; never null. Each stands at
    /// the end until `Begin`, and gives texts valid as long as this object.
    /// Ownership: the caller deletes the iterator, before this object.
    virtual Containers::IConstValueIterator<const char*>* GetParamNames() const = 0;
    virtual Containers::IConstValueIterator<const char*>* GetCurveNames() const = 0;
    virtual Containers::IConstValueIterator<const char*>* GetSurfaceNames() const = 0;

    virtual ~TIParametrizedFunction() = default;
};

/// The class of the parameter occurrences of a formula of result type T: a
/// constant whose value `SetParamValue` changes.
template <class T>
struct TParamPlaceholder;

template <>
struct TParamPlaceholder<IConstant>
{
    using Type = CConstant;
};

template <>
struct TParamPlaceholder<IFunction>
{
    using Type = CConstantFunction;
};

template <>
struct TParamPlaceholder<IBinaryFunction>
{
    using Type = CConstantBinaryFunction;
};

/// The parametrized function that the parametrized formula builders make: they
/// ask it for a placeholder at every occurrence of a name while they build the
/// tree, put the placeholder into the tree, and hand it the finished tree with
/// `SetFunction`. Everyone else uses it through `TIParametrizedFunction`.
///
/// One table per kind of name leads from the name to its placeholders, in the
/// order in which they were made. The tables only point to the placeholders;
/// the tree owns them. All occurrences of a bound curve or surface share one
/// clone, owned by the first of them.
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: owns the tree and the tables.
template <class T>
class TParametrizedFunction : public virtual TIParametrizedFunction<T>
{
public:
    using CParam = typename TParamPlaceholder<T>::Type;

    TParametrizedFunction() = default;
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

    /// Deletes the tree, with every placeholder and every bound clone.
    ~TParametrizedFunction() override = default;

    T* GetFunction() const override { return m_Function.get(); }

    bool SetParamValue(const char* name, float value) override
    {
        const std::vector<CParam*>* params = FindPlaceholders(m_Params, name);
        if (params == nullptr || params->empty())
            return false;
        for (CParam* param : *params)
            param->SetValue(value);
        return true;
    }

    bool BindCurve(const char* name, const IFunction& curve) override { return Bind(m_Curves, name, curve); }

    bool BindSurface(const char* name, const IBinaryFunction& surface) override
    {
        return Bind(m_Surfaces, name, surface);
    }

    Containers::IConstValueIterator<const char*>* GetParamNames() const override { return NewNames(m_Params); }
    Containers::IConstValueIterator<const char*>* GetCurveNames() const override { return NewNames(m_Curves); }
    Containers::IConstValueIterator<const char*>* GetSurfaceNames() const override { return NewNames(m_Surfaces); }

    /// Keeps the built tree, deleting the one held before. Called once, when
    /// the build succeeded; the tree must hold every placeholder made here.
    /// Ownership: takes `function`.
    virtual void SetFunction(T* function) { m_Function.reset(function); }

    // While building: a new placeholder for one occurrence of `name`, listed
    // under the name after those made before. Null for a null or empty name.
    // Ownership: the caller puts the placeholder into the tree, which owns it.

    /// A parameter placeholder holding 0.
    CParam* AddParamPlaceholder(const char* name) { return AddPlaceholder(m_Params, name); }
    /// A curve placeholder on the shared identity, borrowed.
    CFunctionProxy* AddCurvePlaceholder(const char* name) { return AddPlaceholder(m_Curves, name); }
    /// A surface placeholder on the shared average, borrowed.
    CBinaryFunctionProxy* AddSurfacePlaceholder(const char* name) { return AddPlaceholder(m_Surfaces, name); }

private:
    template <class P>
    using TTable = std::unordered_map<Core::CCharString, std::vector<P*>, CoreUtilities::CCharStringHash,
                                      CoreUtilities::CCharStringEquals>;

    template <class P>
    using TNamesIterator = Containers::TStdConstValueIterator<const char*, TTable<P>,
                                                              Containers::TStdPairFirstValueAccess<const char*>>;

    template <class P>
    static const std::vector<P*>* FindPlaceholders(const TTable<P>& table, const char* name)
    {
        if (name == nullptr)
            return nullptr;
        const auto found = table.find(Core::CCharString(name));
        return found == table.end() ? nullptr : &found->second;
    }

    template <class P>
    static P* AddPlaceholder(TTable<P>& table, const char* name)
    {
        if (name == nullptr || *name == '\0')
            return nullptr;
        std::vector<P*>& placeholders = table[Core::CCharString(name)];
        P* const placeholder = new P();
        placeholders.push_back(placeholder);
        return placeholder;
    }

    /// One clone for all the proxies of the name: the first owns it (and deletes
    /// the clone it held before), the others borrow it. The proxies that borrow
    /// the old clone are moved to the new one in the same pass, before anything
    /// can evaluate them.
    template <class Proxy, class I>
    static bool Bind(const TTable<Proxy>& table, const char* name, const I& function)
    {
        const std::vector<Proxy*>* proxies = FindPlaceholders(table, name);
        if (proxies == nullptr || proxies->empty())
            return false;
        const I* const clone = function.Clone();
        int ownership = 1;
        for (Proxy* proxy : *proxies)
        {
            proxy->SetTarget(clone, ownership);
            ownership = 0;
        }
        return true;
    }

    template <class P>
    static Containers::IConstValueIterator<const char*>* NewNames(const TTable<P>& table)
    {
        return new TNamesIterator<P>(table);
    }

    // The tree goes last: the tables only point into it.
    std::unique_ptr<T> m_Function;
    TTable<CParam> m_Params;
    TTable<CFunctionProxy> m_Curves;
    TTable<CBinaryFunctionProxy> m_Surfaces;
};

} // namespace Orvex::Math
