/*
 * Opens the save file with fallbacks, then passes each set on to it. open first tries a writable
 * open, then a plain read if the file refuses writes; an unusable file is moved aside and a new
 * one opened. db_ stays null unless a writable open succeeds, and write then stops after updating
 * memory. Keys whose write failed wait in unsaved_ until another write succeeds.
 */
#include "platform/store/sqlite_store.hpp"

#include "platform/core/log.hpp"
#include "platform/store/move_aside.hpp"
#include "platform/store/sqlite_database.hpp"

#include <sqlite3.h>

namespace platform {

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, SqliteSync sync,
                                               SqliteAccess access) {
    using Status = SqliteDatabase::Status;
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    std::error_code error;
    if (access == SqliteAccess::read_only && !std::filesystem::exists(file, error)) {
        log::warning("save store: \"{}\" does not exist; starting with an empty save that will not be saved",
                     file.string());
        return store;
    }
    // A failure here shows up as cannot_create below, with SQLite's own message.
    if (access == SqliteAccess::read_write && file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);

    auto opened = access == SqliteAccess::read_write
                      ? SqliteDatabase::open(file, sync, store->values_)
                      : SqliteDatabase::Opened{nullptr, Status::read_only, "opened read-only"};
    if (opened.status == Status::read_only) {
        // The read below replaces opened, so the reason for refusing writes is copied first.
        const std::string why = opened.reason;
        opened = SqliteDatabase::read(file, store->values_);
        if (opened.status == Status::ok) {
            log::warning(
                "save store: \"{}\" can be read but not written ({}); playing with the saved progress "
                "({} values), but progress will not be saved",
                file.string(), why, store->values_.size());
            return store;
        }
        // With read_only access the file stays where it is, whatever is wrong with it; with
        // read_write a damaged or newer one goes on to be moved aside.
        if (access == SqliteAccess::read_only) {
            log::error("save store: \"{}\" cannot be read ({}); playing without saving", file.string(),
                       opened.reason);
            return store;
        }
    }
    if (opened.status == Status::damaged || opened.status == Status::newer_version) {
        const char* tag = opened.status == Status::damaged ? "damaged" : "newer";
        const std::filesystem::path moved = move_aside(file, tag, error);
        if (moved.empty()) {
            log::error(
                "save store: \"{}\" cannot be used ({}) and could not be moved aside ({}); "
                "playing without saving",
                file.string(), opened.reason, error.message());
            return store;
        }
        log::warning(
            "save store: \"{}\" cannot be used ({}); moved aside to \"{}\", starting with an empty save",
            file.string(), opened.reason, moved.string());
        // The path is free now, so this creates a new file. A second failure of any kind ends in
        // the error below.
        opened = SqliteDatabase::open(file, sync, store->values_);
    }
    if (opened.status != Status::ok) {
        log::error("save store: cannot open \"{}\" ({}); playing without saving", file.string(),
                   opened.reason);
        return store;
    }
    store->db_ = std::move(opened.db);
    log::info("save store: {} values loaded from \"{}\"", store->values_.size(), file.string());
    return store;
}

SqliteStore::SqliteStore(std::filesystem::path path) : path_(std::move(path)) {}

// Defined here because destroying db_ needs the complete SqliteDatabase, which the header only
// declares.
SqliteStore::~SqliteStore() = default;

void SqliteStore::write(std::string_view key, MemoryStore::Value value) {
    const MemoryStore::Value& stored = values_.set(key, std::move(value));
    if (!db_) return;
    if (!persist(key, stored)) {
        unsaved_.emplace(key);
        return;
    }
    // The file now holds this key's newest value, so it leaves the set before the retry, which
    // would write it again.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    if (!unsaved_.empty()) retry_unsaved();
}

bool SqliteStore::persist(std::string_view key, const MemoryStore::Value& value) {
    const int code = db_->put(key, value);
    if (code == SQLITE_OK) return true;
    // insert gives false for a code already logged. The codes are extended, so a failed write
    // (778) and a failed fsync (1034) are reported separately.
    if (logged_failures_.insert(code).second) {
        log::error(
            "save store: writing \"{}\" to \"{}\" failed ({}, code {}); keeping it in memory until "
            "a later write succeeds (each kind of failure is logged once)",
            key, path_.string(), db_->error_message(), code);
    }
    return false;
}

void SqliteStore::retry_unsaved() {
    // A key is erased only after persist succeeds, so the first failure keeps it and the rest for
    // later. Values come from values_ at this point: a key that failed three times is written
    // once, with its latest value.
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it)) {
        if (!persist(*it, *values_.find(*it))) return;
    }
    log::info("save store: writing to \"{}\" works again; every value is saved", path_.string());
}

}  // namespace platform
