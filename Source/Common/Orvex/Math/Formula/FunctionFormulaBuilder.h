#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Math/Formula/LocalFormulaBuilder.h"
#include "Orvex/Math/Function.h"

namespace Orvex::SkinEngine {

/// The builder of formulas of one variable (curves): "pi" and the variable's
/// name have a meaning.
/// Thread, real-time safety and ownership: as `TLocalFormulaBuilder`.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IFunction>
{
public:
    /// `variable` is copied; null gives a formula without variable.
    explicit CFunctionFormulaBuilder(const char* variable);

    /// "pi" gives the constant π (before the variable's name is looked at), the
    /// variable's name a new identity; every other name null.
    CResult BuildName(const CFormulaNode& node) override;

private:
    Core::CCharString m_Variable;
};

} // namespace Orvex::SkinEngine
