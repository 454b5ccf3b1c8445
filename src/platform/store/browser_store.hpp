#pragma once
// BrowserStore: the game's save in the browser, a KeyValueStore kept as one JSON document under
// one name of a StorageArea (the page's localStorage):
//   {"format": "busgame-save", "version": 1, "values": {"coins": {"int": 250}, ...}}
// - Every value is read into memory on open; reads never touch the storage.
// - Every write updates memory, then hands the whole document to the storage, which has taken
//   it when the write returns. The storage replaces a name's text in one step, so a page closed
//   or reloaded during a write finds the old document or the new one, never a mix.
// - A damaged document (not JSON, not this format, a value of no known type) is kept under
//   "<name>.damaged-<UTC time>" and one from a newer game under "<name>.newer-<UTC time>", with
//   one warning, and the store starts empty.
// - Storage refused (private browsing, blocked site data): one error, the game plays from memory
//   and nothing is kept. Storage full: one warning, the value stays in memory and goes out with
//   the next write that succeeds.
#include <memory>
#include <string>

#include "platform/store/storage_area.hpp"
#include "platform/store/write_through_store.hpp"

namespace platform {

class BrowserStore final : public WriteThroughStore {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kDefaultName = "busgame.save";

    // Never fails: a store that cannot use `area` runs from memory. `area` outlives the store.
    static std::unique_ptr<BrowserStore> open(StorageArea& area, std::string name = kDefaultName);

    // False while the storage refuses the page, so nothing written is kept.
    bool persistent() const { return !refused_; }
    // True while a value is only in memory (the last write found the storage full).
    bool unsaved() const { return unsaved_; }

private:
    BrowserStore(StorageArea& area, std::string name) : area_(area), name_(std::move(name)) {}
    void load();
    // Keeps the unusable text under "<name>.<tag>-<time>", then starts afresh.
    void set_aside(const std::string& text, const char* tag, const std::string& why);
    void write(std::string_view key, MemoryStore::Value value) override;
    std::string document() const;

    StorageArea& area_;
    std::string name_;
    bool refused_ = false;
    bool unsaved_ = false;
    bool full_logged_ = false;
};

}  // namespace platform
