#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Function.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// Formulas of the kinds skins write: a level in decibels, a frequency axis
/// mapped to a knob's travel, and a longer one with calls, powers and a
/// comparison.
const char* const Formulas[] = {
    "20 * log(abs(x) + 0.000001) / log(10)", "log(x / 20) / log(1000)",
    "max(-60, min(0, 10 * log(1 + x^2) / log(10))) + (x > 0.5) * tanh(3 * x) - sqrt(abs(sin(2 * pi * x)))"};

/// Argument: the formula's index in Formulas.
void FormulaBuild(benchmark::State& state)
{
    const char* formula = Formulas[state.range(0)];
    for (auto _ : state)
    {
        const std::unique_ptr<Orvex::Math::IFunction> function(
            Orvex::SkinEngine::CreateFunctionFromFormula(formula, "x"));
        if (!function)
        {
            state.SkipWithError("the formula does not build");
            return;
        }
        benchmark::DoNotOptimize(function.get());
    }
}
BENCHMARK(FormulaBuild)->ArgName("formula")->DenseRange(0, 2);

/// The built function evaluated along a curve of 1024 points, as a curve
/// view draws it. Reports nanoseconds per point.
void FormulaEvaluate(benchmark::State& state)
{
    const std::unique_ptr<Orvex::Math::IFunction> function(
        Orvex::SkinEngine::CreateFunctionFromFormula(Formulas[state.range(0)], "x"));
    if (!function)
    {
        state.SkipWithError("the formula does not build");
        return;
    }
    constexpr int Points = 1024;
    std::vector<float> values(Points);
    for (auto _ : state)
    {
        for (int i = 0; i < Points; ++i)
            values[static_cast<size_t>(i)] = function->Evaluate(20.0f + 19.5f * static_cast<float>(i));
        benchmark::ClobberMemory();
    }
    state.counters["per_point"] =
        benchmark::Counter(Points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FormulaEvaluate)->ArgName("formula")->DenseRange(0, 2);

} // namespace
