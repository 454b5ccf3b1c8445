#pragma once
// The save store of the platform the game is built for: an SQLite file in the data directory on
// the desktop, the page's localStorage in the browser.
#include <filesystem>
#include <memory>

#include "platform/store/key_value_store.hpp"

namespace app {

std::unique_ptr<platform::KeyValueStore> open_save_store(const std::filesystem::path& data_dir);

}  // namespace app
