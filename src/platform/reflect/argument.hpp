#pragma once
// The optional argument a button binding passes to an operation: nothing, a bool, an integer,
// a float, a text or an object of the scene.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/ref.hpp"

namespace platform {

class Object;

enum class ArgKind : std::uint8_t { none, boolean, integer, number, text, object };

struct Argument {
    std::variant<std::monostate, bool, std::int32_t, float, std::string, Ref<Object>> value;

    ArgKind kind() const { return static_cast<ArgKind>(value.index()); }
};

std::string_view arg_kind_name(ArgKind kind);

}  // namespace platform
