// The terminal operators: pick one element or an extreme, call back per element, or collect the elements.
#include "engine/ds_registry.h"
#include "iter/iterable.h"
#include "iter/value_order.h"

namespace qm {

namespace {

// Calls `visit` with each remaining element of `seq`, in order.
template <typename Visit>
void walk(const Iterable& seq, Visit visit) {
    while (iterator_move_next(seq.iterator).truthy()) visit(iterator_get(seq.iterator));
}

// The extreme element: only a strictly better candidate replaces the best, so the earliest of equals wins and a
// candidate that cannot be ordered against the best never replaces it.
template <typename Better>
RValue extreme(const Iterable& seq, const RValue& defaultValue, const RValue& keyFunc, Better better) {
    RValue best;
    if (keyFunc.is_undefined()) {
        walk(seq, [&](const RValue& element) {
            if (best.is_undefined() || better(element, best)) best = element;
        });
    } else {
        RValue bestKey;
        walk(seq, [&](const RValue& element) {
            const RValue args[] = {element};
            RValue key = keyFunc.call(args);
            if (bestKey.is_undefined() || better(key, bestKey)) {
                best = element;
                bestKey = std::move(key);
            }
        });
    }
    return best.is_undefined() ? defaultValue : best;
}

}  // namespace

RValue Iterable::first(const RValue& defaultValue, const RValue& condFunc) const {
    if (condFunc.is_undefined()) {
        return iterator_move_next(iterator).truthy() ? iterator_get(iterator) : defaultValue;
    }
    while (iterator_move_next(iterator).truthy()) {
        RValue element = iterator_get(iterator);
        const RValue args[] = {element};
        if (condFunc.call(args).truthy()) return element;
    }
    return defaultValue;
}

RValue Iterable::min_value(const RValue& defaultValue, const RValue& keyFunc) const {
    return extreme(*this, defaultValue, keyFunc, ordered_less);
}

RValue Iterable::max_value(const RValue& defaultValue, const RValue& keyFunc) const {
    return extreme(*this, defaultValue, keyFunc, ordered_greater);
}

void Iterable::for_each(const RValue& func) const {
    double index = 0;
    walk(*this, [&](const RValue& element) {
        const RValue args[] = {element, index};
        func.call(args);
        index += 1;
    });
}

RValue Iterable::create_array() const {
    RValue result = RValue::array();
    engine::Array& elements = result.array_value();
    walk(*this, [&](const RValue& element) { elements.push_back(element); });
    return result;
}

// The handle is looked up for each element: a bad one fails at the first element, never on an empty sequence.
void Iterable::add_to_list(const RValue& list) const {
    walk(*this, [&](const RValue& element) { engine::ds_list_add(engine::ds_index(list), element); });
}

void Iterable::enqueue_to_queue(const RValue& queue) const {
    walk(*this, [&](const RValue& element) { engine::ds_queue_enqueue(engine::ds_index(queue), element); });
}

void Iterable::push_to_stack(const RValue& stack) const {
    walk(*this, [&](const RValue& element) { engine::ds_stack_push(engine::ds_index(stack), element); });
}

}  // namespace qm
