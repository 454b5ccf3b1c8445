#pragma once
// PageStorage: a page's localStorage in memory for tests, which can be made full (every write
// answers `writes`) or refused (the page may not use storage at all).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/storage_area.hpp"

namespace platform::test {

class PageStorage final : public platform::StorageArea {
public:
    std::map<std::string, std::string, std::less<>> items;
    StorageStatus writes = StorageStatus::ok;  // what every write answers
    bool refused = false;                      // the page may not use storage at all

    StorageStatus read(std::string_view name, std::optional<std::string>& out) override {
        if (refused) return StorageStatus::refused;
        auto it = items.find(name);
        out = it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
        return StorageStatus::ok;
    }
    StorageStatus write(std::string_view name, std::string_view text) override {
        if (refused) return StorageStatus::refused;
        if (writes == StorageStatus::ok) items[std::string(name)] = std::string(text);
        return writes;
    }
    StorageStatus remove(std::string_view name) override {
        if (refused) return StorageStatus::refused;
        if (auto it = items.find(name); it != items.end()) items.erase(it);
        return StorageStatus::ok;
    }
};

}  // namespace platform::test
