/*
 * Opens the save store over the page's local storage; the data directory is ignored, as its
 * unnamed parameter shows.
 */
#include "app/save_store.hpp"

#include "platform/store/browser_store.hpp"
#include "platform/store/local_storage_area.hpp"

namespace app {

std::unique_ptr<platform::KeyValueStore> open_save_store(const std::filesystem::path&) {
    static platform::LocalStorageArea page_storage;  // stateless; outlives every store
    return platform::BrowserStore::open(page_storage);
}

}  // namespace app
