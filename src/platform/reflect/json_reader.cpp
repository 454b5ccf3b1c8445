/*
 * Converts parsed JSON values into plain C++ values, with a readable error in the context whenever
 * a value has the wrong kind or range. The readers return false after reporting and write the
 * caller's output only once the value is accepted, apart from the reference parser, which fills
 * its result before checking it. Keys are matched to fields in one step and unknown ones named in
 * another, so sorting is paid for only when there is something to report. Operation calls are read
 * in two phases: their form is checked at once, while target, operation and argument are looked up
 * in a deferred step, when the objects exist.
 */
#include "platform/reflect/json_reader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::json_detail {

using json = JsonValue;
using simdjson::dom::element_type;

namespace {

// The words carry their own article because they end the sentence "expected ..., found ...".
std::string_view kind_of(const json& j) {
    switch (j.type()) {
        case element_type::NULL_VALUE:
            return "null";
        case element_type::BOOL:
            return "a boolean";
        case element_type::INT64:
        case element_type::UINT64:
            return "an integer";
        case element_type::DOUBLE:
            return "a number";
        case element_type::STRING:
            return "a text";
        case element_type::ARRAY:
            return "an array";
        case element_type::OBJECT:
            return "an object";
    }
    return "an unsupported value";
}

// A list of the wrong length also ends up here, so [1, 2, 3] for a Vec2 gives "expected a
// 2-vector, found an array".
void expected(std::string_view what, const json& j, JsonReadContext& ctx) {
    ctx.error(std::string("expected ") + std::string(what) + ", found " + std::string(kind_of(j)));
}

// The value must already be known to be a number, since the unchecked access ignores a type error.
// Integers are converted to double as well.
double number_of(const json& e) {
    return e.get_double().value_unsafe();
}

// The type test comes first so that number_of is never applied to a text or null. The comparison
// is made in double, before any narrowing could overflow.
bool fits_float(const json& e) {
    return e.is_number() && std::abs(number_of(e)) <= std::numeric_limits<float>::max();
}

// Reads N floats (each within the range of a 32-bit float) from [a, b, ...] or {"x": a, ...} with the given
// member names.
bool read_floats(const json& j, float* out, std::size_t n, const char* const* names, std::string_view what,
                 JsonReadContext& ctx) {
    // The whole array is checked before the first write, so a bad last element leaves out
    // untouched and the second loop cannot run past n.
    if (j.is_array()) {
        bool all_fit = json_value::array_size(j) == n;
        for (const json e : json_value::elements_of(j)) all_fit = all_fit && fits_float(e);
        if (!all_fit) {
            expected(what, j, ctx);
            return false;
        }
        std::size_t i = 0;
        for (const json e : json_value::elements_of(j)) out[i++] = static_cast<float>(number_of(e));
        return true;
    }
    if (j.is_object()) {
        // Only the listed names are looked up: a missing member keeps what out already holds, and
        // other keys are ignored. A failure at a later member leaves earlier ones written, which
        // is why callers pass a local copy.
        for (std::size_t i = 0; i < n; ++i) {
            if (const auto member = json_value::find_member(j, names[i])) {
                if (!fits_float(*member)) {
                    expected(what, j, ctx);
                    return false;
                }
                out[i] = static_cast<float>(number_of(*member));
            }
        }
        return true;
    }
    expected(what, j, ctx);
    return false;
}

// Returns -1 for anything that is not a hexadecimal digit, so callers must test the result before
// combining digits.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool read_bool(const json& j, bool& out, JsonReadContext& ctx) {
    if (!j.is_bool()) {
        expected("true or false", j, ctx);
        return false;
    }
    out = j.get_bool().value_unsafe();
    return true;
}

// Accepts integers and also doubles without a fraction: 3.0 reads as 3, while 2.5 is reported as
// not an integer. Both bounds are inclusive, and out changes only on success.
bool read_integer(const json& j, long long min, long long max, long long& out, JsonReadContext& ctx) {
    // Returns false so that each range failure can be reported and returned in one statement.
    auto out_of_range = [&](const std::string& shown) {
        ctx.error("integer " + shown + " out of range [" + std::to_string(min) + ", " + std::to_string(max) +
                  "]");
        return false;
    };
    long long v = 0;
    if (j.type() == element_type::UINT64) {  // only integers beyond the range of a signed one
        return out_of_range(std::to_string(j.get_uint64().value_unsafe()));
    } else if (j.type() == element_type::INT64) {
        v = j.get_int64().value_unsafe();
    } else if (j.type() == element_type::DOUBLE && std::trunc(number_of(j)) == number_of(j) &&
               std::abs(number_of(j)) < 9.0e18) {
        v = static_cast<long long>(number_of(j));
    } else {
        expected("an integer", j, ctx);
        return false;
    }
    if (v < min || v > max) return out_of_range(std::to_string(v));
    out = v;
    return true;
}

bool read_number(const json& j, double& out, JsonReadContext& ctx) {
    if (!j.is_number()) {
        expected("a number", j, ctx);
        return false;
    }
    out = number_of(j);
    return true;
}

// Reads as double first, so that a number too large for a float is reported with its original
// value instead of being narrowed.
bool read_float(const json& j, float& out, JsonReadContext& ctx) {
    double v{};
    if (!read_number(j, v, ctx)) return false;
    if (std::abs(v) > std::numeric_limits<float>::max()) {
        ctx.error("number " + json_value::dump(j) + " out of range for a 32-bit float");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool read_text(const json& j, std::string& out, JsonReadContext& ctx) {
    if (!j.is_string()) {
        expected("a text", j, ctx);
        return false;
    }
    out = j.get_string().value_unsafe();
    return true;
}

// The array starts from the current value, so a partial object changes only what it names: {"y":
// 5} read over (1, 2) gives (1, 5).
bool read_vec2(const json& j, Vec2& out, JsonReadContext& ctx) {
    static const char* const names[] = {"x", "y"};
    float v[2] = {out.x, out.y};
    if (!read_floats(j, v, 2, names, "a 2-vector", ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool read_vec3(const json& j, Vec3& out, JsonReadContext& ctx) {
    static const char* const names[] = {"x", "y", "z"};
    float v[3] = {out.x, out.y, out.z};
    if (!read_floats(j, v, 3, names, "a 3-vector", ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool read_quat(const json& j, Quat& out, JsonReadContext& ctx) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float v[4] = {out.x, out.y, out.z, out.w};
    if (!read_floats(j, v, 4, names, "a quaternion", ctx)) return false;
    // Normalizing happens after the merge, so giving only some members in object form can also
    // change the ones that were left out.
    out = Quat{v[0], v[1], v[2], v[3]}.normalized();
    return true;
}

// Texts go to read_color32 and every other form is read here, while read_color32 does the reverse.
// Each passes on only what the other handles itself, so the two cannot call each other endlessly.
bool read_color(const json& j, Color& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        Color32 c;
        if (!read_color32(j, c, ctx)) return false;
        out = c.to_color();
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float v[4] = {out.r, out.g, out.b, out.a};
    // Three elements set r, g and b and keep the alpha already in out. Any other array length must
    // be exactly four.
    if (j.is_array() && json_value::array_size(j) == 3) {
        if (!read_floats(j, v, 3, names, "a colour", ctx)) return false;
    } else if (!read_floats(j, v, 4, names, "a colour", ctx)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool read_color32(const json& j, Color32& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        const std::string s(j.get_string().value_unsafe());
        // Only lengths 7 and 9 pass, which guarantees that the digits after '#' come in pairs and
        // that s[i + 1] below stays inside the text.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        // Alpha starts at 255, so the six-digit form is opaque.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < s.size(); i += 2) {
            int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                ctx.error("bad hexadecimal digit in colour \"" + s + "\"");
                return false;
            }
            // Positions 1, 3, 5 and 7 map to bytes 0 to 3. For "#FF8000" this gives 15*16+15 =
            // 255, then 8*16+0 = 128, then 0, with alpha left at 255.
            bytes[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        out = {bytes[0], bytes[1], bytes[2], bytes[3]};
        return true;
    }
    // The other forms are read over the current colour converted to floats, so members missing
    // from an object keep their value.
    Color c = out.to_color();
    if (!read_color(j, c, ctx)) return false;
    out = Color32::from_color(c);
    return true;
}

// Null succeeds with is_null set and out untouched, so callers must test is_null before using the
// path. On failure out may hold a partly valid result and must not be used.
bool parse_ref(const json& j, RefPath& out, bool& is_null, JsonReadContext& ctx) {
    is_null = j.is_null();
    if (is_null) return true;
    if (!j.is_string()) {
        expected("a reference \"/path\" or \"/path#Type\"", j, ctx);
        return false;
    }
    const std::string s(j.get_string().value_unsafe());
    auto hash = s.find('#');
    // Without a '#', hash is npos and substr takes the whole text. "/a/b#Type" splits into "/a/b"
    // and "Type"; "/a#" is rejected because a '#' must be followed by a name.
    out.object = s.substr(0, hash);
    out.type = hash == std::string::npos ? std::string() : s.substr(hash + 1);
    if (out.object.empty() || out.object.front() != '/' || (hash != std::string::npos && out.type.empty())) {
        ctx.error("bad reference \"" + s + "\": expected \"/path\" or \"/path#Type\"");
        return false;
    }
    return true;
}

// Compares the exact type name, so a base type's name does not match a derived component. With
// several of the same type the first one is returned, and with none the result is null.
Component* find_component_named(const Object& o, std::string_view type_name) {
    for (const auto& c : o.components()) {
        if (c->type().name == type_name) return c.get();
    }
    return nullptr;
}

namespace {

bool is_reserved(std::string_view key, std::initializer_list<std::string_view> reserved) {
    return std::find(reserved.begin(), reserved.end(), key) != reserved.end();
}

// The keys of an object, each once, in byte order: the order unknown keys are reported in.
std::vector<std::string_view> sorted_keys(const json& j) {
    std::vector<std::string_view> keys;
    for (auto member : json_value::members_of(j)) keys.push_back(member.key);
    std::sort(keys.begin(), keys.end());
    // unique drops only neighbouring duplicates, so it relies on the sort above.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

}  // namespace

// The slots must hold table.size() entries. A key absent from the object leaves its slot as it
// was, whereas a member given as null fills its slot with a null value, so the two stay
// distinguishable.
bool gather_fields(const json& j, const FieldTable& table, std::initializer_list<std::string_view> reserved,
                   std::optional<json>* slots) {
    bool all_known = true;
    for (auto member : json_value::members_of(j)) {
        const std::uint32_t index = table.find(member.key);
        if (index != FieldTable::kAbsent) {
            slots[index] = member.value;
        } else if (!is_reserved(member.key, reserved)) {
            all_known = false;
        }
    }
    return all_known;
}

// Looks the keys up again instead of taking a list from gather_fields, which keeps the usual read
// free of sorting and allocation for keys.
void report_unknown_keys(const json& j, const FieldTable& table,
                         std::initializer_list<std::string_view> reserved, JsonReadContext& ctx) {
    for (std::string_view key : sorted_keys(j)) {
        if (table.find(key) == FieldTable::kAbsent && !is_reserved(key, reserved))
            ctx.error("unknown field \"" + std::string(key) + "\"");
    }
}

namespace {

// Converts a JSON argument to what the operation takes.
// An absent argument counts as null.
bool convert_argument(const std::optional<json>& given, ArgKind kind, Argument& out, JsonReadContext& ctx) {
    if (kind == ArgKind::none) {
        if (given && !given->is_null()) {
            ctx.error("the operation takes no argument");
            return false;
        }
        out.value = std::monostate{};
        return true;
    }
    // Relies on the caller: an absent argument is passed in only for operations that take none,
    // and those have returned above.
    const json& j = *given;
    switch (kind) {
        case ArgKind::none:
            if (!j.is_null()) {
                ctx.error("the operation takes no argument");
                return false;
            }
            out.value = std::monostate{};
            return true;
        case ArgKind::boolean: {
            bool b{};
            if (!read_bool(j, b, ctx)) return false;
            out.value = b;
            return true;
        }
        case ArgKind::integer: {
            long long v{};
            // The range is limited to 32 bits here so that the narrowing cast below keeps the
            // value.
            if (!read_integer(j, INT32_MIN, INT32_MAX, v, ctx)) return false;
            out.value = static_cast<std::int32_t>(v);
            return true;
        }
        case ArgKind::number: {
            double v{};
            if (!read_number(j, v, ctx)) return false;
            out.value = static_cast<float>(v);
            return true;
        }
        case ArgKind::text: {
            std::string v;
            if (!read_text(j, v, ctx)) return false;
            out.value = std::move(v);
            return true;
        }
        case ArgKind::object: {
            RefPath path;
            bool is_null = false;
            if (!parse_ref(j, path, is_null, ctx)) return false;
            if (is_null) {
                // An explicit null is a valid argument here and gives an empty reference.
                out.value = Ref<Object>();
                return true;
            }
            Object* o = ctx.resolve_object ? ctx.resolve_object(path.object) : nullptr;
            if (!o) {
                ctx.error("no object at \"" + path.object + "\"");
                return false;
            }
            out.value = Ref<Object>(o);
            return true;
        }
    }
    return false;
}

}  // namespace

// Problems in the call's form are reported while reading, and those that depend on existing
// objects when the deferred step runs.
void read_operation_call(const json& j, OperationCall& out, JsonReadContext& ctx) {
    const auto target_ref = json_value::find_member(j, "target");
    const auto operation = json_value::find_member(j, "operation");
    if (!target_ref || !operation || !operation->is_string()) {
        ctx.error(
            "expected a call {\"target\": \"/path#Type\", \"operation\": \"Name\"[, \"argument\": ...]}");
        return;
    }
    auto is_call_key = [](std::string_view key) {
        return key == "target" || key == "operation" || key == "argument";
    };
    // A first pass only detects a stray key; the sorted list is built just when there is one to
    // report. Such keys are errors in lenient mode too, but reading the call continues after them.
    bool all_call_keys = true;
    for (auto member : json_value::members_of(j)) all_call_keys = all_call_keys && is_call_key(member.key);
    if (!all_call_keys) {
        for (std::string_view key : sorted_keys(j)) {
            if (!is_call_key(key)) ctx.error("unknown key \"" + std::string(key) + "\" in a call");
        }
    }
    RefPath path;
    bool is_null = false;
    if (!parse_ref(*target_ref, path, is_null, ctx)) return;
    if (is_null || path.type.empty()) {
        ctx.error("a call target must name its component: \"/path#Type\"");
        return;
    }
    // Checked before queueing, because the deferred step calls resolve_object without testing it.
    if (!ctx.resolve_object) {
        ctx.error("calls are not allowed here");
        return;
    }
    // The step holds out by reference, so the call must stay at the same address until the queue
    // has run. Path and name are copied, but the argument still points into the parsed document,
    // which must live as long.
    ctx.defer([&out, path = std::move(path), name = std::string(operation->get_string().value_unsafe()),
               argument = json_value::find_member(j, "argument")](JsonReadContext& c) {
        Object* o = c.resolve_object(path.object);
        if (!o) {
            c.error("no object at \"" + path.object + "\"");
            return;
        }
        Component* target = find_component_named(*o, path.type);
        if (!target) {
            c.error("object \"" + path.object + "\" has no component \"" + path.type + "\"");
            return;
        }
        // Operations are looked up on the type of the component found, so this has to follow the
        // target look-up.
        const Operation* op = target->type().find_operation(name);
        if (!op) {
            c.error("component \"" + path.type + "\" has no operation \"" + name + "\"");
            return;
        }
        // Without an argument, a call to an operation that takes one passes the value of the event
        // that runs it (a slider's value, an input field's text).
        Argument arg;
        // Absent and null differ here: an absent argument skips conversion and leaves arg at its
        // default, while a null is converted, which fails for a text but is accepted for an
        // object.
        if (argument || op->arg == ArgKind::none) {
            // Puts the operation's name in the error location during the conversion. The pop comes
            // before the early return so that the path stays balanced on failure.
            c.push_field(name);
            bool ok = convert_argument(argument, op->arg, arg, c);
            c.pop_field();
            if (!ok) return;
        }
        // All three parts are assigned together after the last check, so a failed look-up or
        // conversion leaves the call as it was.
        out.target.reset(target);
        out.operation = op;
        out.argument = std::move(arg);
    });
}

}  // namespace platform::json_detail
