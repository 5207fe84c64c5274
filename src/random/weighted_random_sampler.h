// Weighted choice and weighted random ordering of values. A sampler may hold another sampler as one weighted
// entry. Draws come from the `Rng` the caller passes (reproducible from a trial's seed) or, when none is passed,
// from the global generator. Weights compare with the engine's tolerance: a weight of 0.00001 or less never
// enters, and a draw within the tolerance of a running sum picks the earlier entry.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/priority_queue.h"
#include "engine/rvalue.h"
#include "random/rng.h"

namespace qm {

template <class T = engine::RValue>
class WeightedRandomSampler {
public:
    using SamplerRef = std::shared_ptr<WeightedRandomSampler<T>>;

    struct WeightValuePair {
        double weight = 0;
        T value{};
        SamplerRef sampler;  // set for an entry made by add_sampler
        bool value_is_sampler() const { return sampler != nullptr; }
    };

    // Appends the value when weight > 0 (tolerant); otherwise nothing.
    void add(T value, double weight) {
        if (!engine::gt(weight, 0)) return;
        elements.push_back(WeightValuePair{weight, std::move(value), nullptr});
        total_weight += weight;
    }
    // A nested sampler as one entry (shared, not copied). Nesting must form a tree.
    void add_sampler(SamplerRef sampler, double weight) {
        if (!engine::gt(weight, 0)) return;
        elements.push_back(WeightValuePair{weight, T{}, std::move(sampler)});
        total_weight += weight;
    }

    // One value drawn with probability weight / total weight; the default when the total is not above 0 (then
    // nothing is drawn). Nested samplers the walk passes are drawn too, and their draws advance rng.
    T get(const T& default_value = T{}, Rng* rng = nullptr) {
        if (!engine::gt(total_weight, 0)) return default_value;
        const double r = rng ? rng->rng_random(total_weight) : engine::random(total_weight);
        T result = default_value;
        double s = 0;
        const std::size_t n = elements.size();
        for (std::size_t i = 0; i < n && engine::gt(r, s); ++i) {
            const WeightValuePair& entry = elements[i];
            result = entry.value_is_sampler() ? entry.sampler->get(default_value, rng) : entry.value;
            s += entry.weight;
        }
        return result;
    }

    // Writes every plain value of the tree into out from index 0, heavy values tending to come first; returns
    // their number. Elements of out beyond that keep what they held. Nothing happens when the total is not
    // above 0.
    std::size_t get_ordered_array(std::vector<T>& out, Rng* rng = nullptr) {
        if (!engine::gt(total_weight, 0)) return 0;
        engine::PriorityQueue<T, NoEqual> queue;
        _add_to_priority_queue(1, queue, rng);
        const std::size_t count = queue.size();
        if (out.size() < count) out.resize(count);
        for (std::size_t i = 0; i < count; ++i) out[i] = *queue.delete_max();
        return count;
    }

    std::size_t get_num_elements() const { return elements.size(); }

    // Replaces one entry's weight (any weight, zero and negative included); false for an index outside.
    bool change_weight_at(double index, double weight) {
        if (index < 0 || index >= static_cast<double>(elements.size())) return false;
        WeightValuePair& entry = elements[static_cast<std::size_t>(index)];
        const double old = entry.weight;
        entry.weight = weight;
        total_weight = total_weight + (weight - old);
        return true;
    }

    void clear() {
        elements.clear();
        total_weight = 0;
    }

    // Entries in insertion order.
    const std::vector<WeightValuePair>& get_elements() const { return elements; }

    // Running sum of the weights, kept incrementally; callers may read it.
    double total_weight = 0;

private:
    // The queue only adds and removes; it never compares values.
    struct NoEqual {
        bool operator()(const T&, const T&) const { return false; }
    };

    // Each plain value gets a priority drawn uniformly from [0, its share), its share being the product of the
    // shares along its path; one draw per plain value, depth first in insertion order.
    void _add_to_priority_queue(double multiplier, engine::PriorityQueue<T, NoEqual>& queue, Rng* rng) {
        const std::size_t n = elements.size();
        for (std::size_t i = 0; i < n; ++i) {
            const WeightValuePair& entry = elements[i];
            const double share = entry.weight / total_weight;
            if (entry.value_is_sampler()) {
                entry.sampler->_add_to_priority_queue(multiplier * share, queue, rng);
            } else {
                const double bound = multiplier * share;
                const double priority = rng ? rng->rng_random(bound) : engine::random(bound);
                queue.add(entry.value, priority);
            }
        }
    }
    template <class>
    friend class WeightedRandomSampler;

    std::vector<WeightValuePair> elements;
};

// A sampler from a flat array: value 0, weight 0, value 1, weight 1, ... Pairs whose weight is not above 0 are
// skipped; an odd length is an error.
WeightedRandomSampler<engine::RValue> weighted_random_sampler_from_array(const engine::Array& array);

}  // namespace qm
