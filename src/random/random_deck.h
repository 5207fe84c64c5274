// A shuffle bag: deals its elements in cycles, each stored element exactly once per cycle, in an order drawn with
// the caller's generator when the cycle starts. Each cycle permutes the order the previous one left, so the dealt
// sequence depends on the generator's whole history. Only the draw that starts a cycle touches the generator.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "random/rng.h"

namespace qm {

template <class T>
class RandomDeck {
public:
    RandomDeck() = default;
    RandomDeck(std::initializer_list<T> elements) : _elements(elements) {}
    explicit RandomDeck(std::vector<T> elements) : _elements(std::move(elements)) {}

    // The next element, or the default when the deck is empty (the generator is then not used).
    T draw_one(Rng& rng, T default_value = T{}) {
        if (_elements.empty()) return default_value;
        if (_runningIndex == 0) rng.rng_array_shuffle(_elements);
        T value = _elements[_runningIndex];
        if (++_runningIndex >= _elements.size()) _runningIndex = 0;
        return value;
    }

    std::size_t get_size() const { return _elements.size(); }
    // The elements in their current dealing order.
    const std::vector<T>& elements() const { return _elements; }

private:
    std::vector<T> _elements;
    std::size_t _runningIndex = 0;  // 0: the next draw starts a new cycle
};

// A deck holding a copy of the array's elements, in order; shuffling the deck never reorders the array.
template <class T>
RandomDeck<T> random_deck_from_array(const std::vector<T>& array) {
    return RandomDeck<T>(array);
}

}  // namespace qm
