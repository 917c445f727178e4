/*
 * Carries one value from one parameter's range to another's through a response function, with
 * optional reversal.
 */
#include "Orvex/DataModel/Objects/ParamValueMapping.h"

#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::DataModel::Objects {

float MapParamValue(float x, const IConstParamInfo& from, const IConstParamInfo& to, const Math::IFunction& function,
                    bool normalized, bool reverse)
{
    if (!normalized)
    {
        const float y = function.Evaluate(x);
        // Mirrors within the target range: for 10 to 20, y = 12 gives 18.
        return reverse ? to.GetMin() + (to.GetMax() - y) : y;
    }
    float y = function.Evaluate(Math::FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax()));
    if (reverse)
        y = 1.0f - y;
    if (y > 1.0f)
        y = 1.0f;
    // The negated test also catches a NaN, which passes the upper limit unchanged.
    if (!(y >= 0.0f))
        y = 0.0f;
    return Math::FunctionsLibrary::Denormalize(y, to.GetMin(), to.GetMax());
}

} // namespace Orvex::DataModel::Objects
