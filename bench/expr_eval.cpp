// Evaluation cost of the trait-weight expressions of the shipped configuration (every "weight_" field of
// datafiles/configurations.json), side by side in one run:
// - Compiled: our compiled expression, its nine input globals written first, as the configuration wrapper does;
// - EvalOnly: the compiled expression alone; the nine inputs are written once before timing and the traits
//   then change in place through the six slots;
// - EvalBound: the same with the six inputs bound by address and changed by plain stores, as the yardstick's
//   bound variables are;
// - Wrapper: the same through the configuration field's own call (checks, writes, evaluation, error framing);
// - Lambda: the same formula written as C++;
// - MuParser: a maths-parser library, used as a yardstick, on the same text (the shipped formulas are fully
//   bracketed, so its operator precedence gives the same value).
// The traits change at every evaluation. Before anything is timed, the four agree on every trait set; a formula
// in the file that has no C++ twin here, or that disagrees, stops the program with its field name.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <muParser.h>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"
#include "startup/config_expression.h"
#include "startup/json_comments.h"

namespace {

struct Traits {
    double O, C, E, A, N, ENERGY_LEVEL;
};

// What ConfigExpression reads of a human's traits.
struct PersonalityTraits {
    double openness, conscientiousness, extraversion, agreeableness, neuroticism;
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

using Lambda = double (*)(const Traits&);

// The shipped formulas as C++, by field.
const std::map<std::string, Lambda>& lambdas() {
    static const std::map<std::string, Lambda> table = {
        {"weight_approach_food", [](const Traits& t) { return (1.2 - t.ENERGY_LEVEL) * (2 + (t.C * 2)); }},
        {"weight_approach_monster", [](const Traits& t) { return 0.1 + ((t.E * (1 - t.N)) * (t.ENERGY_LEVEL * 1.5)); }},
        {"weight_approach_human", [](const Traits& t) { return 0.2 + (t.E * 0.8); }},
        {"weight_avoid_monster", [](const Traits& t) { return 0.3 + (t.N * 1.2); }},
        {"weight_avoid_human", [](const Traits& t) { return 0.1 + ((1 - t.E) * (0.5 + t.N)); }},
        {"weight_attack_monster", [](const Traits& t) { return 0.1 + ((t.E * t.ENERGY_LEVEL) * (2.5 - t.N)); }},
        {"weight_attack_human", [](const Traits& t) { return 0.02 + (((1 - t.A) * t.ENERGY_LEVEL) * 0.6); }},
        {"weight_exchange_with_human", [](const Traits& t) { return 0.1 + (t.A * 1.5); }},
        {"weight_explore", [](const Traits& t) { return 0.2 + (t.O * 2); }},
    };
    return table;
}

struct Formula {
    std::string field;
    std::string text;
    Lambda lambda = nullptr;
};

[[noreturn]] void stop(const std::string& message) {
    std::fprintf(stderr, "expr_eval: %s\n", message.c_str());
    std::exit(1);
}

std::vector<Formula> load_formulas() {
    const std::string path = std::string(QM_SOURCE_DIR) + "/datafiles/configurations.json";
    const std::optional<std::string> text = engine::file_read_all(path);
    if (!text) stop("cannot read " + path);
    const engine::RValue config = engine::json_parse_data(qm::json_remove_comments(*text));
    std::vector<Formula> formulas;
    for (const auto& [field, value] : config.struct_value().fields()) {
        if (field.rfind("weight_", 0) != 0 || !value.is_string()) continue;
        const auto twin = lambdas().find(field);
        if (twin == lambdas().end()) stop(field + " has no C++ twin in bench/expr_eval.cpp");
        formulas.push_back({field, value.string_value(), twin->second});
    }
    if (formulas.empty()) stop("no weight_ expressions in " + path);
    return formulas;
}

const std::vector<Formula>& formulas() {
    static const std::vector<Formula> all = load_formulas();
    return all;
}

mu::Parser make_muparser(const Formula& formula, Traits& vars) {
    mu::Parser parser;
    parser.DefineVar("O", &vars.O);
    parser.DefineVar("C", &vars.C);
    parser.DefineVar("E", &vars.E);
    parser.DefineVar("A", &vars.A);
    parser.DefineVar("N", &vars.N);
    parser.DefineVar("ENERGY_LEVEL", &vars.ENERGY_LEVEL);
    parser.SetExpr(formula.text);
    return parser;
}

qm::ConfigExpression make_wrapper(const Formula& formula) {
    const qm::CompiledExpression compiled = qm::GmlCompiler().compile_expression_from_string(formula.text);
    return qm::ConfigExpression(formula.field, compiled);  // as the configuration loader makes it
}

void BM_Compiled(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(formula.text);
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        qm::write_expression_inputs({t.O, t.C, t.E, t.A, t.N, t.ENERGY_LEVEL, {}, {}, {}});
        engine::RValue value = expression();
        benchmark::DoNotOptimize(value);
    }
}

void BM_EvalOnly(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(formula.text);
    qm::write_expression_inputs({});
    engine::GlobalSlot* const slots[6] = {&engine::global_slot("O"), &engine::global_slot("C"),
                                          &engine::global_slot("E"), &engine::global_slot("A"),
                                          &engine::global_slot("N"), &engine::global_slot("ENERGY_LEVEL")};
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        slots[0]->set_real(t.O);
        slots[1]->set_real(t.C);
        slots[2]->set_real(t.E);
        slots[3]->set_real(t.A);
        slots[4]->set_real(t.N);
        slots[5]->set_real(t.ENERGY_LEVEL);
        engine::RValue value = expression();
        benchmark::DoNotOptimize(value);
    }
}

// The compiled expression with its six trait inputs bound by address and changed by plain stores, as the
// yardstick's bound variables are.
void BM_EvalBound(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(formula.text);
    qm::write_expression_inputs({});
    double* const inputs[6] = {engine::global_slot("O").bind_real(), engine::global_slot("C").bind_real(),
                               engine::global_slot("E").bind_real(), engine::global_slot("A").bind_real(),
                               engine::global_slot("N").bind_real(),
                               engine::global_slot("ENERGY_LEVEL").bind_real()};
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        *inputs[0] = t.O;
        *inputs[1] = t.C;
        *inputs[2] = t.E;
        *inputs[3] = t.A;
        *inputs[4] = t.N;
        *inputs[5] = t.ENERGY_LEVEL;
        engine::RValue value = expression();
        benchmark::DoNotOptimize(value);
    }
}

void BM_Wrapper(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    const qm::ConfigExpression field = make_wrapper(formula);
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        const PersonalityTraits traits{t.O, t.C, t.E, t.A, t.N};
        double value = field.number(traits, engine::RValue(t.ENERGY_LEVEL));
        benchmark::DoNotOptimize(value);
    }
}

void BM_Lambda(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        benchmark::DoNotOptimize(t);
        double value = formula.lambda(t);
        benchmark::DoNotOptimize(value);
    }
}

void BM_MuParser(benchmark::State& state) {
    const Formula& formula = formulas()[state.range(0)];
    state.SetLabel(formula.field);
    Traits vars{};
    mu::Parser parser = make_muparser(formula, vars);
    std::size_t i = 0;
    for (auto _ : state) {
        vars = trait_sets()[i++ & 63];
        double value = parser.Eval();
        benchmark::DoNotOptimize(value);
    }
}

// What EvalOnly's six in-place writes cost alone, so that the evaluation's own share of BM_EvalOnly shows.
void BM_SlotWritesOnly(benchmark::State& state) {
    qm::write_expression_inputs({});
    engine::GlobalSlot* const slots[6] = {&engine::global_slot("O"), &engine::global_slot("C"),
                                          &engine::global_slot("E"), &engine::global_slot("A"),
                                          &engine::global_slot("N"), &engine::global_slot("ENERGY_LEVEL")};
    std::size_t i = 0;
    for (auto _ : state) {
        const Traits& t = trait_sets()[i++ & 63];
        slots[0]->set_real(t.O);
        slots[1]->set_real(t.C);
        slots[2]->set_real(t.E);
        slots[3]->set_real(t.A);
        slots[4]->set_real(t.N);
        slots[5]->set_real(t.ENERGY_LEVEL);
        benchmark::ClobberMemory();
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

// The four agree on every trait set before anything is timed.
void check_agreement() {
    for (const Formula& formula : formulas()) {
        const qm::CompiledExpression expression = qm::GmlCompiler().compile_expression_from_string(formula.text);
        const qm::ConfigExpression field = make_wrapper(formula);
        Traits vars{};
        mu::Parser parser = make_muparser(formula, vars);
        for (const Traits& t : trait_sets()) {
            qm::write_expression_inputs({t.O, t.C, t.E, t.A, t.N, t.ENERGY_LEVEL, {}, {}, {}});
            const double ours = expression().real_value();
            vars = t;
            const double wrapped = field.number(PersonalityTraits{t.O, t.C, t.E, t.A, t.N}, engine::RValue(t.ENERGY_LEVEL));
            if (ours != formula.lambda(t) || ours != wrapped || ours != parser.Eval())
                stop("the evaluations of " + formula.field + " disagree");
        }
    }
}

void register_benchmarks() {
    check_agreement();
    const auto count = static_cast<int64_t>(formulas().size());
    benchmark::RegisterBenchmark("BM_Compiled", BM_Compiled)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_EvalOnly", BM_EvalOnly)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_EvalBound", BM_EvalBound)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_Wrapper", BM_Wrapper)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_Lambda", BM_Lambda)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_MuParser", BM_MuParser)->DenseRange(0, count - 1);
    benchmark::RegisterBenchmark("BM_WriteInputsOnly", BM_WriteInputsOnly);
    benchmark::RegisterBenchmark("BM_SlotWritesOnly", BM_SlotWritesOnly);
}

const bool kRegistered = (register_benchmarks(), true);

}  // namespace
