#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/MultipleCaptureObjectLink.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsAggregate.h"

#include <memory>

namespace Orvex::DataModel::Objects {

/// The multiple link of curves: the sources' functions become the operands of
/// an n-ary operation (the sum unless set), which is written into every target
/// (each keeps its own copy). Without sources the operation has no operand.
///
/// An operation that would hold more than `MaxOperationItems` or nest more
/// than `MaxOperationNesting` operations deep is written nowhere: the targets
/// keep their curves and the refusal is counted
/// (`CPropagationStep::RefuseOversizedValue`, `RefuseNestedTooDeep`).
/// Both are measured on the sources, before anything is cloned, through what
/// their serialization writes: every function writes its members so, whatever
/// its class.
/// Thread: one at a time (see `TMultipleCaptureObjectLink`). Real-time safe:
/// no (every update measures and clones every source function).
/// Ownership: sources and targets are borrowed; the operation is the link's.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                        TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    using Source = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Target = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Operation = Math::TNFunctionsAggregate<Math::IFunction>;

    /// The most items the operation written may hold, as its serialization
    /// counts them: one per value and per nested object, and one per four
    /// bytes of a text or a block of bytes (256 Ki; a constant among the
    /// operands counts 14, a curve of a thousand points some two thousand).
    /// Far beyond any curve a skin draws and far below what memory holds, even
    /// once per target, so that wiring which feeds a link's curve back into
    /// two of its sources, doubling it on every turn, is refused after a few
    /// turns.
    static constexpr int MaxOperationItems = 1 << 18;
    /// The most operations nested in one another the operation written may
    /// hold, itself included: a chain of links each feeding the next nests
    /// one level a link. Evaluating, cloning, writing and deleting a function
    /// recurse through its levels on whatever thread's stack; at this depth
    /// they take less than half of the 512 KiB a host gives its threads.
    static constexpr int MaxOperationNesting = 256;

    /// Disabled, the sum.
    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    /// Holds a clone of `operation` without operands, then writes the targets
    /// when enabled and not trigger-on-modify.
    /// Ownership: the caller keeps `operation`.
    void SetOperation(const Operation& operation);

protected:
    /// Writes every target but the one whose change is answered; none when
    /// the operation would pass `MaxOperationItems` or `MaxOperationNesting`.
    void Update(Source* changed) override;

private:
    enum class EFit
    {
        Fits,
        TooLarge,
        NestedTooDeep
    };

    /// Whether the operation over the current sources stays within both
    /// bounds; stops measuring as soon as it passes one.
    EFit Fit() const;

    std::unique_ptr<Operation> m_Operation;
};

} // namespace Orvex::DataModel::Objects
