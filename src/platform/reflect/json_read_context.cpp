#include "platform/reflect/json_read_context.hpp"

#include <fmt/format.h>

namespace platform {

void JsonReadContext::error(std::string_view message) {
    std::string where = origin_;
    if (!subject_.empty()) where += ": " + subject_;
    if (!fields_.empty()) {
        where += ", field ";
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i && fields_[i].front() != '[') where += '.';
            where += fields_[i];
        }
    }
    errors_.push_back(fmt::format("{}: {}", where, message));
}

void JsonReadContext::defer(std::function<void(JsonReadContext&)> assignment) {
    if (dry_run) return;
    deferred_.push_back({subject_, fields_, std::move(assignment)});
}

void JsonReadContext::resolve_deferred() {
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& d : pending) {
        subject_ = std::move(d.subject);
        fields_ = std::move(d.fields);
        d.assign(*this);
    }
    subject_.clear();
    fields_.clear();
}

}  // namespace platform
