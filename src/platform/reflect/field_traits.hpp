#pragma once
// Compile-time classification of field types shared by the visitors.
#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ref.hpp"

namespace platform {

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {
    using target = T;
};

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {
    using element = T;
};

template <class T>
struct is_std_array : std::false_type {};
template <class T, std::size_t N>
struct is_std_array<std::array<T, N>> : std::true_type {
    using element = T;
};

// The valid values of an enumeration field, declared beside the enumeration as
//     constexpr platform::EnumLimits enum_limits(MyEnum) { return {0, 2}; }
// (found by argument-dependent lookup). Readers reject integers outside them; an enumeration
// without such a declaration accepts any value of its underlying type.
struct EnumLimits {
    long long min;
    long long max;
};
template <class E>
concept HasEnumLimits = std::is_enum_v<E> && requires(E e) {
    { enum_limits(e) } -> std::same_as<EnumLimits>;
};

// Describes a field that the game sets while it runs (a loaded or showing state). Scene files,
// copies, dumps and remote texts see it like any other field; a visitor that must treat such
// fields apart can define runtime_field.
template <class V, class T>
void runtime_field(V& v, const char* name, T& value) {
    if constexpr (requires { v.runtime_field(name, value); }) {
        v.runtime_field(name, value);
    } else {
        v.field(name, value);
    }
}

// A record is any class with a describe member template (fields of its own).
struct NullVisitor {
    template <class T>
    void field(const char*, T&) {}
    template <class M>
    void operation(std::string_view, M) {}
};
template <class T>
concept Described = requires(T& t, NullVisitor& v) {
    t.describe(v);
};

}  // namespace platform
