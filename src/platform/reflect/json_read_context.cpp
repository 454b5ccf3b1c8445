/*
 * Collects read errors, each prefixed with where it arose, and postpones assignments until
 * resolve_deferred. The field path is one string, with a stack of its earlier lengths marking the
 * levels. A deferred assignment carries its own subject and path, so its errors still name their
 * origin.
 */
#include "platform/reflect/json_read_context.hpp"

#include <fmt/format.h>

#include "platform/core/object.hpp"

namespace platform {

void JsonReadContext::push_field(std::string_view name) {
    field_marks_.push_back(field_path_.size());
    // No dot at the start or before a bracket: wheels, [2], position gives wheels[2].position.
    if (!field_path_.empty() && (name.empty() || name.front() != '[')) field_path_ += '.';
    field_path_ += name;
}

void JsonReadContext::push_index(std::size_t index) {
    field_marks_.push_back(field_path_.size());
    fmt::format_to(std::back_inserter(field_path_), "[{}]", index);
}

void JsonReadContext::error(std::string_view message) {
    std::string where = origin_;
    if (subject_.object) {
        where += ": object " + subject_.object->path();
        if (!subject_.component_type.empty()) {
            where += ", component ";
            where += subject_.component_type;
        }
    } else if (!subject_.text.empty()) {
        where += ": " + subject_.text;
    }
    if (!field_path_.empty()) where += ", field " + field_path_;
    errors_.push_back(fmt::format("{}: {}", where, message));
}

void JsonReadContext::defer(std::function<void(JsonReadContext&)> assignment) {
    if (dry_run) return;
    deferred_.push_back({subject_, field_path_, std::move(assignment)});
}

void JsonReadContext::resolve_deferred() {
    // Emptied before the walk: an assignment that defers again appends to deferred_, not to the
    // list being iterated, and waits for the next call.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& d : pending) {
        subject_ = std::move(d.subject);
        field_path_ = std::move(d.field_path);
        field_marks_.clear();
        d.assign(*this);
    }
    subject_ = {};
    field_path_.clear();
    field_marks_.clear();
}

}  // namespace platform
