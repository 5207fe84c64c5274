// Evaluation cost of trait-weight expressions, three ways side by side in one run: our compiled expression
// (its nine input globals written first, as the configuration wrapper does), the same formula as a C++ lambda,
// and muparser (a maths-parser library used as a yardstick) on the same formula. The traits change at every
// evaluation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <muParser.h>

#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"

namespace {

struct Traits {
    double O, C, E, A, N, ENERGY_LEVEL;
};

// 64 trait sets to cycle through.
const std::array<Traits, 64>& trait_sets() {
    static const std::array<Traits, 64> sets = [] {
        std::array<Traits, 64> s{};
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / 63.0;
            s[i] = {t, 1 - t, (i % 5) / 4.0, (i % 3) / 2.0, (i % 7) / 6.0, (i % 11) / 10.0};
        }
        return s;
    }();
    return sets;
}

struct Formula {
    const char* ours;     // our language: no precedence, so every group is bracketed
    const char* muparser;  // the same value in muparser's syntax
    double (*lambda)(const Traits&);
};

const Formula kFormulas[] = {
    {"(O * 0.5) + (E * 0.3) + ((1 - N) * 0.2)", "(O * 0.5) + (E * 0.3) + ((1 - N) * 0.2)",
     [](const Traits& t) { return (t.O * 0.5) + (t.E * 0.3) + ((1 - t.N) * 0.2); }},
    {"max(0.05, (A * 0.6) + (ENERGY_LEVEL * 0.4))", "max(0.05, (A * 0.6) + (ENERGY_LEVEL * 0.4))",
     [](const Traits& t) { return std::max(0.05, (t.A * 0.6) + (t.ENERGY_LEVEL * 0.4)); }},
    {"min(1, max(0, (C * 0.5) + ((1 - ENERGY_LEVEL) * 0.5)))",
     "min(1, max(0, (C * 0.5) + ((1 - ENERGY_LEVEL) * 0.5)))",
     [](const Traits& t) { return std::min(1.0, std::max(0.0, (t.C * 0.5) + ((1 - t.ENERGY_LEVEL) * 0.5))); }},
};

void BM_Compiled(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(formula.ours);
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        qm::write_expression_inputs({t.O, t.C, t.E, t.A, t.N, t.ENERGY_LEVEL, {}, {}, {}});
        engine::RValue value = expression();
        benchmark::DoNotOptimize(value);
    }
}

// What the wrapper's nine writes cost alone, so that the evaluation's own share of BM_Compiled shows.
void BM_WriteInputsOnly(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        qm::write_expression_inputs({t.O, t.C, t.E, t.A, t.N, t.ENERGY_LEVEL, {}, {}, {}});
        benchmark::ClobberMemory();
    }
}

void BM_Lambda(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        benchmark::DoNotOptimize(t);
        double value = formula.lambda(t);
        benchmark::DoNotOptimize(value);
    }
}

void BM_MuParser(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    Traits vars{};
    mu::Parser parser;
    parser.DefineVar("O", &vars.O);
    parser.DefineVar("C", &vars.C);
    parser.DefineVar("E", &vars.E);
    parser.DefineVar("A", &vars.A);
    parser.DefineVar("N", &vars.N);
    parser.DefineVar("ENERGY_LEVEL", &vars.ENERGY_LEVEL);
    parser.SetExpr(formula.muparser);
    std::size_t i = 0;
    for (auto _ : state) {
        vars = trait_sets()[i++ & 63];
        double value = parser.Eval();
        benchmark::DoNotOptimize(value);
    }
}

// The three agree on every trait set before anything is timed.
bool same_values() {
    for (std::size_t f = 0; f < std::size(kFormulas); ++f) {
        const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(kFormulas[f].ours);
        Traits vars{};
        mu::Parser parser;
        for (auto [name, slot] : {std::pair{"O", &vars.O}, {"C", &vars.C}, {"E", &vars.E}, {"A", &vars.A},
                                  {"N", &vars.N}, {"ENERGY_LEVEL", &vars.ENERGY_LEVEL}})
            parser.DefineVar(name, slot);
        parser.SetExpr(kFormulas[f].muparser);
        for (const Traits& t : trait_sets()) {
            for (auto [name, value] : {std::pair{"O", t.O}, {"C", t.C}, {"E", t.E}, {"A", t.A}, {"N", t.N},
                                       {"ENERGY_LEVEL", t.ENERGY_LEVEL}})
                engine::variable_global_set(name, value);
            vars = t;
            const double ours = expression().real_value();
            if (ours != kFormulas[f].lambda(t) || ours != parser.Eval()) return false;
        }
    }
    return true;
}

const bool kAgree = [] {
    if (!same_values()) {
        std::fprintf(stderr, "expr_eval: the three evaluations disagree\n");
        std::exit(1);
    }
    return true;
}();

BENCHMARK(BM_Compiled)->DenseRange(0, 2);
BENCHMARK(BM_Lambda)->DenseRange(0, 2);
BENCHMARK(BM_MuParser)->DenseRange(0, 2);
BENCHMARK(BM_WriteInputsOnly);

}  // namespace
