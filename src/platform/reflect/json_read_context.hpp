#pragma once
// State shared by one JSON read: where in the input we are (for error messages), the errors
// found so far, and the object references waiting to be resolved once every object exists.
//
// Strict reads (scene files) treat unknown keys as errors; lenient reads (remote records)
// ignore them. A dry run checks a text without writing anything, so that a record is either
// fully overwritten or left as it was. Remote reads also bound the length of arrays.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

    // Where the values being read belong, e.g. "object /Canvas/Hint, component Text".
    void set_subject(std::string subject) { subject_ = std::move(subject); }
    void push_field(std::string_view name) { fields_.emplace_back(name); }
    void pop_field() { fields_.pop_back(); }

    void error(std::string_view message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // References: resolve_object maps an absolute path to an object of the thing being built.
    std::function<Object*(std::string_view path)> resolve_object;
    // Queues an assignment to run when every object exists; it receives this context.
    void defer(std::function<void(JsonReadContext&)> assignment);
    // Runs the queued assignments with the location they were read at.
    void resolve_deferred();

private:
    struct Deferred {
        std::string subject;
        std::vector<std::string> fields;
        std::function<void(JsonReadContext&)> assign;
    };

    Mode mode_;
    std::string origin_;
    std::string subject_;
    std::vector<std::string> fields_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
};

}  // namespace platform
