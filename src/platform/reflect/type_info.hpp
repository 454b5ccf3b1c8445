#pragma once
// TypeInfo: what the engine knows about a component type, built once per type from its
// describe function: how to make one, which per-frame hooks it overrides, how to copy its
// fields onto another instance, and which operations buttons may call. The JSON reader of
// the fields is added when the type is registered by name (type_registry.hpp).
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/hooks.hpp"
#include "platform/reflect/copy_visitor.hpp"
#include "platform/reflect/operation.hpp"

namespace simdjson::dom {
class element;
}

namespace platform {

class Component;
class JsonReadContext;

struct TypeInfo {
    std::string name;
    HookMask hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copy_fields)(const Component& from, Component& to, const RefRemap& remap) = nullptr;
    std::vector<Operation> operations;
    // Present once the type is registered with a TypeRegistry.
    void (*read_json)(Component& target, const simdjson::dom::element& fields,
                      JsonReadContext& context) = nullptr;

    const Operation* find_operation(std::string_view op_name) const {
        for (const auto& op : operations) {
            if (op.name == op_name) return &op;
        }
        return nullptr;
    }
};

namespace detail {

struct OperationCollector {
    std::vector<Operation>* out;
    template <class T>
    void field(const char*, T&) {}
    template <class M>
    void operation(std::string_view name, M method) {
        out->push_back(make_operation(std::string(name), method));
    }
};

template <class T>
TypeInfo build_type_info() {
    TypeInfo info;
    info.name = typeid(T).name();
    info.hooks = hooks_of<T>();
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.copy_fields = [](const Component& from, Component& to, const RefRemap& remap) {
        copy_described(static_cast<const T&>(from), static_cast<T&>(to), remap);
    };
    T sample;
    OperationCollector collector{&info.operations};
    sample.describe(collector);
    return info;
}

}  // namespace detail

// The one TypeInfo of T (registration fills in its name and JSON reader).
template <class T>
TypeInfo& type_info_of() {
    static TypeInfo info = detail::build_type_info<T>();
    return info;
}

}  // namespace platform
