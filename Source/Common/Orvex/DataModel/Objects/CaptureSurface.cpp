/*
 * Builds surface objects on the generic function object, handing it a shared average instance as
 * the fallback function; at x = 0.2 and y = 0.6 that average gives 0.4.
 */
#include "Orvex/DataModel/Objects/CaptureSurface.h"

#include "Orvex/Math/BinaryLibraryFunction.h"

namespace Orvex::DataModel::Objects {

CConstCaptureSurface::CConstCaptureSurface(Math::IBinaryFunction* function, bool owned)
    : TConstCaptureFunction(function, owned, *Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance())
{
}

CConstCaptureSurface::~CConstCaptureSurface() = default;

CCaptureSurface::CCaptureSurface() = default;

CCaptureSurface::~CCaptureSurface() = default;

} // namespace Orvex::DataModel::Objects
