#pragma once
// StorageArea: a page's durable storage of named texts (the browser's localStorage), as the
// browser store sees it. Each call is one synchronous step that the browser has taken when it
// returns; it says how it went instead of throwing. The browser's own area is in
// local_storage_area; tests use an area in memory that can be made full, refused or damaged.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class StorageStatus {
    ok,
    full,     // the browser's quota for the site is used up
    refused,  // no storage for this page (private browsing, blocked cookies, sandboxed frame)
};

class StorageArea {
public:
    virtual ~StorageArea() = default;
    // The text under `name` into `out` (nothing when absent).
    virtual StorageStatus read(std::string_view name, std::optional<std::string>& out) = 0;
    virtual StorageStatus write(std::string_view name, std::string_view text) = 0;
    virtual StorageStatus remove(std::string_view name) = 0;
};

}  // namespace platform
