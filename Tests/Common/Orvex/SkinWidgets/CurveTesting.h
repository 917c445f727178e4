/*
 * Supplies curves for widget tests without any capture data. `MakeCurve` wraps a C++ function in a
 * `CFormulaFunction`, puts it into a curve object and then sets the x and y descriptions, which
 * `Axis` can build. `CCountingCommand` stands apart from these and counts the events it listens
 * to.
 */
#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/Function.h"

#include <functional>
#include <memory>
#include <utility>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// Counts its executions.
struct CCountingCommand : public Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

/// A curve given by a C++ function; not serialisable.
class CFormulaFunction : public virtual Math::IFunction
{
public:
    explicit CFormulaFunction(std::function<float(float)> formula) : m_Formula(std::move(formula)) {}

    const char* GetTypeId() const override { return "TestFormula"; }
    // An empty formula is accepted by the constructor and throws `std::bad_function_call` only
    // here.
    float Evaluate(float x) const override { return m_Formula(x); }
    // The clone copies the formula with what it captured by value; captures by reference stay
    // shared with the original.
    IFunction* Clone() const override { return new CFormulaFunction(*this); }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return false; }

private:
    std::function<float(float)> m_Formula;
};

/// A continuous axis from `min` to `max` with its default at `defaultValue`.
inline Objects::CParamInfo Axis(float min, float max, float defaultValue)
{
    return Objects::CParamInfo(Objects::IConstParamInfo::Continuous, min, max, defaultValue, "", "", "", nullptr,
                               false);
}

/// A curve object of `formula` over the two axes.
inline std::unique_ptr<Objects::CConstCaptureCurve> MakeCurve(std::function<float(float)> formula,
                                                              const Objects::CParamInfo& x,
                                                              const Objects::CParamInfo& y)
{
    // Nothing here keeps the pointer to the new function, so from this call on only the curve
    // object can reach it.
    auto curve = std::make_unique<Objects::CConstCaptureCurve>(new CFormulaFunction(std::move(formula)), true);
    curve->GetInfo().SetXInfo(x);
    curve->GetInfo().SetYInfo(y);
    return curve;
}

} // namespace Orvex::DataModel::GUIWidgets::Testing
