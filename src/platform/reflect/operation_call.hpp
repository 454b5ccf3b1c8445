#pragma once
// OperationCall: a stored call of a named operation on a component, with an optional argument.
// Buttons keep a list of these (their click handlers). Scene files write one as
//     { "target": "/Home#HomeHandler", "operation": "ShowAd", "argument": "Cash" }
// and the loader checks that the operation exists on the target and takes that argument.
// A call that leaves out the argument of an operation that takes one is bound to the value of
// the event that runs it (invoke_with): a slider passes its value, an input field its text.
#include <string>

#include "platform/core/ref.hpp"
#include "platform/reflect/argument.hpp"
#include "platform/reflect/operation.hpp"

namespace platform {

class Component;

struct OperationCall {
    Ref<Component> target;
    const Operation* operation = nullptr;
    Argument argument;

    // Does nothing when the target is gone, or (with a warning) when the call has no argument
    // for an operation that needs one.
    void invoke() const;
    // Runs the call from an event carrying `event_value`: a call without an argument of its own
    // passes the event's value; a call with one passes its own.
    void invoke_with(const Argument& event_value) const;
    const std::string& name() const;

private:
    void call(Component& c, const Argument& argument) const;
};

}  // namespace platform
