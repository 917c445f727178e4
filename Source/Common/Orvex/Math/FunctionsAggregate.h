#pragma once

#include "Orvex/Core/Containers/Count.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"

namespace Orvex::Math {

/// A function built from a list of slots, each holding a function of interface I
/// or nothing (null). Derived classes say how the values of the slots combine;
/// the base keeps the list, its ownership, its count and its storage.
///
/// With ownership 1 the aggregate deletes the functions of its slots when they
/// are replaced, dropped or when it is destroyed; with 0 they are borrowed and
/// must outlive it. Copies and everything read from a stream are owned.
///
/// Stored as the object item "functions": "itemCount", then "item0", "item1"...
/// one function member per slot ("isNull" true for an empty slot).
/// Thread: any for evaluating, writing and cloning; one at a time for changes.
/// Real-time safe: reading a slot is; changes are not (they allocate or delete).
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount
{
public:
    /// `count` empty slots. Ownership: `ownership` 1 owns what the slots will
    /// hold, 0 borrows it.
    TNFunctionsAggregate(int count, int ownership)
        : m_Functions(count, Core::CStepGrowthStrategy(1)), m_Ownership(ownership)
    {
        ClearSlots(0);
    }

    /// A deep copy: every function cloned, empty slots kept empty; the copy owns
    /// its clones whatever this aggregate's ownership.
    TNFunctionsAggregate(const TNFunctionsAggregate& other)
        : I(other), Containers::ICount(other), m_Functions(other.GetCount(), Core::CStepGrowthStrategy(1)),
          m_Ownership(1)
    {
        for (int i = 0; i < GetCount(); ++i)
            m_Functions[i] = other.m_Functions[i] != nullptr ? other.m_Functions[i]->Clone() : nullptr;
    }

    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    ~TNFunctionsAggregate() override { DeleteOwnedFrom(0); }

    /// Writes every slot even after a failure; true when "functions" was written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        CSlotWriters writers(GetCount(), Core::CStepGrowthStrategy(1));
        for (int i = 0; i < GetCount(); ++i)
            writers[i] = Serialization::CTypeSerializer(m_Functions[i]);
        return stream.Write("functions", Serialization::TVectorSerializer<CSlotWriters>(writers, "item"));
    }

    /// Replaces the slots by those stored and owns them from now on. On any
    /// failure the aggregate is left without slots (still owning) and every
    /// function read on the way is deleted: a partial list would evaluate to
    /// something nobody stored.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DeleteOwnedFrom(0);
        m_Functions.SetSize(0, true);
        m_Ownership = 1;

        CSlotReaders readers(0, Core::CStepGrowthStrategy(1));
        Serialization::TDynamicVectorDeSerializer<CSlotReaders> reader(readers, "item");
        if (!stream.Read("functions", reader))
        {
            for (int i = 0; i < readers.GetCount(); ++i)
                delete readers[i].GetObject();
            return false;
        }
        m_Functions.SetSize(readers.GetCount(), true);
        for (int i = 0; i < GetCount(); ++i)
            m_Functions[i] = readers[i].GetObject();
        return true;
    }

    /// The number of slots.
    int GetCount() const override { return m_Functions.GetCount(); }

    /// Keeps the first slots; dropped slots lose their function (deleted when
    /// owned), added slots are empty. A negative count counts as 0.
    void SetCount(int count) override
    {
        if (count < 0)
            count = 0;
        const int oldCount = GetCount();
        if (count == oldCount)
            return;
        if (count < oldCount)
            DeleteOwnedFrom(count);
        m_Functions.SetSize(count, true);
        ClearSlots(oldCount);
    }

    /// A deep copy of the whole object. Ownership: the caller owns it.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    /// Puts `function` (null empties the slot) into slot `index`; the function it
    /// replaces is deleted when owned. An index outside the slots changes nothing.
    /// Ownership: the slot owns `function` when the aggregate's ownership is 1.
    void SetFunction(int index, const I* function)
    {
        if (index < 0 || index >= GetCount())
            return;
        const I* replaced = m_Functions[index];
        m_Functions[index] = function;
        if (m_Ownership == 1 && replaced != function)
            delete replaced;
    }

protected:
    /// The function of slot `index` (0 to GetCount() - 1), null for an empty slot.
    /// Real-time safe: yes.
    const I* GetFunction(int index) const { return m_Functions[index]; }

private:
    using CSlots = Core::TDynamicVector<const I*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<const I*>>;
    using CSlotWriters = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                              Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>;
    using CSlotReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>, Core::CStepGrowthStrategy,
                                              Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<I>>>;

    // A new block holds pointers of no particular value: slots from `first` on
    // are made empty explicitly.
    void ClearSlots(int first)
    {
        for (int i = first; i < GetCount(); ++i)
            m_Functions[i] = nullptr;
    }

    void DeleteOwnedFrom(int first)
    {
        for (int i = first; i < GetCount(); ++i)
        {
            if (m_Ownership == 1)
                delete m_Functions[i];
            m_Functions[i] = nullptr;
        }
    }

    CSlots m_Functions;
    int m_Ownership;
};

} // namespace Orvex::Math
