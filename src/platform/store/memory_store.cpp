/*
 * Holds typed values in one hash map. The getters go through find_as, which gives null both for an
 * absent key and for a value of another type, so either ends in the fallback and nothing is
 * converted.
 */
#include "platform/store/memory_store.hpp"

namespace platform {

std::int32_t MemoryStore::get_int(std::string_view key, std::int32_t fallback) const {
    const auto* value = find_as<std::int32_t>(key);
    return value ? *value : fallback;
}

float MemoryStore::get_float(std::string_view key, float fallback) const {
    const auto* value = find_as<float>(key);
    return value ? *value : fallback;
}

std::string MemoryStore::get_string(std::string_view key, std::string_view fallback) const {
    const auto* value = find_as<std::string>(key);
    return value ? *value : std::string(fallback);
}

const MemoryStore::Value& MemoryStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    // The key is copied only when new; replacing reuses the entry, so its address stays the same.
    if (it == values_.end()) return values_.emplace(std::string(key), std::move(value)).first->second;
    it->second = std::move(value);
    return it->second;
}

const MemoryStore::Value* MemoryStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform
