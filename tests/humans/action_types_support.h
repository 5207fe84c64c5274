// Configurations for the action-type, target-choice, exchange and report tests: expressions written as C++
// functions of the variables a configuration expression reads (O, C, E, A, N, ENERGY_LEVEL, DISTANCE).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/globals.h"
#include "engine/rvalue.h"
#include "humans/human_action_type.h"
#include "startup/game_configurations.h"

namespace qm::test::types {

struct ExprInputs {
    double o, c, e, a, n, energy_level, distance;
};

inline double input(const char* name) {
    const engine::RValue v = engine::variable_global_get(name);
    return v.is_undefined() ? 0.0 : v.to_real();
}

// A configuration expression that computes `f` of its inputs.
inline ConfigExpression expr(std::string field, std::function<double(const ExprInputs&)> f) {
    return ConfigExpression(field, [f] {
        return engine::RValue(f({input("O"), input("C"), input("E"), input("A"), input("N"), input("ENERGY_LEVEL"),
                                 input("DISTANCE")}));
    });
}
inline ConfigExpression constant(std::string field, double value) {
    return expr(std::move(field), [value](const ExprInputs&) { return value; });
}

// Installs a configuration for one test and puts the previous one back afterwards.
class ConfigsScope {
public:
    explicit ConfigsScope(std::shared_ptr<GameConfigurations> configs) : saved_(Configs) { Configs = configs; }
    ~ConfigsScope() { Configs = saved_; }
    ConfigsScope(const ConfigsScope&) = delete;
    ConfigsScope& operator=(const ConfigsScope&) = delete;

private:
    std::shared_ptr<const GameConfigurations> saved_;
};

// The action types exist once per test program; the first test that needs them makes them.
inline void ensure_action_types() {
    if (all_human_action_types.empty()) initialize_human_action_types();
}

}  // namespace qm::test::types
