#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Math/Formula/LocalFormulaBuilder.h"
#include "Orvex/Math/Function.h"

namespace Orvex::SkinEngine {

/// The builder of formulas of two variables (surfaces): "pi" and the two
/// variables' names have a meaning.
/// Thread, real-time safety and ownership: as `TLocalFormulaBuilder`.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IBinaryFunction>
{
public:
    /// The names are copied; a null name gives no variable in its place.
    CBinaryFunctionFormulaBuilder(const char* firstVariable, const char* secondVariable);

    /// "pi" gives the constant π, the first variable's name a new `X`, else the
    /// second's a new `Y` (so the first wins when both are equal); every other
    /// name null.
    CResult BuildName(const CFormulaNode& node) override;

private:
    Core::CCharString m_FirstVariable;
    Core::CCharString m_SecondVariable;
};

} // namespace Orvex::SkinEngine
