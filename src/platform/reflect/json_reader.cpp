#include "platform/reflect/json_reader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::json_detail {

using nlohmann::json;

namespace {

std::string_view kind_of(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void expected(std::string_view what, const json& j, JsonReadContext& ctx) {
    ctx.error(std::string("expected ") + std::string(what) + ", found " + std::string(kind_of(j)));
}

bool fits_float(const json& e) {
    return e.is_number() && std::abs(e.get<double>()) <= std::numeric_limits<float>::max();
}

// Reads N floats (each within the range of a 32-bit float) from [a, b, ...] or {"x": a, ...} with the given
// member names.
bool read_floats(const json& j, float* out, std::size_t n, const char* const* names, std::string_view what,
                 JsonReadContext& ctx) {
    if (j.is_array()) {
        if (j.size() != n || !std::all_of(j.begin(), j.end(), fits_float)) {
            expected(what, j, ctx);
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (std::size_t i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end()) {
                if (!fits_float(*it)) {
                    expected(what, j, ctx);
                    return false;
                }
                out[i] = it->get<float>();
            }
        }
        return true;
    }
    expected(what, j, ctx);
    return false;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool read_bool(const json& j, bool& out, JsonReadContext& ctx) {
    if (!j.is_boolean()) {
        expected("true or false", j, ctx);
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool read_integer(const json& j, long long min, long long max, long long& out, JsonReadContext& ctx) {
    auto out_of_range = [&](const std::string& shown) {
        ctx.error("integer " + shown + " out of range [" + std::to_string(min) + ", " + std::to_string(max) +
                  "]");
        return false;
    };
    long long v = 0;
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(max))
            return out_of_range(std::to_string(j.get<unsigned long long>()));
        v = j.get<long long>();
    } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 9.0e18) {
        v = static_cast<long long>(j.get<double>());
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
    out = j.get<double>();
    return true;
}

bool read_float(const json& j, float& out, JsonReadContext& ctx) {
    double v{};
    if (!read_number(j, v, ctx)) return false;
    if (std::abs(v) > std::numeric_limits<float>::max()) {
        ctx.error("number " + j.dump() + " out of range for a 32-bit float");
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
    out = j.get<std::string>();
    return true;
}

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
    out = Quat{v[0], v[1], v[2], v[3]}.normalized();
    return true;
}

bool read_color(const json& j, Color& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        Color32 c;
        if (!read_color32(j, c, ctx)) return false;
        out = c.to_color();
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float v[4] = {out.r, out.g, out.b, out.a};
    if (j.is_array() && j.size() == 3) {
        if (!read_floats(j, v, 3, names, "a colour", ctx)) return false;
    } else if (!read_floats(j, v, 4, names, "a colour", ctx)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool read_color32(const json& j, Color32& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < s.size(); i += 2) {
            int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                ctx.error("bad hexadecimal digit in colour \"" + s + "\"");
                return false;
            }
            bytes[(i - 1) / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        out = {bytes[0], bytes[1], bytes[2], bytes[3]};
        return true;
    }
    Color c = out.to_color();
    if (!read_color(j, c, ctx)) return false;
    out = Color32::from_color(c);
    return true;
}

bool parse_ref(const json& j, RefPath& out, bool& is_null, JsonReadContext& ctx) {
    is_null = j.is_null();
    if (is_null) return true;
    if (!j.is_string()) {
        expected("a reference \"/path\" or \"/path#Type\"", j, ctx);
        return false;
    }
    const std::string s = j.get<std::string>();
    auto hash = s.find('#');
    out.object = s.substr(0, hash);
    out.type = hash == std::string::npos ? std::string() : s.substr(hash + 1);
    if (out.object.empty() || out.object.front() != '/' || (hash != std::string::npos && out.type.empty())) {
        ctx.error("bad reference \"" + s + "\": expected \"/path\" or \"/path#Type\"");
        return false;
    }
    return true;
}

Component* find_component_named(const Object& o, std::string_view type_name) {
    for (const auto& c : o.components()) {
        if (c->type().name == type_name) return c.get();
    }
    return nullptr;
}

std::string element_name(std::size_t index) {
    std::string name(1, '[');
    name += std::to_string(index);
    name += ']';
    return name;
}

void report_unknown_keys(const json& obj, const std::vector<std::string_view>& known, JsonReadContext& ctx) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            ctx.error("unknown field \"" + it.key() + "\"");
        }
    }
}

namespace {

// Converts a JSON argument to what the operation takes.
bool convert_argument(const json& j, ArgKind kind, Argument& out, JsonReadContext& ctx) {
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

void read_operation_call(const json& j, OperationCall& out, JsonReadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["operation"].is_string()) {
        ctx.error(
            "expected a call {\"target\": \"/path#Type\", \"operation\": \"Name\"[, \"argument\": ...]}");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "operation" && it.key() != "argument") {
            ctx.error("unknown key \"" + it.key() + "\" in a call");
        }
    }
    RefPath path;
    bool is_null = false;
    if (!parse_ref(j["target"], path, is_null, ctx)) return;
    if (is_null || path.type.empty()) {
        ctx.error("a call target must name its component: \"/path#Type\"");
        return;
    }
    if (!ctx.resolve_object) {
        ctx.error("calls are not allowed here");
        return;
    }
    ctx.defer([&out, path = std::move(path), name = j["operation"].get<std::string>(),
               has_argument = j.contains("argument"),
               argument = j.value("argument", json())](JsonReadContext& c) {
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
        const Operation* op = target->type().find_operation(name);
        if (!op) {
            c.error("component \"" + path.type + "\" has no operation \"" + name + "\"");
            return;
        }
        // Without an argument, a call to an operation that takes one passes the value of the event
        // that runs it (a slider's value, an input field's text).
        Argument arg;
        if (has_argument || op->arg == ArgKind::none) {
            c.push_field(name);
            bool ok = convert_argument(argument, op->arg, arg, c);
            c.pop_field();
            if (!ok) return;
        }
        out.target.reset(target);
        out.operation = op;
        out.argument = std::move(arg);
    });
}

}  // namespace platform::json_detail
