// A priority queue with the platform's exact order rules, which seeded simulations depend on (path-finding ties,
// weighted orderings), so a binary heap would not do:
// - entries stay in one array in insertion order;
// - the minimum (maximum) is found by a scan from index 0 in which a later entry replaces the candidate only when
//   its priority is smaller (greater) by more than 1e-08, so the earliest of equal entries wins;
// - removing an entry moves the last entry into its place;
// - `find_priority` reports the priority of the first entry whose value equals the given one.
// Values and priorities sit in two parallel arrays so the scans run over contiguous doubles. Storage is kept on
// `clear`, so a queue reused across searches allocates nothing in steady state.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// How much better a later entry must be to win a scan.
inline constexpr double kPriorityTieEpsilon = 1e-08;

template <typename T, typename Equal = std::equal_to<T>>
class PriorityQueue {
public:
    PriorityQueue() = default;
    explicit PriorityQueue(Equal equal) : equal_(std::move(equal)) {}

    std::size_t size() const { return priorities_.size(); }
    bool empty() const { return priorities_.empty(); }
    // Forgets every entry but keeps the storage.
    void clear() {
        values_.clear();
        priorities_.clear();
    }
    void reserve(std::size_t capacity) {
        values_.reserve(capacity);
        priorities_.reserve(capacity);
    }

    void add(T value, double priority) {
        values_.push_back(std::move(value));
        priorities_.push_back(priority);
    }

    // Index of the entry the rules pick as minimum (maximum); 0 when empty.
    std::size_t min_index() const { return scan<false>(); }
    std::size_t max_index() const { return scan<true>(); }

    // The value of the minimum (maximum) entry; nullptr when the queue is empty.
    const T* find_min() const { return empty() ? nullptr : &values_[min_index()]; }
    const T* find_max() const { return empty() ? nullptr : &values_[max_index()]; }
    std::optional<double> min_priority() const {
        if (empty()) return std::nullopt;
        return priorities_[min_index()];
    }
    std::optional<double> max_priority() const {
        if (empty()) return std::nullopt;
        return priorities_[max_index()];
    }

    // Removes the minimum (maximum) entry and returns its value; nullopt when empty.
    std::optional<T> delete_min() {
        if (empty()) return std::nullopt;
        return remove_at(min_index());
    }
    std::optional<T> delete_max() {
        if (empty()) return std::nullopt;
        return remove_at(max_index());
    }
    // Removes the minimum (maximum) into `out`, also giving its priority; false when empty. No optional is built,
    // for the hot loops.
    bool pop_min(T& out, double& priority) {
        if (empty()) return false;
        const std::size_t i = min_index();
        priority = priorities_[i];
        out = remove_at(i);
        return true;
    }
    bool pop_max(T& out, double& priority) {
        if (empty()) return false;
        const std::size_t i = max_index();
        priority = priorities_[i];
        out = remove_at(i);
        return true;
    }

    // Index of the first entry whose value equals `value`; size() when there is none.
    std::size_t index_of(const T& value) const {
        const std::size_t n = values_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (equal_(values_[i], value)) return i;
        }
        return n;
    }
    bool contains(const T& value) const { return index_of(value) < size(); }
    // The priority of the first entry holding `value`; nullopt when none does.
    std::optional<double> find_priority(const T& value) const {
        const std::size_t i = index_of(value);
        if (i == size()) return std::nullopt;
        return priorities_[i];
    }
    // Sets the priority of the first entry holding `value`, in place; false when none does.
    bool change_priority(const T& value, double priority) {
        const std::size_t i = index_of(value);
        if (i == size()) return false;
        priorities_[i] = priority;
        return true;
    }
    // Removes the first entry holding `value` (the last entry takes its place); false when none does.
    bool delete_value(const T& value) {
        const std::size_t i = index_of(value);
        if (i == size()) return false;
        remove_at(i);
        return true;
    }

    // Entries in their current array order, for copies, tests and debugging.
    const std::vector<T>& values() const { return values_; }
    const std::vector<double>& priorities() const { return priorities_; }

    // Removes entry `i`; the last entry moves into its place.
    T remove_at(std::size_t i) {
        T out = std::move(values_[i]);
        const std::size_t last = values_.size() - 1;
        if (i != last) {
            values_[i] = std::move(values_[last]);
            priorities_[i] = priorities_[last];
        }
        values_.pop_back();
        priorities_.pop_back();
        return out;
    }

private:
    // One pass from index 0; a later entry takes over only when better than the candidate by more than the epsilon.
    template <bool Greatest>
    std::size_t scan() const {
        const std::size_t n = priorities_.size();
        if (n == 0) return 0;
        const double* p = priorities_.data();
        std::size_t best = 0;
        double best_priority = p[0];
        for (std::size_t i = 1; i < n; ++i) {
            const double margin = Greatest ? p[i] - best_priority : best_priority - p[i];
            if (margin > kPriorityTieEpsilon) {
                best = i;
                best_priority = p[i];
            }
        }
        return best;
    }

    std::vector<T> values_;
    std::vector<double> priorities_;
    [[no_unique_address]] Equal equal_{};
};

}  // namespace engine
