#pragma once
// Operations: methods of a component that buttons (and tests) may call by name.
// A type lists them in its describe function next to its fields:
//     v.operation("Show", &TimedPanel::Show);
// Supported signatures take no argument or one bool, int, float, string or Object*.
#include <functional>
#include <string>
#include <type_traits>

#include "platform/reflect/argument.hpp"

namespace platform {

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

}  // namespace platform
