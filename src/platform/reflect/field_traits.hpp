#pragma once
// Compile-time classification of field types shared by the visitors.
#include <array>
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
