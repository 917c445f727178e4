/*
 * Supplies the identity function that a curve object clones when it is given none.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"

#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::DataModel::Objects {

CConstCaptureCurve::CConstCaptureCurve(Math::IFunction* function, bool owned)
    : TConstCaptureFunction(function, owned, *Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance())
{
}

CConstCaptureCurve::~CConstCaptureCurve() = default;

// The base passes null with owned false, yet the identity clone is owned, since null forces
// ownership.
CCaptureCurve::CCaptureCurve() = default;

CCaptureCurve::~CCaptureCurve() = default;

} // namespace Orvex::DataModel::Objects
