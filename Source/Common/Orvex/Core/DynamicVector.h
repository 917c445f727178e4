#pragma once

#include "Orvex/Core/Copier.h"
#include "Orvex/Core/GrowthStrategy.h"

#include <utility>

namespace Orvex::Core {

/// Dynamic array whose contents are NOT kept when the block is reallocated
/// ("NC": no copy). The growth policy decides the capacity of each resize.
///
/// Invariants: capacity >= count >= 0; the block is null exactly when capacity is
/// 0. Elements between count and capacity exist but mean nothing.
/// Thread: one at a time. Real-time safe: only while no resize reallocates.
template <class T, class Growth = CExpGrowthStrategy>
class TNCDynamicVector
{
public:
    TNCDynamicVector() = default;

    /// Starts with `count` constructed elements and capacity `count`.
    TNCDynamicVector(int count, const Growth& growth)
        : m_Count(count > 0 ? count : 0), m_Capacity(m_Count), m_Growth(growth)
    {
        if (m_Capacity > 0)
            m_Data = new T[m_Capacity];
    }

    TNCDynamicVector(const TNCDynamicVector& other) : m_Growth(other.m_Growth) { CopyElementsFrom(other); }

    TNCDynamicVector& operator=(const TNCDynamicVector& other)
    {
        if (this != &other)
        {
            m_Growth = other.m_Growth;
            CopyElementsFrom(other);
        }
        return *this;
    }

    TNCDynamicVector(TNCDynamicVector&& other) noexcept
        : m_Data(std::exchange(other.m_Data, nullptr)), m_Count(std::exchange(other.m_Count, 0)),
          m_Capacity(std::exchange(other.m_Capacity, 0)), m_Growth(other.m_Growth)
    {
    }

    TNCDynamicVector& operator=(TNCDynamicVector&& other) noexcept
    {
        if (this != &other)
        {
            delete[] m_Data;
            m_Data = std::exchange(other.m_Data, nullptr);
            m_Count = std::exchange(other.m_Count, 0);
            m_Capacity = std::exchange(other.m_Capacity, 0);
            m_Growth = other.m_Growth;
        }
        return *this;
    }

    virtual ~TNCDynamicVector()
    {
        delete[] m_Data;
        m_Data = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    /// Sets the count to `count` at once; reallocates when the growth policy asks
    /// for more room, or for less room and `allowShrink` is set. This form drops
    /// the old contents when it reallocates.
    virtual void SetSize(int count, bool allowShrink) { Resize(count, allowShrink, nullptr); }

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    T* GetData() { return m_Data; }
    const T* GetData() const { return m_Data; }
    T& operator[](int index) { return m_Data[index]; }
    const T& operator[](int index) const { return m_Data[index]; }
    const Growth& GetGrowth() const { return m_Growth; }

    /// Hands the block to the caller and leaves the vector empty without block.
    T* DetachData()
    {
        m_Count = 0;
        m_Capacity = 0;
        return std::exchange(m_Data, nullptr);
    }

    /// Adopts `block` (from array new) as holding `count` elements.
    void AttachData(T* block, int count)
    {
        delete[] m_Data;
        m_Data = block;
        m_Count = block != nullptr ? count : 0;
        m_Capacity = m_Count;
    }

protected:
    using CopyFunction = void (*)(T* destination, const T* source, int count);

    /// The common resize frame. When it reallocates, `copy` (null: none) moves
    /// the first min(old count, new capacity) elements into the new block.
    void Resize(int count, bool allowShrink, CopyFunction copy)
    {
        if (count < 0)
            count = 0;
        const int oldCount = m_Count;
        m_Count = count;
        const int newCapacity = m_Growth.GetNewCapacity(count, m_Capacity);
        if (newCapacity == m_Capacity || (newCapacity < m_Capacity && !allowShrink))
            return;
        T* block = newCapacity > 0 ? new T[newCapacity] : nullptr;
        if (copy != nullptr && block != nullptr)
            copy(block, m_Data, oldCount < newCapacity ? oldCount : newCapacity);
        delete[] m_Data;
        m_Data = block;
        m_Capacity = newCapacity;
    }

private:
    void CopyElementsFrom(const TNCDynamicVector& other)
    {
        T* block = other.m_Capacity > 0 ? new T[other.m_Capacity] : nullptr;
        TEqualOperatorCopier<T>::Copy(block, other.m_Data, other.m_Count);
        delete[] m_Data;
        m_Data = block;
        m_Count = other.m_Count;
        m_Capacity = other.m_Capacity;
    }

    T* m_Data = nullptr;
    int m_Count = 0;
    int m_Capacity = 0;
    Growth m_Growth;
};

/// Dynamic array that keeps its elements in use across a reallocation, moving
/// them with the copier policy.
template <class T, class Growth = CExpGrowthStrategy, class Copier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, Growth>
{
public:
    using TNCDynamicVector<T, Growth>::TNCDynamicVector;

    void SetSize(int count, bool allowShrink) override { this->Resize(count, allowShrink, &Copier::Copy); }

    /// Appends a copy of `value` (which may be an element of this vector);
    /// grows by the policy when full.
    void Append(const T& value)
    {
        T copy(value);
        const int index = this->GetCount();
        SetSize(index + 1, false);
        (*this)[index] = std::move(copy);
    }

    /// Removes the element at `index` (ignored when out of range), keeping the
    /// order of the others; never shrinks the block.
    void RemoveAt(int index)
    {
        const int count = this->GetCount();
        if (index < 0 || index >= count)
            return;
        for (int i = index; i + 1 < count; ++i)
            (*this)[i] = std::move((*this)[i + 1]);
        (*this)[count - 1] = T();
        SetSize(count - 1, false);
    }
};

} // namespace Orvex::Core
