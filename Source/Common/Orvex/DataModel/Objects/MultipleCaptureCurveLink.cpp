#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"

#include <cstddef>
#include <cstring>

namespace Orvex::DataModel::Objects {

namespace {

constexpr int BorrowsOperands = 0;
constexpr int OwnsOperands = 1;

/// A write stream that keeps nothing and counts what is written into it: the
/// items (see `CMultipleCaptureCurveLink::MaxOperationItems`; a text or a
/// block of bytes counts by its size too, so that no item holds more memory
/// than the count says) and the deepest nesting of objects. Past either bound
/// it writes nothing more, descends into no object and answers false, so
/// measuring something huge costs no more than the bounds, and its recursion
/// no more stack than their depth.
/// An operation writes three nested objects for each operation in it (the
/// slot, the operation, its list of slots).
class CSerializedSize final : public Serialization::IWriteDataStream
{
public:
    CSerializedSize(int maxItems, int maxDepth) : m_MaxItems(maxItems), m_MaxDepth(maxDepth) {}

    /// Whether what was written so far passed a bound, and which.
    bool Exceeded() const { return m_Exceeded; }
    bool TooDeep() const { return m_TooDeep; }

    bool Write(const char*, const bool&) override { return Count(1); }
    bool Write(const char*, const int&) override { return Count(1); }
    bool Write(const char*, const float&) override { return Count(1); }
    bool Write(const char*, const double&) override { return Count(1); }

    bool Write(const char*, const char* text) override
    {
        if (m_Exceeded || text == nullptr)
            return Count(1);
        // Reads no further than the items left allow.
        const auto bytesLeft = static_cast<std::size_t>(m_MaxItems - m_Items) * BytesPerItem;
        return CountBytes(strnlen(text, bytesLeft + 1));
    }

    bool Write(const char*, const void*, int length) override
    {
        return CountBytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    }

    bool Write(const char*, const Serialization::ISerialize& object) override
    {
        if (!Count(1))
            return false;
        if (m_Depth == m_MaxDepth)
        {
            m_Exceeded = true;
            m_TooDeep = true;
            return false;
        }
        ++m_Depth;
        object.Serialize(*this);
        --m_Depth;
        return !m_Exceeded;
    }

private:
    static constexpr std::size_t BytesPerItem = 4;

    bool CountBytes(std::size_t bytes) { return Count(1 + static_cast<long long>(bytes / BytesPerItem)); }

    bool Count(long long items)
    {
        if (m_Exceeded)
            return false;
        m_Items += items;
        m_Exceeded = m_Items > m_MaxItems;
        return !m_Exceeded;
    }

    const long long m_MaxItems;
    const int m_MaxDepth;
    long long m_Items = 0;
    int m_Depth = 0;
    bool m_Exceeded = false;
    bool m_TooDeep = false;
};

/// Nested objects an operation's serialization writes for each operation in
/// it, and room for the deepest operand's own members.
constexpr int ObjectsPerOperation = 3;
constexpr int OperandObjects = 3;

} // namespace

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_Operation(new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>(0, OwnsOperands))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const Operation& operation)
{
    // A clone always owns its operands.
    m_Operation.reset(operation.CloneAggregate());
    m_Operation->SetCount(0);
    UpdateAfterSettingChanged();
}

void CMultipleCaptureCurveLink::Update(Source* changed)
{
    switch (Fit())
    {
    case EFit::TooLarge:
        CPropagationStep::RefuseOversizedValue();
        return;
    case EFit::NestedTooDeep:
        CPropagationStep::RefuseNestedTooDeep();
        return;
    case EFit::Fits:
        break;
    }
    const CSources& sources = GetSources();
    m_Operation->SetCount(static_cast<int>(sources.size()));
    int operand = 0;
    for (const CItem& item : sources)
        m_Operation->SetFunction(operand++, item.source->GetValue().Clone());
    const CTargets& targets = GetTargets();
    for (std::size_t index = 0; index < targets.size(); ++index)
    {
        Target* target = targets[index].object;
        if (static_cast<Source*>(target) != changed)
            target->SetValue(*m_Operation);
    }
    m_Operation->SetCount(0);
}

CMultipleCaptureCurveLink::EFit CMultipleCaptureCurveLink::Fit() const
{
    // Every operation writes the items of its aggregate base, whatever its
    // class, so a sum that borrows the sources' functions stands in for the
    // one to be written, and nothing is cloned before it is known to fit.
    const CSources& sources = GetSources();
    Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum> operation(static_cast<int>(sources.size()),
                                                                      BorrowsOperands);
    int operand = 0;
    for (const CItem& item : sources)
        operation.SetFunction(operand++, &item.source->GetValue());
    CSerializedSize size(MaxOperationItems, ObjectsPerOperation * MaxOperationNesting + OperandObjects);
    Math::WriteFunctionMember<Math::IFunction>(size, "operation", &operation);
    if (!size.Exceeded())
        return EFit::Fits;
    return size.TooDeep() ? EFit::NestedTooDeep : EFit::TooLarge;
}

} // namespace Orvex::DataModel::Objects
