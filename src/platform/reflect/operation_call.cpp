#include "platform/reflect/operation_call.hpp"

#include "platform/core/component.hpp"

namespace platform {

void OperationCall::invoke() const {
    if (Component* c = target.get(); c && operation) operation->invoke(*c, argument);
}

const std::string& OperationCall::name() const {
    static const std::string none;
    return operation ? operation->name : none;
}

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::none:
            return "no argument";
        case ArgKind::boolean:
            return "a boolean";
        case ArgKind::integer:
            return "an integer";
        case ArgKind::number:
            return "a number";
        case ArgKind::text:
            return "a text";
        case ArgKind::object:
            return "an object";
    }
    return "?";
}

}  // namespace platform
