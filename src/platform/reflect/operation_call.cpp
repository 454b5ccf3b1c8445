/*
 * Runs stored calls: invoke and invoke_with drop the call when the target is gone or no operation
 * is set, choose the argument, and leave the kind check to call.
 */
#include "platform/reflect/operation_call.hpp"

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace platform {

void OperationCall::invoke() const {
    if (Component* c = target.get(); c && operation) call(*c, argument);
}

void OperationCall::invoke_with(const Argument& event_value) const {
    Component* c = target.get();
    if (!c || !operation) return;
    // An operation without a parameter gets the empty stored argument, so a slider's number is
    // dropped instead of being refused as a mismatch.
    const bool own = argument.kind() != ArgKind::none || operation->arg == ArgKind::none;
    call(*c, own ? argument : event_value);
}

void OperationCall::call(Component& c, const Argument& arg) const {
    // Kinds must match exactly, since the wrapper unpacks by kind: an integer is not converted for
    // an operation that takes a number.
    if (arg.kind() != operation->arg) {
        log::warning("call of {} on {} skipped: it takes {} but was given {}", operation->name,
                     c.object().path(), arg_kind_name(operation->arg), arg_kind_name(arg.kind()));
        return;
    }
    operation->invoke(c, arg);
}

const std::string& OperationCall::name() const {
    // Static, because the function returns a reference that must outlive the call.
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
