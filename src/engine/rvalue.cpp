/*
 * Implements the dynamic value type: kind conversions, text forms, cross-kind arithmetic and
 * comparison, struct field storage, callable method values and number parsing. Scalars are held
 * inline. Strings, arrays, structs and methods sit behind a shared heap pointer, and arrays,
 * structs and methods compare by identity. All arithmetic runs through one dispatcher keyed on the
 * left operand's kind. String conversions in to_real, truthy and equality share one
 * locale-independent leading-number reader. Errors are raised as PlatformError.
 */
#include "engine/rvalue.h"

#include <fmt/format.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <locale.h>

#include "engine/saturating_integer.h"

namespace engine {

namespace {

// The blanks skipped before a number; explicit so no locale ever takes part.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
// ASCII digits only, independent of locale.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void fail(const std::string& message) { throw PlatformError(message); }

// Empty until set_function_handle_resolver installs one; call checks for that before using it.
FunctionHandleResolver& handle_resolver() {
    static FunctionHandleResolver resolver;
    return resolver;
}

// Nested containers deeper than this print as "..." so a self-referencing array cannot recurse forever.
constexpr int kMaxTextDepth = 16;

// Declared ahead because nested_text and value_text call each other.
std::string value_text(const RValue& value, int depth);

// A value's text inside an array or struct: strings quoted, so ["1"] and [1] read apart.
std::string nested_text(const RValue& value, int depth) {
    // For example, an array holding the string 1 and the number 1 prints as ["1", 1].
    if (value.is_string()) return "\"" + value.string_value() + "\"";
    return value_text(value, depth);
}

std::string value_text(const RValue& value, int depth) {
    switch (value.kind()) {
    case Kind::Undefined: return "undefined";
    // Whole reals print without decimals and others with two; see real_to_string.
    case Kind::Real: return real_to_string(value.real_value());
    case Kind::Int64: return fmt::format("{}", value.int64_value());
    case Kind::Bool: return value.bool_value() ? "true" : "false";
    case Kind::String: return value.string_value();
    // Any non-null pointer prints as "invalid".
    case Kind::Pointer: return value.pointer_value() == PointerValue::Null ? "null" : "invalid";
    case Kind::Method: {
        const std::string& name = value.method_value().name();
        return name.empty() ? "function" : "function " + name;
    }
    case Kind::Array: {
        if (depth >= kMaxTextDepth) return "[...]";
        std::string text = "[";
        const Array& items = value.array_value();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += ", ";
            text += nested_text(items[i], depth + 1);
        }
        return text + "]";
    }
    case Kind::Struct: {
        const Struct& record = value.struct_value();
        // A record that knows how to print itself (the exception records) does so.
        if (const RValue* to_string = record.find("toString"); to_string && to_string->is_method()) {
            const Method& method = to_string->method_value();
            // An unbound toString is first bound to this struct so that it sees the struct as
            // self; a bound one is called as it is. A non-string result is printed one level
            // deeper.
            RValue result = method.self().is_undefined() ? method.bind(value)->call({}) : method.call({});
            return result.is_string() ? result.string_value() : value_text(result, depth + 1);
        }
        // The depth limit is checked after toString, so a self-printing struct prints its own text
        // at any depth.
        if (depth >= kMaxTextDepth) return "{...}";
        if (record.size() == 0) return "{ }";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [name, field] : record.fields()) {
            if (!first) text += ", ";
            first = false;
            text += name + ": " + nested_text(field, depth + 1);
        }
        return text + " }";
    }
    }
    return "undefined";
}

// The number a numeric kind stands for.
double numeric(const RValue& v) {
    // Non-numeric kinds give 0, so callers check the kind first.
    switch (v.kind()) {
    case Kind::Real: return v.real_value();
    case Kind::Int64: return static_cast<double>(v.int64_value());
    case Kind::Bool: return v.bool_value() ? 1.0 : 0.0;
    default: return 0.0;
    }
}

// Integer value of an int64 or bool.
int64_t integral(const RValue& v) { return v.is_int64() ? v.int64_value() : (v.bool_value() ? 1 : 0); }

enum class Op { Add, Subtract, Multiply, Divide, Modulo };

const char* op_name(Op op) {
    switch (op) {
    case Op::Add: return "+=";
    case Op::Subtract: return "-=";
    case Op::Multiply: return "*=";
    case Op::Divide: return "/=";
    case Op::Modulo: return "%=";
    }
    return "?=";
}

// Kinds appear as their enum values, not their names.
[[noreturn]] void invalid_type(const char* op, const RValue& a, const RValue& b) {
    fail(fmt::format("invalid type for {} lhs={} (type={}), rhs={} (type={})", op, a.to_string(),
                     static_cast<int>(a.kind()), b.to_string(), static_cast<int>(b.kind())));
}

// The right operand as a number: numbers as they are, a string by its leading number (or the conversion
// error); false for kinds that have no number.
bool right_number(const RValue& b, double& out) {
    if (b.is_numeric()) {
        out = numeric(b);
        return true;
    }
    if (b.is_string()) {
        // A string with no leading number makes to_real raise its conversion error rather than
        // returning false.
        out = b.to_real();
        return true;
    }
    return false;
}

RValue repeat(const std::string& text, double count) {
    std::string result;
    if (!(count >= 1.0) || text.empty()) return RValue(std::move(result));
    const double times = std::trunc(count);
    // The size test runs in double, so a huge count throws before the size_t product can wrap.
    // Counts below 1, NaN and empty text return "" above, and a fractional count is truncated, so
    // 2.9 times "ab" gives "abab".
    if (times * static_cast<double>(text.size()) > static_cast<double>(result.max_size()))
        fail("string repetition is too long");
    const auto n = static_cast<std::size_t>(times);
    result.reserve(n * text.size());
    for (std::size_t i = 0; i < n; ++i) result += text;
    return RValue(std::move(result));
}

// Division follows IEEE rules, so x/0 gives an infinity or NaN, while modulo by 0 throws; fmod
// keeps the sign of x, so -7 mod 3 gives -1.
RValue real_op(Op op, double x, double y) {
    switch (op) {
    case Op::Add: return x + y;
    case Op::Subtract: return x - y;
    case Op::Multiply: return x * y;
    case Op::Divide: return x / y;
    case Op::Modulo:
        if (y == 0.0) fail("unable to mod by 0");
        return std::fmod(x, y);
    }
    return {};
}

RValue int_op(Op op, int64_t x, int64_t y) {
    // Wrapping arithmetic through uint64: overflow is defined and the same on every machine.
    const auto ux = static_cast<uint64_t>(x);
    const auto uy = static_cast<uint64_t>(y);
    switch (op) {
    case Op::Add: return RValue::int64(static_cast<int64_t>(ux + uy));
    case Op::Subtract: return RValue::int64(static_cast<int64_t>(ux - uy));
    case Op::Multiply: return RValue::int64(static_cast<int64_t>(ux * uy));
    case Op::Divide:
        if (y == 0) fail("divide by zero");
        // Handled apart because the minimum int64 divided by -1 overflows a signed division; the
        // wrapped negation returns that minimum unchanged.
        if (y == -1) return RValue::int64(static_cast<int64_t>(0 - ux));
        return RValue::int64(x / y);
    case Op::Modulo:
        if (y == 0) fail("unable to mod by 0");
        // Any value mod -1 is 0; answering here avoids the same minimum-value case.
        if (y == -1) return RValue::int64(0);
        // % truncates toward zero, so -7 % 3 is -1.
        return RValue::int64(x % y);
    }
    return {};
}

// The left kind picks the rule. A Real or Bool on the left computes in double. An Int64 with an
// Int64 or Bool on the right stays integral, and other cases go through real_op.
RValue arithmetic(Op op, const RValue& a, const RValue& b) {
    // A number times a string repeats the string.
    if (op == Op::Multiply && a.is_numeric() && b.is_string()) {
        // Only number times string repeats; string times anything is rejected below.
        return repeat(b.string_value(), a.is_int64() ? static_cast<double>(a.int64_value()) : numeric(a));
    }
    double y = 0.0;
    switch (a.kind()) {
    case Kind::Real:
    case Kind::Bool:
        if (!right_number(b, y)) invalid_type(op_name(op), a, b);
        return real_op(op, numeric(a), y);
    case Kind::Int64:
        // Int64 with Bool stays integral, so int64 5 + true gives int64 6; int64 with a real
        // becomes a double.
        if (b.is_int64() || b.is_bool()) return int_op(op, a.int64_value(), integral(b));
        if (!right_number(b, y)) invalid_type(op_name(op), a, b);
        return real_op(op, static_cast<double>(a.int64_value()), y);
    case Kind::String:
        // Addition needs two strings. For subtraction, division and modulo, the left string is
        // read as a number, so "10" - 3 gives 7.
        if (op == Op::Add) {
            if (!b.is_string()) fail("unable to add a number to string");
            return RValue(a.string_value() + b.string_value());
        }
        if (op == Op::Multiply) invalid_type(op_name(op), a, b);
        {
            const double x = a.to_real();
            if (!right_number(b, y)) invalid_type(op_name(op), a, b);
            return real_op(op, x, y);
        }
    default: invalid_type(op_name(op), a, b);
    }
}

// The kinds compared by identity rather than by content.
bool is_shared_kind(Kind k) { return k == Kind::Array || k == Kind::Struct || k == Kind::Method; }

std::string_view kind_name(Kind kind) {
    switch (kind) {
    case Kind::Real: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Pointer: return "ptr";
    case Kind::Undefined: return "undefined";
    case Kind::Struct: return "struct";
    case Kind::Method: return "method";
    case Kind::Int64: return "int64";
    case Kind::Bool: return "bool";
    }
    return "undefined";
}

}  // namespace

// ---- ThrownValue ----

ThrownValue::ThrownValue(RValue value) : value_(std::make_shared<RValue>(std::move(value))) {
    // The text is built here because what() is noexcept and cannot run a throwing to_string; a
    // failing toString leaves the type name instead.
    try {
        text_ = value_->to_string();
    } catch (const std::exception& e) {
        text_ = std::string(value_->type_name());
    }
}

const char* ThrownValue::what() const noexcept { return text_.c_str(); }

// ---- RValue ----

RValue::RValue(const char* text) : RValue(std::string(text ? text : "")) {}
// Every string value, even an empty one, gets its own heap block, so string_value never
// dereferences null.
RValue::RValue(std::string text) : kind_(Kind::String), i_(0), heap_(std::make_shared<std::string>(std::move(text))) {}
RValue::RValue(std::string_view text) : RValue(std::string(text)) {}

// A null ArrayRef becomes a fresh empty array, and likewise for structs, so these kinds always
// hold a container.
RValue::RValue(ArrayRef array) : kind_(Kind::Array), i_(0), heap_(std::move(array)) {
    if (!heap_) heap_ = std::make_shared<Array>();
}
RValue::RValue(StructRef record) : kind_(Kind::Struct), i_(0), heap_(std::move(record)) {
    if (!heap_) heap_ = std::make_shared<Struct>();
}
// Unlike arrays and structs, a null method is an error rather than replaced.
RValue::RValue(MethodRef method) : kind_(Kind::Method), i_(0), heap_(std::move(method)) {
    if (!heap_) fail("a method value needs a function");
}

RValue RValue::int64(int64_t value) noexcept {
    RValue v;
    v.kind_ = Kind::Int64;
    v.i_ = value;
    return v;
}

namespace {

// The containers waiting to be released by the outermost release running on this thread; null when none runs.
// A plain pointer: it needs no destruction at thread or program exit, when static values may still be released.
thread_local std::vector<std::shared_ptr<void>>* pending_releases = nullptr;

}  // namespace

// The outermost call on a thread owns the work list, and nested calls only append to it. Releasing
// a long chain of containers therefore runs as a loop, not one stack frame per level.
void RValue::release_last_reference() noexcept {
    if (pending_releases) {
        // Inside a release: this container waits its turn instead of being released here, one level deeper.
        pending_releases->push_back(std::move(heap_));
        return;
    }
    std::vector<std::shared_ptr<void>> pending;  // allocates only when a container holds another one
    pending_releases = &pending;
    heap_.reset();  // releases this container; the containers it held join `pending`
    while (!pending.empty()) {
        std::shared_ptr<void> next = std::move(pending.back());
        pending.pop_back();
        next.reset();  // releases one container; the containers it held join `pending`
    }
    // Cleared only once the list is empty, so containers released inside the loop also queue
    // instead of recursing.
    pending_releases = nullptr;
}

RValue RValue::array(Array elements) { return RValue(std::make_shared<Array>(std::move(elements))); }
RValue RValue::record(std::string constructor) { return RValue(std::make_shared<Struct>(std::move(constructor))); }

std::string_view RValue::type_name() const { return kind_name(kind_); }

double RValue::to_real() const {
    switch (kind_) {
    case Kind::Real:
    case Kind::Int64:
    case Kind::Bool: return numeric(*this);
    case Kind::String: {
        double out = 0.0;
        // Only a leading number is needed, so " 12abc" reads as 12, while "abc" or "" throws.
        if (!parse_leading_number(string_value(), out))
            fail(fmt::format("unable to convert string \"{}\" to number", string_value()));
        return out;
    }
    // Undefined, pointers, arrays, structs and methods have no number.
    default: fail(fmt::format("unable to convert {} to number", type_name()));
    }
}

int64_t RValue::to_int64() const {
    switch (kind_) {
    case Kind::Int64: return i_;
    case Kind::Bool: return b_ ? 1 : 0;
    // For example, 2.9 gives 2 and -2.9 gives -2.
    case Kind::Real: {
        // Truncation toward zero; NaN reads as 0 and values beyond the range saturate, where a plain cast
        // would be undefined behaviour.
        return saturating_integer<int64_t>(r_);
    }
    case Kind::String: {
        // Blanks, an optional sign and decimal digits; what follows the digits is ignored.
        const std::string& s = string_value();
        std::size_t i = 0;
        while (i < s.size() && is_blank(s[i])) ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        const std::size_t digits = i;
        uint64_t magnitude = 0;
        bool overflow = false;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            const uint64_t next = magnitude * 10 + static_cast<uint64_t>(s[i] - '0');
            // The test uses the value before this digit: above (max-9)/10 the multiply could wrap,
            // so the overflow is flagged even when the wrapped result looks small.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
            magnitude = next;
        }
        // A negative value may reach 2^63 in magnitude, one more than a positive one, so
        // "-9223372036854775808" converts and "9223372036854775808" fails.
        const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
        // Text with no digits, such as "", "-" or "x", throws; anything after the digits is
        // ignored, so "12px" and "1.5" give 12 and 1.
        if (i == digits || overflow || magnitude > limit)
            fail(fmt::format("unable to convert string \"{}\" to int64", s));
        // Negating in unsigned arithmetic gives the minimum int64 without a signed overflow.
        return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }
    case Kind::Undefined: fail("I64 argument is undefined");
    case Kind::Array: fail("INT64 argument is array");
    // A null pointer converts to 0 and any other pointer to -1.
    case Kind::Pointer: return pointer_value() == PointerValue::Null ? 0 : -1;
    default: fail(fmt::format("INT64 argument is {}", type_name()));
    }
}

bool RValue::truthy() const {
    switch (kind_) {
    // Reals are true only above 0.5, so 0.5 is false and 0.6 true; Int64 must be at least 1.
    case Kind::Real: return r_ > 0.5;
    case Kind::Bool: return b_;
    case Kind::Int64: return i_ > 0;
    case Kind::Undefined: return false;
    case Kind::Struct:
    case Kind::Method: return true;
    case Kind::Pointer: return pointer_value() != PointerValue::Null;
    case Kind::Array: fail("bool argument is array");
    case Kind::String: {
        const std::string& s = string_value();
        double number = 0.0;
        // A string beginning with a number follows the same 0.5 rule, so "0.7x" is true. Otherwise
        // only "true" or "false" in any letter case is accepted, and anything else throws.
        if (parse_leading_number(s, number)) return number > 0.5;
        auto same = [&](std::string_view word) {
            if (s.size() != word.size()) return false;
            for (std::size_t i = 0; i < s.size(); ++i) {
                char c = s[i];
                // ASCII lowering only, so no locale takes part.
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                if (c != word[i]) return false;
            }
            return true;
        };
        if (same("true")) return true;
        if (same("false")) return false;
        fail(fmt::format("unable to convert string \"{}\" to bool", s));
    }
    }
    return false;
}

std::string RValue::to_string() const { return value_text(*this, 0); }

namespace {
[[noreturn]] void wrong_kind(std::string_view wanted, const RValue& v) {
    fail(fmt::format("expected a {} value, got {}", wanted, v.type_name()));
}
}  // namespace

// Each typed accessor throws unless the value is exactly that kind, doing no conversion, unlike
// to_real and to_int64.
double RValue::real_value() const {
    if (kind_ != Kind::Real) wrong_kind("number", *this);
    return r_;
}
int64_t RValue::int64_value() const {
    if (kind_ != Kind::Int64) wrong_kind("int64", *this);
    return i_;
}
bool RValue::bool_value() const {
    if (kind_ != Kind::Bool) wrong_kind("bool", *this);
    return b_;
}
const std::string& RValue::string_value() const {
    if (kind_ != Kind::String) wrong_kind("string", *this);
    // The kind check above is what makes heap_ hold a std::string here.
    return *static_cast<const std::string*>(heap_.get());
}
Array& RValue::array_value() const {
    if (kind_ != Kind::Array) wrong_kind("array", *this);
    return *static_cast<Array*>(heap_.get());
}
ArrayRef RValue::array_ref() const {
    if (kind_ != Kind::Array) wrong_kind("array", *this);
    return std::static_pointer_cast<Array>(heap_);
}
Struct& RValue::struct_value() const {
    if (kind_ != Kind::Struct) wrong_kind("struct", *this);
    return *static_cast<Struct*>(heap_.get());
}
StructRef RValue::struct_ref() const {
    if (kind_ != Kind::Struct) wrong_kind("struct", *this);
    return std::static_pointer_cast<Struct>(heap_);
}
Method& RValue::method_value() const {
    if (kind_ != Kind::Method) wrong_kind("method", *this);
    return *static_cast<Method*>(heap_.get());
}
MethodRef RValue::method_ref() const {
    if (kind_ != Kind::Method) wrong_kind("method", *this);
    return std::static_pointer_cast<Method>(heap_);
}
PointerValue RValue::pointer_value() const {
    if (kind_ != Kind::Pointer) wrong_kind("ptr", *this);
    return static_cast<PointerValue>(i_);
}

RValue RValue::call(std::span<const RValue> args) const {
    if (kind_ == Kind::Method) return method_value().call(args);
    if (kind_ == Kind::Real || kind_ == Kind::Bool || kind_ == Kind::Int64) {
        // A number is a function handle: look it up among the registered built-ins.
        const double number = numeric(*this);
        // Non-finite values and values outside the int32 range become the int32 minimum, which is
        // still passed to the resolver. Finite values truncate, so 3.7 looks up 3.
        const int32_t index = std::isfinite(number) && std::fabs(number) < 2147483648.0
                                  ? static_cast<int32_t>(number)
                                  : std::numeric_limits<int32_t>::min();
        if (const auto& resolver = handle_resolver(); resolver) {
            if (MethodRef method = resolver(index)) return method->call(args);
        }
        // Reached when no resolver is installed or when it returns null for the index.
        fail(fmt::format("attempting to call invalid function with script index {}", index));
    }
    fail("argument is not a method, unable to call");
}

void set_function_handle_resolver(FunctionHandleResolver resolver) { handle_resolver() = std::move(resolver); }

// ---- Struct ----


struct Struct::NameIndex {
    // The transparent hash and equal_to<> let lookups take a string_view without building a
    // std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> positions;
};

Struct::Struct(std::string constructor) : constructor_(std::move(constructor)) {}

// index_ is a unique pointer, so a copy rebuilds its own index from the copied fields.
Struct::Struct(const Struct& other) : constructor_(other.constructor_), fields_(other.fields_) { rebuild_index(); }

Struct& Struct::operator=(const Struct& other) {
    if (this != &other) {
        constructor_ = other.constructor_;
        fields_ = other.fields_;
        rebuild_index();
    }
    return *this;
}

// Moves carry the index along with the fields, so it keeps matching them.
Struct::Struct(Struct&&) noexcept = default;
Struct& Struct::operator=(Struct&&) noexcept = default;
Struct::~Struct() = default;

// Below kIndexFrom fields the index is dropped and lookups scan linearly; at or above it, each
// name maps to its position.
void Struct::rebuild_index() {
    if (fields_.size() < kIndexFrom) {
        index_.reset();
        return;
    }
    if (!index_) index_ = std::make_unique<NameIndex>();
    index_->positions.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) index_->positions.emplace(fields_[i].first, i);
}

// A missing name gives fields_.size() on both the indexed and the linear path.
std::size_t Struct::position_of(std::string_view name) const {
    if (index_) {
        const auto found = index_->positions.find(name);
        return found == index_->positions.end() ? fields_.size() : found->second;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].first == name) return i;
    return fields_.size();
}

bool Struct::has(std::string_view name) const { return position_of(name) < fields_.size(); }

// A missing field reads as undefined, just like a field set to undefined; has tells them apart.
RValue Struct::get(std::string_view name) const {
    const RValue* value = find(name);
    return value ? *value : RValue();
}

// An existing name keeps its position and a new one goes to the end, so fields stay in first-set
// order. The index grows by one entry, or is built once the count reaches kIndexFrom.
void Struct::set(std::string_view name, RValue value) {
    if (RValue* slot = find(name)) {
        *slot = std::move(value);
        return;
    }
    fields_.emplace_back(std::string(name), std::move(value));
    if (index_) {
        index_->positions.emplace(fields_.back().first, fields_.size() - 1);
    } else if (fields_.size() >= kIndexFrom) {
        rebuild_index();
    }
}

bool Struct::remove(std::string_view name) {
    const std::size_t position = position_of(name);
    if (position >= fields_.size()) return false;
    if (index_) index_->positions.erase(fields_[position].first);
    // Erasing keeps the remaining order and shifts later fields down by one, which is why their
    // index entries are rewritten below.
    fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(position));
    // Dropping below kIndexFrom discards the index, matching rebuild_index.
    if (index_ && fields_.size() < kIndexFrom) {
        index_.reset();
    } else if (index_) {
        // The later fields moved up by one.
        for (std::size_t i = position; i < fields_.size(); ++i) index_->positions[fields_[i].first] = i;
    }
    return true;
}

RValue* Struct::find(std::string_view name) {
    const std::size_t position = position_of(name);
    return position < fields_.size() ? &fields_[position].second : nullptr;
}

const RValue* Struct::find(std::string_view name) const {
    const std::size_t position = position_of(name);
    return position < fields_.size() ? &fields_[position].second : nullptr;
}

std::vector<std::string> Struct::names() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const auto& field : fields_) out.push_back(field.first);
    return out;
}

// ---- Method ----

Method::Method(NativeFunction function, RValue self, std::string name)
    : function_(std::move(function)), self_(std::move(self)), name_(std::move(name)) {
    if (!function_) fail("a method value needs a function");
}

// Returns a new method with the same function and name but a different self; the original is
// unchanged.
MethodRef Method::bind(RValue self) const { return std::make_shared<Method>(function_, std::move(self), name_); }

// An unbound method, one whose self is undefined, runs with the caller as self; a bound one
// ignores the caller.
RValue Method::call_as(const RValue& caller, std::span<const RValue> args) const {
    return function_(self_.is_undefined() ? caller : self_, args);
}

RValue make_method(NativeFunction function, RValue self, std::string name) {
    return RValue(std::make_shared<Method>(std::move(function), std::move(self), std::move(name)));
}

// ---- comparison ----

bool values_equal(const RValue& a, const RValue& b) {
    // Two int64 values compare exactly; any other numeric pair compares as doubles through eq.
    if (a.is_numeric() && b.is_numeric()) {
        if (a.is_int64() && b.is_int64()) return a.int64_value() == b.int64_value();
        return eq(numeric(a), numeric(b));
    }
    if (a.is_string() && b.is_string()) return a.string_value() == b.string_value();
    if (a.is_numeric() && b.is_string()) {
        double read = 0.0;
        // A number equals a string only when the string starts with exactly that number, compared
        // with ==; 5 equals "5abc" but not "abc".
        return parse_leading_number(b.string_value(), read) && read == numeric(a);
    }
    if (a.is_string() && b.is_numeric()) return values_equal(b, a);
    if (a.kind() != b.kind()) return false;
    // Two undefined values are equal; pointers compare by value, and arrays, structs and methods
    // by identity, so two arrays with equal contents differ.
    if (a.is_undefined()) return true;
    if (a.is_pointer()) return a.pointer_value() == b.pointer_value();
    if (is_shared_kind(a.kind())) return a.identity() == b.identity();
    return false;
}

namespace {
// Comparing an array with a number, bool or struct throws; an array against a string or another
// array passes and gives false below.
void check_array_use(const RValue& a, const RValue& b) {
    auto clashes = [](const RValue& x, const RValue& y) {
        return x.is_array() && (y.is_numeric() || y.is_struct());
    };
    if (clashes(a, b) || clashes(b, a)) fail("Illegal array use");
}
}  // namespace

bool value_less(const RValue& a, const RValue& b) {
    check_array_use(a, b);
    if (a.is_numeric() && b.is_numeric()) {
        if (a.is_int64() && b.is_int64()) return a.int64_value() < b.int64_value();
        return lt(numeric(a), numeric(b));
    }
    // Strings order by std::string comparison, character by character.
    if (a.is_string() && b.is_string()) return a.string_value() < b.string_value();
    return false;
}

bool value_greater(const RValue& a, const RValue& b) {
    check_array_use(a, b);
    if (a.is_numeric() && b.is_numeric()) {
        if (a.is_int64() && b.is_int64()) return a.int64_value() > b.int64_value();
        return gt(numeric(a), numeric(b));
    }
    if (a.is_string() && b.is_string()) return a.string_value() > b.string_value();
    return false;
}

// ---- arithmetic ----

RValue value_add(const RValue& a, const RValue& b) { return arithmetic(Op::Add, a, b); }
RValue value_subtract(const RValue& a, const RValue& b) { return arithmetic(Op::Subtract, a, b); }
RValue value_multiply(const RValue& a, const RValue& b) { return arithmetic(Op::Multiply, a, b); }
RValue value_divide(const RValue& a, const RValue& b) { return arithmetic(Op::Divide, a, b); }
RValue value_modulo(const RValue& a, const RValue& b) { return arithmetic(Op::Modulo, a, b); }

// Stays integral only when both sides are int64 or bool and at least one is int64; two bools or
// any real take the double route.
RValue value_int_divide(const RValue& a, const RValue& b) {
    if ((a.is_int64() || a.is_bool()) && (b.is_int64() || b.is_bool()) && (a.is_int64() || b.is_int64())) {
        const int64_t x = integral(a);
        const int64_t y = integral(b);
        if (y == 0) fail("divide by zero");
        // The same -1 handling as int_op, for the same overflow.
        if (y == -1) return RValue::int64(static_cast<int64_t>(0 - static_cast<uint64_t>(x)));
        return RValue::int64(x / y);
    }
    double x = 0.0;
    double y = 0.0;
    if (!right_number(a, x) || !right_number(b, y)) invalid_type("div", a, b);
    // Unlike /, division by zero here throws even for reals.
    if (y == 0.0) fail("divide by zero");
    // Truncates toward zero, so -7 div 2 gives -3.
    return std::trunc(x / y);
}

// Both sides go through to_int64, so reals truncate and numeric strings are read; 6.9 & "3" gives
// 2.
RValue value_bit_and(const RValue& a, const RValue& b) { return RValue::int64(a.to_int64() & b.to_int64()); }
RValue value_bit_or(const RValue& a, const RValue& b) { return RValue::int64(a.to_int64() | b.to_int64()); }
RValue value_bit_xor(const RValue& a, const RValue& b) { return RValue::int64(a.to_int64() ^ b.to_int64()); }

// Always a double, even for int64 input, because it goes through to_real.
RValue value_negate(const RValue& x) { return -x.to_real(); }

// ---- number text ----

namespace {

// parse_leading_number's reading; `end` is where the number stops.
bool read_leading_number(std::string_view text, double& out, std::size_t& end) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    // Digits before and after the point are counted together, so ".5" and "5." both read, while
    // "." alone fails.
    std::size_t digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && is_digit(text[j])) {
            while (j < n && is_digit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    // The sign was consumed above and is applied at the end, so from_chars sees only the unsigned
    // part, which also keeps "+5" readable.
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: read it the C library's way (infinity or zero), in the C locale.
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // strtod_l needs a terminated string, so the scanned range is copied; the C locale is
        // built once and kept for the process.
        const std::string copy(first, last);
        value = strtod_l(copy.c_str(), nullptr, c_locale);
    } else if (result.ec != std::errc() || result.ptr != last) {
        // from_chars must accept exactly the scanned range, otherwise the text is rejected.
        return false;
    }
    out = negative ? -value : value;
    end = i;
    return true;
}

}  // namespace

bool parse_leading_number(std::string_view text, double& out) {
    std::size_t end = 0;
    return read_leading_number(text, out, end);
}

bool parse_whole_number(std::string_view text, double& out) {
    std::size_t end = 0;
    double value = 0.0;
    if (!read_leading_number(text, value, end)) return false;
    while (end < text.size() && is_blank(text[end])) ++end;
    // Only trailing blanks may follow, so "12 " passes and "12x" fails; out-of-range text that
    // reads as infinity is also rejected.
    if (end != text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string real_to_string(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == std::trunc(value)) {
        if (value == 0.0) return "0";  // also -0
        // Whole magnitudes below 2^63 print through long long; larger ones print in fixed notation
        // with no decimals.
        if (std::fabs(value) < 9223372036854775808.0) return fmt::format("{}", static_cast<long long>(value));
        return fmt::format("{:.0f}", value);
    }
    // Non-whole values print with exactly two decimals, so 2.5 gives "2.50" and 1/3 gives "0.33".
    return fmt::format("{:.2f}", value);
}

}  // namespace engine
