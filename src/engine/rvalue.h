// The dynamically typed value the game's data are made of: undefined, real, int64, bool, string, array
// (shared by reference), struct (ordered fields, shared by reference, with its constructor's name), method
// (callable, optionally bound to a self) and pointer. Reals, int64s and bools never allocate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/compare.h"

namespace engine {

class RValue;
class Struct;
class Method;

using Array = std::vector<RValue>;
using ArrayRef = std::shared_ptr<Array>;
using StructRef = std::shared_ptr<Struct>;
using MethodRef = std::shared_ptr<Method>;

// Kind numbers as the platform reports them in its invalid-type error texts.
enum class Kind : uint8_t {
    Real = 0,
    String = 1,
    Array = 2,
    Pointer = 3,
    Undefined = 5,
    Struct = 6,
    Method = 8,
    Int64 = 10,
    Bool = 13,
};

// An error the platform raises: arithmetic, conversion, call and data-structure errors. The message is the
// platform's exact text, and callers (and tests) compare it.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// A value thrown by game code (`throw <value>`): a string, a record, anything.
class ThrownValue : public std::exception {
public:
    explicit ThrownValue(RValue value);
    const RValue& value() const { return *value_; }
    const char* what() const noexcept override;

private:
    std::shared_ptr<RValue> value_;
    std::string text_;
};

enum class PointerValue : uint8_t { Null, Invalid };

class RValue {
public:
    RValue() noexcept : kind_(Kind::Undefined), i_(0) {}
    RValue(double value) noexcept : kind_(Kind::Real), r_(value) {}
    RValue(int value) noexcept : kind_(Kind::Real), r_(value) {}
    RValue(bool value) noexcept : kind_(Kind::Bool), b_(value) {}
    RValue(const char* text);
    RValue(std::string text);
    RValue(std::string_view text);
    RValue(ArrayRef array);
    RValue(StructRef record);
    RValue(MethodRef method);
    RValue(PointerValue pointer) noexcept : kind_(Kind::Pointer), i_(static_cast<int64_t>(pointer)) {}

    RValue(const RValue&) = default;
    RValue(RValue&&) noexcept = default;
    RValue& operator=(const RValue&) = default;
    RValue& operator=(RValue&&) noexcept = default;
    // The last reference to an array, struct or method releases what it holds without recursion, so a value
    // nested thousands of levels deep cannot exhaust the stack when it goes.
    ~RValue() {
        if ((kind_ == Kind::Array || kind_ == Kind::Struct || kind_ == Kind::Method) && heap_.use_count() == 1)
            release_last_reference();
    }

    static RValue undefined() { return {}; }
    static RValue real(double value) { return RValue(value); }
    static RValue int64(int64_t value) noexcept;
    static RValue boolean(bool value) { return RValue(value); }
    static RValue string(std::string text) { return RValue(std::move(text)); }
    // A new array holding the given elements.
    static RValue array(Array elements = {});
    // A new struct; `constructor` is the name `instanceof` reports ("struct" for a plain literal).
    static RValue record(std::string constructor = "struct");

    Kind kind() const { return kind_; }
    bool is_undefined() const { return kind_ == Kind::Undefined; }
    bool is_real() const { return kind_ == Kind::Real; }
    bool is_int64() const { return kind_ == Kind::Int64; }
    bool is_bool() const { return kind_ == Kind::Bool; }
    // Real, int64 or bool: the kinds arithmetic treats as numbers.
    bool is_numeric() const { return kind_ == Kind::Real || kind_ == Kind::Int64 || kind_ == Kind::Bool; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_struct() const { return kind_ == Kind::Struct; }
    bool is_method() const { return kind_ == Kind::Method; }
    bool is_pointer() const { return kind_ == Kind::Pointer; }

    // The platform's `typeof` name: "number", "int64", "bool", "string", "array", "struct", "method", "ptr",
    // "undefined".
    std::string_view type_name() const;

    // Conversions with the platform's rules and error texts.
    // Numbers as they are; a string by its leading number (parse_leading_number), else the error
    // "unable to convert string "%s" to number"; other kinds "unable to convert <typeof> to number".
    double to_real() const;
    // Reals truncated toward zero (NaN reads 0, out of range saturates); bools 0/1; a string by its leading
    // integer after blanks and an optional sign ("unable to convert string "%s" to int64" when it has none or
    // it overflows); "I64 argument is undefined"; "INT64 argument is array"; pointers null 0, invalid -1;
    // structs and methods "INT64 argument is <typeof>".
    int64_t to_int64() const;
    // Reals > 0.5, bools, int64 > 0; undefined false; struct and method true; pointer: not null. A string by
    // its leading number > 0.5, else "true"/"false" in any case, else "unable to convert string "%s" to bool";
    // an array raises "bool argument is array".
    bool truthy() const;
    // The platform's `string(value)`. Strings unchanged; reals by real_to_string; int64 as digits; undefined
    // "undefined"; bools "true"/"false"; pointers "null"/"invalid"; methods "function <name>" (or "function");
    // arrays "[1, \"a\", [2]]" (strings quoted inside containers); structs call their own `toString` method
    // when they have one, else "{ a: 1, b: \"x\" }" (empty: "{ }"), in field order. Containers nested deeper
    // than 16 print as "[...]" / "{...}".
    std::string to_string() const;

    // Direct access; each requires the matching kind (checked: a wrong kind raises PlatformError).
    double real_value() const;
    // The real without the kind check, for hot paths that have just asked is_real().
    double real_unchecked() const noexcept { return r_; }
    // Where a real keeps its number (none for other kinds): stores through it change the number in place, until
    // a value of another kind is written over this one.
    double* real_address() noexcept { return kind_ == Kind::Real ? &r_ : nullptr; }
    // Makes this value the real `value`, the same as assigning RValue(value), in place. A real shares nothing,
    // so writing a real over a real stores the number alone, which keeps hot writes of numbers cheap.
    void assign_real(double value) noexcept {
        if (kind_ != Kind::Real) [[unlikely]] {
            heap_.reset();
            kind_ = Kind::Real;
        }
        r_ = value;
    }
    int64_t int64_value() const;
    bool bool_value() const;
    const std::string& string_value() const;
    Array& array_value() const;
    ArrayRef array_ref() const;
    Struct& struct_value() const;
    StructRef struct_ref() const;
    Method& method_value() const;
    MethodRef method_ref() const;
    PointerValue pointer_value() const;

    // Identity of a shared value (array, struct, method); nullptr for the other kinds.
    const void* identity() const { return heap_.get(); }

    // Calls a method value (or a built-in function handle: a number, looked up through the resolver set with
    // set_function_handle_resolver) with the given arguments. An unknown handle raises "attempting to call
    // invalid function with script index %d"; any other kind "argument is not a method, unable to call".
    RValue call(std::span<const RValue> args = {}) const;

private:
    void release_last_reference() noexcept;

    Kind kind_;
    union {
        double r_;
        int64_t i_;
        bool b_;
    };
    std::shared_ptr<void> heap_;  // std::string, Array, Struct or Method
};

// A struct: named fields in insertion order, shared by reference, with its constructor's name.
class Struct {
public:
    explicit Struct(std::string constructor = "struct");
    Struct(const Struct& other);
    Struct(Struct&&) noexcept;
    Struct& operator=(const Struct& other);
    Struct& operator=(Struct&&) noexcept;
    ~Struct();

    const std::string& constructor_name() const { return constructor_; }
    void set_constructor_name(std::string name) { constructor_ = std::move(name); }

    bool has(std::string_view name) const;
    // Undefined when the field is missing.
    RValue get(std::string_view name) const;
    // Adds the field at the end when it is new; keeps its place otherwise.
    void set(std::string_view name, RValue value);
    bool remove(std::string_view name);
    // Pointer to the field's value, or nullptr when missing; stays valid until the next set or remove.
    RValue* find(std::string_view name);
    const RValue* find(std::string_view name) const;

    std::size_t size() const { return fields_.size(); }
    std::vector<std::string> names() const;
    const std::vector<std::pair<std::string, RValue>>& fields() const { return fields_; }

private:
    struct NameIndex;
    // A record of a few fields is searched in order; a large one (a document read from a file) keeps an index
    // of its names, so filling and reading it stays linear in its size.
    static constexpr std::size_t kIndexFrom = 16;
    void rebuild_index();
    std::size_t position_of(std::string_view name) const;  // fields_.size() when missing

    std::string constructor_;
    std::vector<std::pair<std::string, RValue>> fields_;
    std::unique_ptr<NameIndex> index_;  // null below kIndexFrom fields
};

// A callable value. `self` is the value it is bound to (undefined when unbound); `args` are the positional
// arguments, of which a missing one reads as undefined.
using NativeFunction = std::function<RValue(const RValue& self, std::span<const RValue> args)>;

class Method {
public:
    Method(NativeFunction function, RValue self = {}, std::string name = {});

    const RValue& self() const { return self_; }
    const std::string& name() const { return name_; }
    RValue call(std::span<const RValue> args) const { return function_(self_, args); }
    // Calls with `caller` as self when the method is unbound (the platform runs an unbound function with the
    // calling instance or struct as self); a bound method keeps its own self.
    RValue call_as(const RValue& caller, std::span<const RValue> args) const;
    // The same function bound to another self (a new method value).
    MethodRef bind(RValue self) const;

private:
    NativeFunction function_;
    RValue self_;
    std::string name_;
};

// Maps a built-in function handle (a number used as a function) to its callable; nullptr when unknown. The
// expression layer registers its table here.
using FunctionHandleResolver = std::function<MethodRef(int32_t index)>;
void set_function_handle_resolver(FunctionHandleResolver resolver);

// A new method value.
RValue make_method(NativeFunction function, RValue self = {}, std::string name = {});

// Reads argument `index`, undefined when it is missing.
inline const RValue& arg(std::span<const RValue> args, std::size_t index) {
    static const RValue missing;
    return index < args.size() ? args[index] : missing;
}

// The platform's value comparison: numbers (real, int64, bool as 0/1) within epsilon (two int64s exactly),
// strings by text, a number and a string when the string begins (after blanks) with a number of exactly that
// value, arrays/structs/methods by identity, pointers by value, undefined only with undefined; other pairs
// are unequal without error.
bool values_equal(const RValue& a, const RValue& b);
// Ordering: numbers tolerant by epsilon (two int64s exactly), strings by unsigned bytes. An array against a
// number, bool or struct raises "Illegal array use"; other incomparable pairs are neither less nor greater.
bool value_less(const RValue& a, const RValue& b);
bool value_greater(const RValue& a, const RValue& b);

// The arithmetic of the platform, as a compound assignment to a copy of the left value. A real or bool left
// works in doubles; an int64 left with an int64 or bool right in wrapping integers ("divide by zero",
// "unable to mod by 0"), otherwise in doubles; a string left concatenates with "+" (a non-string right is
// "unable to add a number to string"), is read as a number for "-", "/", "%", and is the invalid-type error
// for "*"; a number times a string repeats it; other left kinds, and right values with no number, raise
// "invalid type for <op>= lhs=%s (type=%d), rhs=%s (type=%d)". Real "/" is IEEE; real "%" is fmod.
// value_int_divide truncates (op name "div" in its error); the bitwise ones work on to_int64 and give int64;
// value_negate gives the double -to_real(x).
RValue value_add(const RValue& a, const RValue& b);
RValue value_subtract(const RValue& a, const RValue& b);
RValue value_multiply(const RValue& a, const RValue& b);
RValue value_divide(const RValue& a, const RValue& b);
RValue value_modulo(const RValue& a, const RValue& b);
RValue value_int_divide(const RValue& a, const RValue& b);
RValue value_bit_and(const RValue& a, const RValue& b);
RValue value_bit_or(const RValue& a, const RValue& b);
RValue value_bit_xor(const RValue& a, const RValue& b);
RValue value_negate(const RValue& x);

// Reads the longest leading decimal number of `text` after leading blanks (space, tab, CR, LF, VT, FF): an
// optional sign, digits with at most one "." (".5" and "5." count, "." alone does not), and an exponent only
// when digits follow the "e". No locale, no "inf"/"nan" words, no hexadecimal. False when there is none.
bool parse_leading_number(std::string_view text, double& out);
// A text that is one finite number and nothing else (blanks around it allowed), read as parse_leading_number
// reads it: "42" and " -1.5e3 " are numbers, "42abc", "abc", "" and "1e999" are not.
bool parse_whole_number(std::string_view text, double& out);
// The platform's text form of a real: "%lld" when whole, "%.2f" otherwise, "NaN", "inf", "-inf"; C locale.
std::string real_to_string(double value);

}  // namespace engine
