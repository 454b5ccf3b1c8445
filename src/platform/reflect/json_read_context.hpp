#pragma once
// State shared by one JSON read: where in the input we are (for error messages), the errors
// found so far, and the object references waiting to be resolved once every object exists.
//
// Strict reads (scene files) treat unknown keys as errors; lenient reads (remote records)
// ignore them. A dry run checks a text without writing anything, so that a record is either
// fully overwritten or left as it was. Remote reads also bound the length of arrays.
//
// The location is kept cheaply while reading goes well: the subject is an object and a
// component type, turned into text only when an error is reported.
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/json_value.hpp"

namespace platform {

class Object;
class Component;

class JsonReadContext {
public:
    enum class Mode { strict, lenient };

    JsonReadContext(Mode mode, std::string origin) : mode_(mode), origin_(std::move(origin)) {}

    Mode mode() const { return mode_; }
    bool dry_run = false;
    // Longest array accepted for a list field.
    std::size_t max_array_size = std::numeric_limits<std::size_t>::max();

    // Where the values being read belong, e.g. "object /Canvas/Hint, component Text": either a
    // text or an object (and the type name of one of its components, which must outlive the read).
    void set_subject(std::string subject) { subject_ = {nullptr, {}, std::move(subject)}; }
    void set_subject(const Object& object, std::string_view component_type = {}) {
        subject_ = {&object, component_type, {}};
    }
    void push_field(std::string_view name);
    // An array element: "[index]".
    void push_index(std::size_t index);
    void pop_field() {
        field_path_.resize(field_marks_.back());
        field_marks_.pop_back();
    }

    void error(std::string_view message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // References: resolve_object maps an absolute path to an object of the thing being built.
    std::function<Object*(std::string_view path)> resolve_object;
    // Queues an assignment to run when every object exists; it receives this context. The JSON
    // values it captures must outlive resolve_deferred.
    void defer(std::function<void(JsonReadContext&)> assignment);
    // Runs the queued assignments with the location they were read at.
    void resolve_deferred();

    // Scratch for the field readers: the members of the objects being read, by field index.
    std::vector<std::optional<JsonValue>>& field_slots() { return field_slots_; }

private:
    struct Subject {
        const Object* object = nullptr;
        std::string_view component_type;
        std::string text;
    };
    struct Deferred {
        Subject subject;
        std::string field_path;
        std::function<void(JsonReadContext&)> assign;
    };

    Mode mode_;
    std::string origin_;
    Subject subject_;
    std::string field_path_;                // "levels[2].target"
    std::vector<std::size_t> field_marks_;  // lengths of field_path_ before each push
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
    std::vector<std::optional<JsonValue>> field_slots_;
};

}  // namespace platform
