#pragma once
// The SQLite file behind SqliteStore: opens or creates it, checks it is a healthy save file of a schema
// version this build knows, loads every value, and upserts single values through a prepared statement
// held for the connection's lifetime.
//
// File layout: table kv(key TEXT PRIMARY KEY, value) with no column affinity, so each value keeps its
// SQLite type: INTEGER for int, REAL for float (NULL for NaN, which SQLite cannot store as REAL), TEXT
// for string. PRAGMA user_version holds the schema version (1); a later version migrates older files
// on open, and a file from a newer version is reported as such so it can be kept rather than
// overwritten. The connection uses WAL with an exclusive lock: one game process owns the save file.
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_sync.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteDatabase {
public:
    static constexpr int schema_version = 1;

    enum class Status {
        ok,
        damaged,        // the file exists but cannot be used as a save file
        newer_version,  // a healthy save file written by a newer build
        in_use,         // another connection or process holds the file
        cannot_create,  // there was no file and none could be made
        read_only,      // the file exists but refuses writes (its mode, its folder's, its owner)
    };

    struct Opened {
        std::unique_ptr<SqliteDatabase> db;  // set only when status is ok
        Status status = Status::ok;
        std::string reason;  // what was wrong, for the log
    };

    // Opens or creates `file` and, when it is usable, replaces the contents of `values` with its values.
    static Opened open(const std::filesystem::path& file, SqliteSync sync, MemoryStore& values);
    // Reads the values of an existing save file without writing anything to it or beside it, after
    // the same health and version checks. Status ok (with no db: it takes no writes), damaged,
    // newer_version or in_use.
    static Opened read(const std::filesystem::path& file, MemoryStore& values);

    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Writes one value in its own transaction, committed when this returns SQLITE_OK; otherwise
    // returns the extended SQLite error code and nothing changed in the file.
    int put(std::string_view key, const MemoryStore::Value& value);
    std::string error_message() const;

private:
    SqliteDatabase() = default;

    Opened failed(int code, bool existed) const;
    Opened check_and_load(bool existed, SqliteSync sync, MemoryStore& values);
    // The checks that only read: healthy, a save file, of a version this build knows.
    Opened check(bool existed, int& version);
    Opened read_values(MemoryStore& values);
    // All rows of a one-column query on one line, joined with "; ".
    int rows_text(const char* sql, std::string& text);
    int first_int(const char* sql, int& number);
    int load(MemoryStore& values);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace platform
