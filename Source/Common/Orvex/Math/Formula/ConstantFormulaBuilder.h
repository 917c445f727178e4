#pragma once

#include "Orvex/Math/Formula/LocalFormulaBuilder.h"
#include "Orvex/Math/Function.h"

namespace Orvex::SkinEngine {

/// The builder of constant formulas: no variable, so the only name with a
/// meaning is "pi".
/// Thread, real-time safety and ownership: as `TLocalFormulaBuilder`.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Math::IConstant>
{
public:
    /// "pi" gives the constant π; every other name null.
    CResult BuildName(const CFormulaNode& node) override;
};

} // namespace Orvex::SkinEngine
