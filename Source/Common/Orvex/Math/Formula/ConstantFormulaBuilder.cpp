/*
 * Resolves the names in constant formulas: pi becomes a constant, any other name null.
 */
#include "Orvex/Math/Formula/ConstantFormulaBuilder.h"

namespace Orvex::SkinEngine {

CConstantFormulaBuilder::CResult CConstantFormulaBuilder::BuildName(const CFormulaNode& node)
{
    return IsPi(GetName(node)) ? NewConstant(Pi) : nullptr;
}

} // namespace Orvex::SkinEngine
