#pragma once
// LocalStorageArea: the StorageArea of the page the game runs in, its window.localStorage. The
// one file pair that talks to it; a quota error reads as full, any other refusal (the storage
// getter throwing, as some private modes do, or no storage at all) as refused.
#include "platform/store/storage_area.hpp"

namespace platform {

class LocalStorageArea final : public StorageArea {
public:
    StorageStatus read(std::string_view name, std::optional<std::string>& out) override;
    StorageStatus write(std::string_view name, std::string_view text) override;
    StorageStatus remove(std::string_view name) override;
};

}  // namespace platform
