#pragma once
// The persistent key-value store: the game's only save file.
// Values are 32-bit integers, floats or strings under case-sensitive keys. A key holds one value
// of one type; reading it as another type gives that type's absent value. Reads are served from
// memory; a write is durable (committed) before it returns and visible to every later read.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    // Absent (or not an integer) gives `fallback`, 0 by default.
    virtual std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const = 0;

    virtual void set_float(std::string_view key, float value) = 0;
    virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;

    virtual void set_string(std::string_view key, std::string_view value) = 0;
    // Absent (or not a string) gives `fallback`, the empty string by default.
    virtual std::string get_string(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual bool has_key(std::string_view key) const = 0;
};

}  // namespace platform
