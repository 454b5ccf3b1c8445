#include "platform/ui/ui_event.hpp"

namespace platform::ui {

void fire(const std::vector<OperationCall>& calls, const std::vector<std::function<void()>>& listeners) {
    const std::size_t n_calls = calls.size();
    for (std::size_t i = 0; i < n_calls && i < calls.size(); ++i) calls[i].invoke();
    const std::size_t n = listeners.size();
    for (std::size_t i = 0; i < n && i < listeners.size(); ++i) {
        std::function<void()> listener = listeners[i];  // a copy: the handler may grow the list
        listener();
    }
}

}  // namespace platform::ui
