#pragma once
// OperationCall: a stored call of a named operation on a component, with an optional argument.
// Buttons keep a list of these (their click handlers). Scene files write one as
//     { "target": "/Logic#TimedPanel", "operation": "Show", "argument": 3 }
// and the loader checks that the operation exists on the target and takes that argument.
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

    // Does nothing when the target is gone.
    void invoke() const;
    const std::string& name() const;
};

}  // namespace platform
