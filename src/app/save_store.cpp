/*
 * Opens the save store as the SQLite database progress.db inside the given data directory.
 */
#include "app/save_store.hpp"

#include "platform/store/sqlite_store.hpp"

namespace app {

std::unique_ptr<platform::KeyValueStore> open_save_store(const std::filesystem::path& data_dir) {
    return platform::SqliteStore::open(data_dir / "progress.db");
}

}  // namespace app
