#pragma once
// Reads described fields from JSON. Used by the scene loader (strict, with references) and by
// the remote-record mapper (lenient, overwriting only the fields present).
//
// Field forms: booleans, numbers (integers and 32-bit floats range-checked), texts,
// enumerations as integers (checked against their declared EnumLimits),
// vectors as [x, y, z] or {"x":..,"y":..,"z":..}, colours as [r, g, b, a], {"r":..} or "#RRGGBB[AA]",
// arrays as JSON arrays (a present array replaces the whole array), nested records as objects of
// their own fields, references as "/path/to/object" or "/path/to/object#ComponentType".
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/reflect/json_read_context.hpp"
#include "platform/reflect/json_value.hpp"
#include "platform/reflect/operation_call.hpp"

namespace platform {

// The fields of a described type in describe order, with a look-up from name to position, built
// once per type: reading an object walks its members once and finds each field in this table.
class FieldTable {
public:
    static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

    template <class T>
    static FieldTable of() {
        FieldTable table;
        T sample;
        Collector collector{&table};
        sample.describe(collector);
        return table;
    }
    std::size_t size() const { return count_; }
    std::uint32_t find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? kAbsent : it->second;
    }

private:
    struct Collector {
        FieldTable* table;
        template <class T>
        void field(const char* name, T&) {
            table->index_.emplace(name, static_cast<std::uint32_t>(table->count_++));
        }
        template <class M>
        void operation(std::string_view, M) {}
    };
    std::size_t count_ = 0;
    std::unordered_map<std::string_view, std::uint32_t> index_;
};

template <class T>
const FieldTable& field_table_of() {
    static const FieldTable table = FieldTable::of<T>();
    return table;
}

namespace json_detail {

bool read_bool(const JsonValue& j, bool& out, JsonReadContext& ctx);
bool read_integer(const JsonValue& j, long long min, long long max, long long& out, JsonReadContext& ctx);
bool read_number(const JsonValue& j, double& out, JsonReadContext& ctx);
bool read_float(const JsonValue& j, float& out, JsonReadContext& ctx);
bool read_text(const JsonValue& j, std::string& out, JsonReadContext& ctx);
bool read_vec2(const JsonValue& j, Vec2& out, JsonReadContext& ctx);
bool read_vec3(const JsonValue& j, Vec3& out, JsonReadContext& ctx);
bool read_quat(const JsonValue& j, Quat& out, JsonReadContext& ctx);
bool read_color(const JsonValue& j, Color& out, JsonReadContext& ctx);
bool read_color32(const JsonValue& j, Color32& out, JsonReadContext& ctx);
void read_operation_call(const JsonValue& j, OperationCall& out, JsonReadContext& ctx);

// Splits "/a/b#Type" into the object path and the component type name.
struct RefPath {
    std::string object;
    std::string type;
};
bool parse_ref(const JsonValue& j, RefPath& out, bool& is_null, JsonReadContext& ctx);
Component* find_component_named(const Object& o, std::string_view type_name);

// Puts each member of the object j into slots at its field's position (a repeated key: the last
// one); returns false when some key is neither a field nor reserved.
bool gather_fields(const JsonValue& j, const FieldTable& table,
                   std::initializer_list<std::string_view> reserved, std::optional<JsonValue>* slots);
// Reports each key of j that is neither a field nor reserved, once, in the order of the keys.
void report_unknown_keys(const JsonValue& j, const FieldTable& table,
                         std::initializer_list<std::string_view> reserved, JsonReadContext& ctx);

}  // namespace json_detail

template <class T>
void read_value(const JsonValue& j, T& value, JsonReadContext& ctx);

// Visitor that reads the fields present in a JSON object, gathered into the context's slots
// from `base` on in describe order.
struct JsonFieldReader {
    JsonReadContext& ctx;
    std::size_t base;
    std::size_t next = 0;

    template <class T>
    void field(const char* name, T& value) {
        const std::optional<JsonValue> member = ctx.field_slots()[base + next++];
        if (!member) return;
        ctx.push_field(name);
        read_value(*member, value, ctx);
        ctx.pop_field();
    }
    template <class M>
    void operation(std::string_view, M) {}
};

// Reads the fields of a described value from a JSON object (reports unknown keys when strict;
// `reserved` keys belong to the caller and are not fields).
template <class T>
void read_fields(const JsonValue& j, T& value, JsonReadContext& ctx,
                 std::initializer_list<std::string_view> reserved = {}) {
    if (!j.is_object()) {
        ctx.error("expected an object of fields");
        return;
    }
    const FieldTable& table = field_table_of<T>();
    auto& slots = ctx.field_slots();
    const std::size_t base = slots.size();
    slots.resize(base + table.size());
    const bool all_known = json_detail::gather_fields(j, table, reserved, slots.data() + base);
    JsonFieldReader reader{ctx, base};
    value.describe(reader);
    ctx.field_slots().resize(base);
    if (!all_known && ctx.mode() == JsonReadContext::Mode::strict)
        json_detail::report_unknown_keys(j, table, reserved, ctx);
}

template <class Target>
void read_ref(const JsonValue& j, Ref<Target>& value, JsonReadContext& ctx) {
    json_detail::RefPath path;
    bool is_null = false;
    if (!json_detail::parse_ref(j, path, is_null, ctx)) return;
    if (is_null) {
        if (!ctx.dry_run) value.reset();
        return;
    }
    if (!ctx.resolve_object) {
        ctx.error("references to objects are not allowed here");
        return;
    }
    ctx.defer([&value, path = std::move(path)](JsonReadContext& c) {
        Object* o = c.resolve_object(path.object);
        if (!o) {
            c.error("no object at \"" + path.object + "\"");
            return;
        }
        if constexpr (std::is_same_v<Target, Object>) {
            if (!path.type.empty()) {
                c.error("an object reference cannot name a component (\"#" + path.type + "\")");
                return;
            }
            value.reset(o);
        } else {
            Target* t = nullptr;
            if (path.type.empty()) {
                t = o->get_component<Target>();
            } else if (Component* named = json_detail::find_component_named(*o, path.type)) {
                t = dynamic_cast<Target*>(named);
            }
            if (!t) {
                c.error("object \"" + path.object + "\" has no suitable component" +
                        (path.type.empty() ? std::string() : " \"" + path.type + "\""));
                return;
            }
            value.reset(t);
        }
    });
}

template <class T>
void read_value(const JsonValue& j, T& value, JsonReadContext& ctx) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, bool>) {
        bool v{};
        if (read_bool(j, v, ctx) && !ctx.dry_run) value = v;
    } else if constexpr (HasEnumLimits<T>) {
        constexpr EnumLimits limits = enum_limits(T{});
        long long v{};
        if (read_integer(j, limits.min, limits.max, v, ctx) && !ctx.dry_run) value = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        long long v{};
        if (read_integer(j, static_cast<long long>(std::numeric_limits<U>::min()),
                         static_cast<long long>(std::numeric_limits<U>::max()), v, ctx) &&
            !ctx.dry_run)
            value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        float v{};
        if (read_float(j, v, ctx) && !ctx.dry_run) value = v;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v{};
        if (read_number(j, v, ctx) && !ctx.dry_run) value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string v;
        if (read_text(j, v, ctx) && !ctx.dry_run) value = std::move(v);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> ||
                         std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        T v = value;  // an object form may give only some members
        bool ok = false;
        if constexpr (std::is_same_v<T, Vec2>) ok = read_vec2(j, v, ctx);
        if constexpr (std::is_same_v<T, Vec3>) ok = read_vec3(j, v, ctx);
        if constexpr (std::is_same_v<T, Quat>) ok = read_quat(j, v, ctx);
        if constexpr (std::is_same_v<T, Color>) ok = read_color(j, v, ctx);
        if constexpr (std::is_same_v<T, Color32>) ok = read_color32(j, v, ctx);
        if (ok && !ctx.dry_run) value = v;
    } else if constexpr (is_ref<T>::value) {
        read_ref(j, value, ctx);
    } else if constexpr (std::is_same_v<T, OperationCall>) {
        read_operation_call(j, value, ctx);
    } else if constexpr (is_vector<T>::value) {
        if (!j.is_array()) {
            ctx.error("expected an array");
            return;
        }
        const std::size_t size = json_value::array_size(j);
        if (size > ctx.max_array_size) {
            ctx.error("an array of " + std::to_string(size) + " elements is longer than the " +
                      std::to_string(ctx.max_array_size) + " allowed");
            return;
        }
        // Elements are read in place: deferred references keep the address of their element.
        T scratch;
        T& target = ctx.dry_run ? scratch : value;
        target.clear();
        target.resize(size);
        std::size_t i = 0;
        for (const JsonValue element : json_value::elements_of(j)) {
            ctx.push_index(i);
            read_value(element, target[i++], ctx);
            ctx.pop_field();
        }
    } else if constexpr (is_std_array<T>::value) {
        if (!j.is_array() || json_value::array_size(j) > value.size()) {
            ctx.error("expected an array of at most " + std::to_string(value.size()) + " elements");
            return;
        }
        std::size_t i = 0;
        for (const JsonValue element : json_value::elements_of(j)) {
            ctx.push_index(i);
            read_value(element, value[i++], ctx);
            ctx.pop_field();
        }
    } else if constexpr (Described<T>) {
        read_fields(j, value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
    }
}

}  // namespace platform
