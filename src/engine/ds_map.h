// The platform's map: keys are numbers (reals, int64s and bools by their numeric value), strings, or shared
// values (structs, arrays, methods) by identity. Iteration (`find_first`, `find_next`, ...) runs in insertion
// order, which stays the same while the map is not changed and is the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/rvalue.h"

namespace engine {

class DsMap {
public:
    DsMap() = default;
    DsMap(const DsMap& other);
    DsMap& operator=(const DsMap& other);

    // Adds the pair only when the key is absent; true when it was added.
    bool add(const RValue& key, RValue value);
    // Adds the pair or replaces the value of an existing key (which keeps its place).
    void set(const RValue& key, RValue value);
    bool exists(const RValue& key) const;
    // The value of the key; undefined when it is absent.
    RValue find_value(const RValue& key) const;
    // Pointer to the value of the key, nullptr when absent; valid until the key is removed.
    RValue* find(const RValue& key);
    // Removes the key; false when it was absent.
    bool remove(const RValue& key);
    void clear();
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Keys in iteration order; undefined past either end, for an empty map, and for a key that is absent.
    RValue find_first() const;
    RValue find_last() const;
    RValue find_next(const RValue& key) const;
    RValue find_previous(const RValue& key) const;

    // Appends the keys (values) in iteration order.
    void append_keys(Array& out) const;
    void append_values(Array& out) const;

    // The pairs in iteration order.
    const std::list<std::pair<RValue, RValue>>& entries() const { return entries_; }

private:
    // A key reduced to what identifies it.
    struct Key {
        enum class Tag : uint8_t { Number, String, Shared, Undefined, Pointer };
        Tag tag = Tag::Undefined;
        double number = 0.0;
        std::string text;
        const void* identity = nullptr;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Entries = std::list<std::pair<RValue, RValue>>;

    static Key make_key(const RValue& key);
    Entries::const_iterator locate(const RValue& key) const;

    Entries entries_;
    std::unordered_map<Key, Entries::iterator, KeyHash> index_;
};

}  // namespace engine
