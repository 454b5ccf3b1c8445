#pragma once
// In-memory KeyValueStore: the whole store for tests, and the read cache behind SqliteStore.
// Lookups take a string_view and never allocate (transparent hash and equality).
#include "platform/store/key_value_store.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

namespace platform {

class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    void set_int(std::string_view key, std::int32_t value) override { set(key, value); }
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const override;

    void set_float(std::string_view key, float value) override { set(key, value); }
    float get_float(std::string_view key, float fallback = 0.0f) const override;

    void set_string(std::string_view key, std::string_view value) override { set(key, std::string(value)); }
    std::string get_string(std::string_view key, std::string_view fallback = {}) const override;

    bool has_key(std::string_view key) const override { return find(key) != nullptr; }

    // Stores `value` under `key`, replacing any value of any type; returns the stored value.
    const Value& set(std::string_view key, Value value);
    // The value under `key`, or nullptr when absent.
    const Value* find(std::string_view key) const;
    std::size_t size() const { return values_.size(); }
    // Calls f(key, value) for every value, in no particular order.
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [key, value] : values_) f(key, value);
    }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    template <class T>
    const T* find_as(std::string_view key) const {
        const Value* value = find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace platform
