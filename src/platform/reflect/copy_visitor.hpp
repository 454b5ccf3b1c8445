#pragma once
// Copies the described fields of one instance onto another of the same type. References that
// point inside the copied hierarchy are redirected to their copies (RefRemap); references to
// anything outside it are kept as they are.
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/reflect/field_traits.hpp"
#include "platform/reflect/operation_call.hpp"

namespace platform {

class Object;
class Component;

struct RefRemap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
};

template <class T>
void copy_described(const T& from, T& to, const RefRemap& remap);

namespace detail {

template <class T>
void copy_value(const T& from, T& to, const RefRemap& remap) {
    if constexpr (is_ref<T>::value) {
        using Target = typename is_ref<T>::target;
        Target* target = from.get();
        if constexpr (std::is_same_v<Target, Object>) {
            if (auto it = remap.objects.find(target); it != remap.objects.end()) target = it->second;
        } else if constexpr (std::is_base_of_v<Component, Target>) {
            if (auto it = remap.components.find(target); it != remap.components.end())
                target = static_cast<Target*>(it->second);
        }
        to.reset(target);
    } else if constexpr (std::is_same_v<T, OperationCall>) {
        to = from;
        copy_value(from.target, to.target, remap);
    } else if constexpr (is_vector<T>::value || is_std_array<T>::value) {
        if constexpr (is_vector<T>::value) to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) copy_value(from[i], to[i], remap);
    } else if constexpr (Described<T>) {
        copy_described(from, to, remap);
    } else {
        to = from;
    }
}

struct AddressCollector {
    std::vector<void*>* out;
    template <class T>
    void field(const char*, T& value) {
        out->push_back(&value);
    }
    template <class M>
    void operation(std::string_view, M) {}
};

struct FieldCopier {
    const std::vector<void*>* destinations;
    const RefRemap* remap;
    std::size_t next = 0;
    template <class T>
    void field(const char*, T& value) {
        copy_value(value, *static_cast<T*>((*destinations)[next++]), *remap);
    }
    template <class M>
    void operation(std::string_view, M) {}
};

}  // namespace detail

template <class T>
void copy_described(const T& from, T& to, const RefRemap& remap) {
    // describe lists the same fields in the same order on both instances: collect the
    // destination's addresses, then walk the source and copy field by field.
    std::vector<void*> destinations;
    detail::AddressCollector collect{&destinations};
    to.describe(collect);
    detail::FieldCopier copier{&destinations, &remap};
    const_cast<T&>(from).describe(copier);
}

}  // namespace platform
