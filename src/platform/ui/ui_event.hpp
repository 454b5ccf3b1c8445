#pragma once
// Running a widget event. Every event of a widget is two lists: the calls bound in the scene
// file (OperationCall, by operation name) and the listeners scripts add in code. Both run, calls
// first, in the order they were added. An event with a value (a slider's value, an input field's
// text) passes it to the listeners and to calls bound without an argument of their own.
// Handlers may add listeners while an event runs; those first run on the next event.
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/operation_call.hpp"

namespace platform::ui {

void fire(const std::vector<OperationCall>& calls, const std::vector<std::function<void()>>& listeners);

template <class T, class Listener>
void fire(const std::vector<OperationCall>& calls, const std::vector<Listener>& listeners, const T& value) {
    const std::size_t n_calls = calls.size();
    if (n_calls > 0) {
        Argument argument;
        argument.value = value;
        for (std::size_t i = 0; i < n_calls && i < calls.size(); ++i) calls[i].invoke_with(argument);
    }
    const std::size_t n = listeners.size();
    for (std::size_t i = 0; i < n && i < listeners.size(); ++i) {
        Listener listener = listeners[i];  // a copy: the handler may grow the list
        listener(value);
    }
}

}  // namespace platform::ui
