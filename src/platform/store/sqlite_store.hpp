#pragma once
// The game's save file: a KeyValueStore kept in one SQLite file.
//
// open() never throws and always returns a working store:
// - All values are loaded into memory on open; reads never touch the disk or allocate (except the
//   std::string that get_string returns).
// - Every write updates memory and is committed to the file before it returns (see SqliteSync for how
//   durable that commit is).
// - A damaged or unusable file (not a database, truncated, corrupt, a directory, unopenable) is renamed
//   to "<file>.damaged-<UTC time>" and a file written by a newer game version to "<file>.newer-<UTC time>",
//   with one warning in the log, and the store starts empty in a fresh file.
// - A healthy file that can be read but not written (its mode, its folder's, another owner) is never
//   moved aside: its values are loaded, one warning says that progress will not be saved, and the
//   store runs from memory. SqliteAccess::read_only opens any file that way.
// - If no file can be used at all (the directory cannot be written, or another game process holds the
//   file), one error is logged and the store runs from memory only: the game plays, nothing is kept.
// - A write that fails at runtime (disk full, I/O error) keeps the value in memory, logs once per kind
//   of failure, and is written again after the next write that succeeds.
// Not thread-safe: use it from one thread.
#include "platform/store/sqlite_sync.hpp"
#include "platform/store/write_through_store.hpp"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace platform {

class SqliteDatabase;

class SqliteStore final : public WriteThroughStore {
public:
    // Opens `file`, creating it and its parent directories when missing.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             SqliteSync sync = SqliteSync::normal,
                                             SqliteAccess access = SqliteAccess::read_write);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    // False when running from memory only because no file could be used.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

private:
    explicit SqliteStore(std::filesystem::path path);

    void write(std::string_view key, MemoryStore::Value value) override;
    bool persist(std::string_view key, const MemoryStore::Value& value);
    void retry_unsaved();

    std::filesystem::path path_;
    std::unique_ptr<SqliteDatabase> db_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose latest value is only in memory
    std::set<int> logged_failures_;               // SQLite error codes already reported
};

}  // namespace platform
