#pragma once
// Buckets of items by a string key with constant-time insertion and removal. Each item keeps its
// position inside its bucket (a slot member), so removal swaps the last item into the hole.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class T, std::int32_t T::*Slot>
class NameIndex {
public:
    void add(std::string_view key, T* item) {
        auto it = buckets_.find(key);
        if (it == buckets_.end()) it = buckets_.emplace(std::string(key), std::vector<T*>{}).first;
        item->*Slot = static_cast<std::int32_t>(it->second.size());
        it->second.push_back(item);
    }

    void remove(std::string_view key, T* item) {
        auto it = buckets_.find(key);
        if (it == buckets_.end() || item->*Slot < 0) return;
        auto& bucket = it->second;
        auto slot = static_cast<std::size_t>(item->*Slot);
        bucket[slot] = bucket.back();
        bucket[slot]->*Slot = static_cast<std::int32_t>(slot);
        bucket.pop_back();
        item->*Slot = -1;
    }

    // Items under key, in no particular order (empty if none).
    const std::vector<T*>& find(std::string_view key) const {
        auto it = buckets_.find(key);
        return it == buckets_.end() ? empty_ : it->second;
    }

private:
    std::unordered_map<std::string, std::vector<T*>, StringHash, std::equal_to<>> buckets_;
    std::vector<T*> empty_;
};

}  // namespace platform
