#pragma once
// WriteThroughStore: a KeyValueStore whose values live in memory and whose every set goes
// through `write`, where the store hands the value on to where it keeps it (a file, the
// browser's storage). Reads never leave memory. The save file and the browser's save share it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"
#include "platform/store/memory_store.hpp"

namespace platform {

class WriteThroughStore : public KeyValueStore {
public:
    void set_int(std::string_view key, std::int32_t value) final { write(key, value); }
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const final {
        return values_.get_int(key, fallback);
    }
    void set_float(std::string_view key, float value) final { write(key, value); }
    float get_float(std::string_view key, float fallback = 0.0f) const final {
        return values_.get_float(key, fallback);
    }
    void set_string(std::string_view key, std::string_view value) final { write(key, std::string(value)); }
    std::string get_string(std::string_view key, std::string_view fallback = {}) const final {
        return values_.get_string(key, fallback);
    }
    bool has_key(std::string_view key) const final { return values_.has_key(key); }

protected:
    // Keeps `value` in memory (values_) and wherever the store keeps it.
    virtual void write(std::string_view key, MemoryStore::Value value) = 0;

    MemoryStore values_;
};

}  // namespace platform
