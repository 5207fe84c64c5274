/*
 * Converts between JSON text and RValues in both directions. Reading runs the library's SAX parser
 * over the text with a ValueBuilder, which turns each event into a value and attaches it to the
 * innermost open container; the flavour decides how booleans and null come out. Writing walks a
 * value recursively with a Writer that appends to one string, and the layout decides blanks and
 * line breaks. The public entry points only choose a flavour or a layout. json_quote and
 * json_real_text serve the Writer and are exported as well.
 */
#include "engine/json.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

enum class Flavour { Platform, Data };

// Builds values straight from the parser's events, so key order is the text's and no intermediate document is
// made. Containers under construction sit on an explicit stack: deep nesting cannot overflow the call stack.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    ValueBuilder(std::string_view text, Flavour flavour) : text_(text), flavour_(flavour) {}

    // Moves the root out, so it is meant to be called once, after sax_parse has returned without
    // throwing.
    RValue take() { return std::move(root_); }

    bool null() override {
        put(flavour_ == Flavour::Platform ? RValue(PointerValue::Null) : RValue());
        return true;
    }
    bool boolean(bool value) override {
        put(flavour_ == Flavour::Platform ? RValue(value ? 1.0 : 0.0) : RValue(value));
        return true;
    }
    // Integers become reals, so values beyond 2^53 lose precision: 9007199254740993 is read as
    // 9007199254740992.
    bool number_integer(number_integer_t value) override {
        put(RValue(static_cast<double>(value)));
        return true;
    }
    bool number_unsigned(number_unsigned_t value) override {
        put(RValue(static_cast<double>(value)));
        return true;
    }
    bool number_float(number_float_t value, const string_t&) override {
        put(RValue(value));
        return true;
    }
    bool string(string_t& value) override {
        put(RValue(std::move(value)));
        return true;
    }
    bool binary(binary_t&) override { return false; }
    // The depth check runs first, so nothing is added once the limit is reached. The new record is
    // then put into its parent under the parent's pending key, or made the root, before it is
    // pushed, because put always targets the top of the stack.
    bool start_object(std::size_t) override {
        refuse_deeper_nesting();
        RValue record = RValue::record();
        put(record);
        stack_.push_back({std::move(record), {}});
        return true;
    }
    // Remembers the key on the innermost open record; the next put stores the member's value under
    // it.
    bool key(string_t& name) override {
        stack_.back().key = std::move(name);
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        refuse_deeper_nesting();
        RValue array = RValue::array();
        put(array);
        stack_.push_back({std::move(array), {}});
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        // The library's text reads "[json.exception...] parse error at line L, column C: what"; keep the "what".
        std::string what = error.what();
        // If "column" is absent, the first find gives npos, the second search then also fails, and
        // the library's whole message is kept.
        const std::size_t colon = what.find(": ", what.find("column"));
        if (colon != std::string::npos) what = what.substr(colon + 2);
        const std::size_t end = std::min(position, text_.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError(fmt::format("Invalid JSON at line {}, column {}: {}", line, column, what));
    }

private:
    // A container still receiving members, together with the key the next member of a record goes
    // under (unused for arrays).
    struct Open {
        RValue container;
        std::string key;
    };

    // What no writer could write back is refused while reading; it also bounds the work any later walk over
    // the value does.
    void refuse_deeper_nesting() const {
        // The stack holds exactly the currently open containers, so this allows at most
        // kJsonMaxDepth of them nested in one another.
        if (stack_.size() >= static_cast<std::size_t>(kJsonMaxDepth))
            throw JsonError(fmt::format("Invalid JSON: arrays and objects are nested deeper than {} levels.",
                                        kJsonMaxDepth));
    }

    // With nothing open, the value is the whole document. Otherwise it goes to the end of the open
    // array, or into the open record under the last key seen.
    void put(RValue value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return;
        }
        Open& top = stack_.back();
        if (top.container.is_array()) {
            top.container.array_value().push_back(std::move(value));
        } else {
            top.container.struct_value().set(top.key, std::move(value));
        }
    }

    std::string_view text_;
    Flavour flavour_;
    RValue root_;
    std::vector<Open> stack_;
};

RValue parse(std::string_view text, Flavour flavour) {
    ValueBuilder builder(text, flavour);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.take();
}

enum class Layout { Platform, Compact, Pretty };

class Writer {
public:
    explicit Writer(Layout layout) : layout_(layout) {}

    // depth is 0 for the top value and grows by one per container entered. A record or array that
    // contains itself keeps recursing until depth passes kJsonMaxDepth, which throws instead of
    // exhausting the call stack.
    void write(const RValue& value, int depth) {
        if (depth > kJsonMaxDepth) {
            throw JsonError("JSON writer: the value is nested too deeply (a record or array that contains itself?).");
        }
        switch (value.kind()) {
            case Kind::Undefined: out_ += "null"; break;
            case Kind::Pointer: out_ += "null"; break;
            case Kind::Bool: out_ += value.bool_value() ? "true" : "false"; break;
            case Kind::Int64: out_ += fmt::format("{}", value.int64_value()); break;
            case Kind::Real: write_real(value.real_value()); break;
            case Kind::String: out_ += json_quote(value.string_value()); break;
            case Kind::Array: write_array(value.array_value(), depth); break;
            case Kind::Struct: write_struct(value.struct_value(), depth); break;
            case Kind::Method: throw JsonError("JSON writer: a method cannot be written as JSON.");
        }
    }

    std::string take() { return std::move(out_); }

private:
    // NaN and the infinities are written as strings because JSON has no literal for them. Pretty
    // uses fmt's shortest round-trip form; the other layouts use json_real_text.
    void write_real(double v) {
        if (std::isnan(v)) {
            out_ += "\"nan\"";
        } else if (std::isinf(v)) {
            out_ += v > 0 ? "\"infinity\"" : "\"-infinity\"";
        } else if (layout_ == Layout::Pretty) {
            out_ += fmt::format("{}", v);
        } else {
            out_ += json_real_text(v);
        }
    }

    void indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 4, ' '); }

    void write_array(const Array& items, int depth) {
        if (layout_ == Layout::Pretty) {
            if (items.empty()) {
                out_ += "[]";
                return;
            }
            out_ += "[\n";
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out_ += ",\n";
                indent(depth + 1);
                write(items[i], depth + 1);
            }
            out_ += '\n';
            indent(depth);
            out_ += ']';
            return;
        }
        // Platform pads inside the brackets and after each comma, so an array of 1 and 2 comes out
        // as [ 1.0, 2.0 ] and an empty one as [ ]. Compact writes [1.0,2.0] and [].
        const bool blanks = layout_ == Layout::Platform;
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ',';
            if (blanks) out_ += ' ';
            write(items[i], depth + 1);
        }
        out_ += blanks ? " ]" : "]";
    }

    void write_struct(const Struct& record, int depth) {
        const auto& fields = record.fields();
        if (layout_ == Layout::Pretty) {
            if (fields.empty()) {
                out_ += "{}";
                return;
            }
            out_ += "{\n";
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) out_ += ",\n";
                indent(depth + 1);
                out_ += json_quote(fields[i].first);
                out_ += " : ";
                write(fields[i].second, depth + 1);
            }
            out_ += '\n';
            indent(depth);
            out_ += '}';
            return;
        }
        // The same padding rule as arrays, plus a blank after each colon in Platform: { "a": 3.0
        // }, and an empty record as { }.
        const bool blanks = layout_ == Layout::Platform;
        out_ += '{';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out_ += ',';
            if (blanks) out_ += ' ';
            out_ += json_quote(fields[i].first);
            out_ += blanks ? ": " : ":";
            write(fields[i].second, depth + 1);
        }
        out_ += blanks ? " }" : "}";
    }

    Layout layout_;
    std::string out_;
};

std::string stringify(const RValue& value, Layout layout) {
    Writer writer(layout);
    writer.write(value, 0);
    return writer.take();
}

}  // namespace

RValue json_parse(std::string_view text) { return parse(text, Flavour::Platform); }
RValue json_parse_data(std::string_view text) { return parse(text, Flavour::Data); }

std::string json_stringify(const RValue& value) { return stringify(value, Layout::Platform); }
std::string json_stringify_compact(const RValue& value) { return stringify(value, Layout::Compact); }
std::string json_stringify_pretty(const RValue& value) { return stringify(value, Layout::Pretty); }

std::string json_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// Adds ".0" when the digits have no decimal point, inserting it before any exponent so the
// exponent stays last: 3 gives "3" and then "3.0", while 0.5 already has a point and is left as it
// is.
std::string json_real_text(double value) {
    // fmt gives printf's "%.32g" digits without depending on the process locale.
    std::string text = fmt::format("{:.32g}", value);
    if (text.find('.') == std::string::npos) {
        const std::size_t e = text.find_first_of("eE");
        if (e == std::string::npos) {
            text += ".0";
        } else {
            text.insert(e, ".0");
        }
    }
    return text;
}

}  // namespace engine
