#pragma once

#include "Orvex/Core/Containers/Count.h"
#include "Orvex/Core/DynamicVector.h"

namespace Orvex::Containers {

/// A read-only vector whose elements are handed out as T (a value, or a const
/// reference to an object the vector or its owner keeps).
/// `GetValue` takes an index from 0 to GetCount() - 1; implementations need not
/// check it. Thread: as the implementation says. Real-time safe: yes.
/// Ownership: a reference handed out stays the vector's (or its owner's).
template <class T>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual T GetValue(int index) const = 0;
};

/// A value vector whose values the caller may replace. `SetValue` takes an index
/// from 0 to GetCount() - 1, as `GetValue` does.
/// Thread: one at a time. Real-time safe: as the implementation says.
template <class T>
class IValueVector : public virtual IConstValueVector<T>
{
public:
    virtual void SetValue(int index, T value) = 0;
};

/// A value vector of values of type T kept as S objects (texts kept as
/// `CCharString`): GetValue converts element i to T, SetValue assigns the value
/// to element i. The owner sizes it through `GetValues`.
/// Thread: one at a time. Real-time safe: GetValue yes; SetValue and resizing
/// allocate when S does.
/// Ownership: a value handed out (a text) stays the vector's, valid until its
/// element changes.
template <class T, class S>
class TValueVector : public virtual IValueVector<T>
{
public:
    using Values = Core::TDynamicVector<S>;

    int GetCount() const override { return m_Values.GetCount(); }
    T GetValue(int index) const override { return m_Values[index]; }
    void SetValue(int index, T value) override { m_Values[index] = value; }

    Values& GetValues() { return m_Values; }
    const Values& GetValues() const { return m_Values; }

private:
    Values m_Values;
};

} // namespace Orvex::Containers
