/*
 * Turns a method pointer or a lambda into an Operation whose invoke takes a plain Component and
 * Argument. make_operation derives the argument kind from the parameter type with arg_kind_of; its
 * wrapper later casts the component back to its own type and unpacks the value with arg_value. The
 * cast is not checked at run time, so invoke must be given a component of the type the operation
 * was made for, and an argument whose kind equals arg.
 */
#pragma once
// Operations: methods of a component that buttons (and tests) may call by name.
// A type lists them in its describe function next to its fields:
//     v.operation("Fading", &GameManager::Fading);
//     v.operation("mission" + std::to_string(k), [k](Hub& hub) { hub.mission(k); });
// A method or a lambda taking the component (and at most one argument) is accepted; supported
// arguments are one bool, int, float, string or Object*.
#include <functional>
#include <string>
#include <type_traits>

#include "platform/reflect/argument.hpp"

namespace platform {

// The forward declaration is enough: the casts from Component sit in templates, instantiated where
// the component type is complete.
class Component;

struct Operation {
    std::string name;
    ArgKind arg = ArgKind::none;
    std::function<void(Component&, const Argument&)> invoke;
};

namespace detail {

template <class A>
constexpr ArgKind arg_kind_of() {
    using D = std::remove_cvref_t<A>;
    // bool must be tested before the integral types, because std::is_integral_v<bool> is true and
    // a bool parameter would otherwise be filed as an integer.
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::boolean;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::integer;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::number;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::text;
    else if constexpr (std::is_same_v<D, Object*>)
        return ArgKind::object;
    else
        static_assert(sizeof(D) == 0, "unsupported operation argument type");
}

// Follows the same type order as arg_kind_of, so the two must change together. decltype(auto)
// returns text as a reference into the argument, without a copy; a string_view parameter is
// therefore valid only as long as that argument.
template <class A>
decltype(auto) arg_value(const Argument& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return std::get<bool>(a.value);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(std::get<std::int32_t>(a.value));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(std::get<float>(a.value));
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return std::get<std::string>(a.value);
    else
        return std::get<Ref<Object>>(a.value).get();
}

}  // namespace detail

template <class T>
Operation make_operation(std::string name, void (T::*method)()) {
    return {std::move(name), ArgKind::none,
            [method](Component& c, const Argument&) { (static_cast<T&>(c).*method)(); }};
}

template <class T, class A>
Operation make_operation(std::string name, void (T::*method)(A)) {
    return {std::move(name), detail::arg_kind_of<A>(), [method](Component& c, const Argument& a) {
                (static_cast<T&>(c).*method)(detail::arg_value<A>(a));
            }};
}

namespace detail {
// Reads the parameter types off a lambda's call operator. The specializations below match only a
// const operator returning void, so a generic or mutable lambda, or one that returns a value, does
// not compile here.
template <class F>
struct callable_traits : callable_traits<decltype(&F::operator())> {};
template <class L, class T>
struct callable_traits<void (L::*)(T&) const> {
    using target = T;
};
template <class L, class T, class A>
struct callable_traits<void (L::*)(T&, A) const> {
    using target = T;
    using arg = A;
};
// Holds only for the two-parameter form, the one specialization that defines arg.
template <class F>
concept TakesArgument = requires {
    typename callable_traits<F>::arg;
};
}  // namespace detail

template <class F>
requires(!std::is_member_function_pointer_v<F>) Operation make_operation(std::string name, F call) {
    using T = typename detail::callable_traits<F>::target;
    if constexpr (detail::TakesArgument<F>) {
        using A = typename detail::callable_traits<F>::arg;
        return {std::move(name), detail::arg_kind_of<A>(), [call](Component& c, const Argument& a) {
                    call(static_cast<T&>(c), detail::arg_value<A>(a));
                }};
    } else {
        // The callable is captured by copy, so a lambda made in a loop with k = 3 keeps its own 3
        // after the loop ends.
        return {std::move(name), ArgKind::none,
                [call](Component& c, const Argument&) { call(static_cast<T&>(c)); }};
    }
}

}  // namespace platform
