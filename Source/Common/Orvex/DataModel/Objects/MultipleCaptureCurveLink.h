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
/// Thread: one at a time (see `TMultipleCaptureObjectLink`). Real-time safe:
/// no (every update clones every source function).
/// Ownership: sources and targets are borrowed; the operation is the link's.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                        TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    using Source = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Target = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Operation = Math::TNFunctionsAggregate<Math::IFunction>;

    /// Disabled, the sum.
    CMultipleCaptureCurveLink();
    ~CMultipleCaptureCurveLink() override;

    /// Holds a clone of `operation` without operands, then writes the targets
    /// when enabled and not trigger-on-modify.
    /// Ownership: the caller keeps `operation`.
    void SetOperation(const Operation& operation);

protected:
    void Update(Source* changed) override;

private:
    std::unique_ptr<Operation> m_Operation;
};

} // namespace Orvex::DataModel::Objects
