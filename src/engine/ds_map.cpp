/*
 * Implements the map as a std::list of (key, value) pairs in insertion order, plus an
 * unordered_map from each normalized key to its list node. std::list iterators stay valid while
 * other nodes are added or removed, so the index can keep them. Each change has to update both
 * containers together. make_key reduces a value to what identifies it: one double for every
 * numeric kind, the text for strings, a number for pointers, and identity for other shared values.
 * This way, equal keys of different kinds share one entry.
 */
#include "engine/ds_map.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {

// Rebuilt through operator= because the other map's index points into its own list; a copied index
// would point there too.
DsMap::DsMap(const DsMap& other) { *this = other; }

DsMap& DsMap::operator=(const DsMap& other) {
    // Without this check, clear() would empty the source before its entries were copied.
    if (this == &other) return *this;
    clear();
    for (const auto& [key, value] : other.entries_) set(key, value);
    return *this;
}

bool DsMap::Key::operator==(const Key& other) const {
    if (tag != other.tag) return false;
    switch (tag) {
        // Compares bits, so make_key must have already merged -0 with 0 and all NaNs into one.
        case Tag::Number: return std::bit_cast<uint64_t>(number) == std::bit_cast<uint64_t>(other.number);
        case Tag::String: return text == other.text;
        case Tag::Shared: return identity == other.identity;
        case Tag::Undefined: return true;
        case Tag::Pointer: return number == other.number;
    }
    return false;
}

std::size_t DsMap::KeyHash::operator()(const Key& key) const {
    switch (key.tag) {
        case Key::Tag::Number:
        case Key::Tag::Pointer:
            // The tag is mixed in so that a Number and a Pointer with the same value hash
            // differently.
            return std::hash<uint64_t>{}(std::bit_cast<uint64_t>(key.number)) ^ static_cast<std::size_t>(key.tag);
        case Key::Tag::String: return std::hash<std::string>{}(key.text);
        case Key::Tag::Shared: return std::hash<const void*>{}(key.identity);
        case Key::Tag::Undefined: return 0x9e3779b9u;
    }
    return 0;
}

DsMap::Key DsMap::make_key(const RValue& key) {
    Key out;
    if (key.is_numeric()) {
        out.tag = Key::Tag::Number;
        // Every numeric kind becomes a double, so true, int64 1 and 1.0 are one key.
        double n = key.is_int64() ? static_cast<double>(key.int64_value())
                   : key.is_bool() ? (key.bool_value() ? 1.0 : 0.0)
                                   : key.real_value();
        if (n == 0.0) n = 0.0;                                      // -0 and 0 are one key
        if (std::isnan(n)) n = std::numeric_limits<double>::quiet_NaN();  // and every NaN is one key
        out.number = n;
    } else if (key.is_string()) {
        out.tag = Key::Tag::String;
        out.text = key.string_value();
    } else if (key.is_pointer()) {
        out.tag = Key::Tag::Pointer;
        out.number = static_cast<double>(key.pointer_value());
    } else if (!key.is_undefined()) {
        out.tag = Key::Tag::Shared;
        out.identity = key.identity();
    }
    return out;
}

DsMap::Entries::const_iterator DsMap::locate(const RValue& key) const {
    auto it = index_.find(make_key(key));
    return it == index_.end() ? entries_.end() : Entries::const_iterator(it->second);
}

bool DsMap::add(const RValue& key, RValue value) {
    Key k = make_key(key);
    if (index_.count(k)) return false;
    // The list keeps the key as first given; a later set with an equal key of another kind keeps
    // that first key.
    entries_.emplace_back(key, std::move(value));
    // The index refers to the node just appended.
    index_.emplace(std::move(k), std::prev(entries_.end()));
    return true;
}

void DsMap::set(const RValue& key, RValue value) {
    Key k = make_key(key);
    auto it = index_.find(k);
    if (it != index_.end()) {
        it->second->second = std::move(value);
        return;
    }
    entries_.emplace_back(key, std::move(value));
    index_.emplace(std::move(k), std::prev(entries_.end()));
}

bool DsMap::exists(const RValue& key) const { return index_.count(make_key(key)) != 0; }

RValue DsMap::find_value(const RValue& key) const {
    auto it = locate(key);
    return it == entries_.end() ? RValue() : it->second;
}

RValue* DsMap::find(const RValue& key) {
    auto it = index_.find(make_key(key));
    return it == index_.end() ? nullptr : &it->second->second;
}

bool DsMap::remove(const RValue& key) {
    auto it = index_.find(make_key(key));
    if (it == index_.end()) return false;
    // Erases the list node through the index entry before erasing that entry, which would
    // otherwise no longer be there to use.
    entries_.erase(it->second);
    index_.erase(it);
    return true;
}

void DsMap::clear() {
    index_.clear();
    entries_.clear();
}

RValue DsMap::find_first() const { return entries_.empty() ? RValue() : entries_.front().first; }
RValue DsMap::find_last() const { return entries_.empty() ? RValue() : entries_.back().first; }

RValue DsMap::find_next(const RValue& key) const {
    auto it = locate(key);
    // Undefined both when the key is absent and when it is the last one.
    if (it == entries_.end() || ++it == entries_.end()) return {};
    return it->first;
}

RValue DsMap::find_previous(const RValue& key) const {
    auto it = locate(key);
    if (it == entries_.end() || it == entries_.begin()) return {};
    return std::prev(it)->first;
}

void DsMap::append_keys(Array& out) const {
    for (const auto& entry : entries_) out.push_back(entry.first);
}

void DsMap::append_values(Array& out) const {
    for (const auto& entry : entries_) out.push_back(entry.second);
}

}  // namespace engine
